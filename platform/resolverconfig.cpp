/*
 * Reads resolver and DHCP facts from plain-text files. readTextFile turns a missing file into
 * empty text, which each line parser treats as no lines, so absent files simply yield empty
 * results. parseResolvConf and stateFileValue serve systemResolver and linkNameServers. dhcpServer
 * tries the systemd-networkd lease first. It then collects candidate lease files from the dhclient
 * and NetworkManager directories and tries the KEY=value files before the dhclient-format ones,
 * returning the first server found.
 */
#include "resolverconfig.h"

#include "textfields.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace umb {

// Binary mode keeps the bytes unchanged, including any CR, which stateFileValue strips later.
std::string readTextFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

ResolverConfig parseResolvConf(std::string_view text)
{
    ResolverConfig config;
    std::string search;
    forEachLine(text, [&](std::string_view line) {
        const auto w = words(line);
        // Only the first two words count, so "search a b" yields "a", and a bare keyword line is
        // skipped.
        if (w.size() < 2 || w[0].starts_with('#') || w[0].starts_with(';'))
            return;
        // Every nameserver line is kept, duplicates included, while a later domain line replaces
        // an earlier one.
        if (w[0] == "nameserver")
            config.nameServers.emplace_back(w[1]);
        else if (w[0] == "domain")
            config.domain = w[1];
        else if (w[0] == "search" && search.empty())
            search = w[1];
    });
    // A domain line wins over search wherever it appears in the file.
    if (config.domain.empty())
        config.domain = search;
    return config;
}

ResolverConfig systemResolver()
{
    return parseResolvConf(readTextFile("/etc/resolv.conf"));
}

std::string stateFileValue(std::string_view text, std::string_view key)
{
    std::string value;
    forEachLine(text, [&](std::string_view line) {
        // The '=' must follow the key directly, so the key "DNS" does not match "DNSSEC=no". The
        // last matching line wins, and "DNS=" yields empty.
        if (line.size() > key.size() && line.starts_with(key) && line[key.size()] == '=')
            value = std::string(line.substr(key.size() + 1));
    });
    while (!value.empty() && (value.back() == '\r' || value.back() == ' '))
        value.pop_back();
    return value;
}

std::vector<std::string> linkNameServers(int ifIndex)
{
    const std::string id = std::to_string(ifIndex);
    // The resolved file is tried first. The networkd file is read only when the first gives no
    // addresses, whether it is missing or its key is empty.
    for (const auto &[path, key] : {std::pair{"/run/systemd/resolve/netif/" + id, "SERVERS"},
                                    std::pair{"/run/systemd/netif/links/" + id, "DNS"}}) {
        const std::string value = stateFileValue(readTextFile(path), key);
        std::vector<std::string> out;
        for (std::string_view w : words(value)) {
            // resolved may append "#server-name" or ":port"-less forms; keep the address.
            out.emplace_back(w.substr(0, w.find('#')));
        }
        if (!out.empty())
            return out;
    }
    return {};
}

std::string dhclientServer(std::string_view text, std::string_view interface)
{
    std::string result;
    std::string current;
    bool inLease = false;
    // A lease with no interface statement keeps this true, so it matches any interface. Each
    // "lease {" resets it.
    bool matches = true;
    forEachLine(text, [&](std::string_view line) {
        const auto w = words(line);
        if (w.empty())
            return;
        if (w[0] == "lease" && w.size() >= 2 && w[1] == "{") {
            inLease = true;
            matches = true;
            current.clear();
        } else if (w[0] == "}" && inLease) {
            // Each matching lease overwrites the result, so the last one in the file wins.
            if (matches && !current.empty())
                result = current;
            inLease = false;
        } else if (inLease && w[0] == "interface" && w.size() >= 2) {
            std::string_view name = w[1];
            if (name.ends_with(';'))
                name.remove_suffix(1);
            // "\"eth0\";" becomes eth0 once the semicolon and quotes are removed.
            if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
                name = name.substr(1, name.size() - 2);
            matches = name == interface;
        } else if (inLease && w[0] == "option" && w.size() >= 3 && w[1] == "dhcp-server-identifier") {
            std::string_view addr = w[2];
            if (addr.ends_with(';'))
                addr.remove_suffix(1);
            current = addr;
        }
    });
    return result;
}

std::string dhcpServer(int ifIndex, const std::string &interface)
{
    namespace fs = std::filesystem;
    const std::string id = std::to_string(ifIndex);
    std::string server = stateFileValue(readTextFile("/run/systemd/netif/leases/" + id), "SERVER_ADDRESS");
    if (!server.empty())
        return server;

    std::vector<fs::path> dhclientFiles;
    std::vector<fs::path> keyValueFiles;
    std::error_code ec;
    for (const char *dir : {"/var/lib/dhcp", "/var/lib/dhclient", "/var/lib/NetworkManager"}) {
        // With the error_code overload, a missing directory yields no entries instead of throwing.
        for (const auto &entry : fs::directory_iterator(dir, ec)) {
            const std::string name = entry.path().filename().string();
            // Any file whose name contains the interface name is a candidate.
            if (name.find(interface) == std::string::npos)
                continue;
            // Names starting with "internal-" are read as KEY=value files, names ending in .lease
            // or .leases as dhclient files, and all others are ignored.
            if (name.starts_with("internal-"))
                keyValueFiles.push_back(entry.path());
            else if (name.ends_with(".lease") || name.ends_with(".leases"))
                dhclientFiles.push_back(entry.path());
        }
    }
    // The shared lease files go after the per-interface ones and are tried last; dhclientServer
    // still filters their leases by interface.
    for (const fs::path &dir : {fs::path("/var/lib/dhcp"), fs::path("/var/lib/dhclient")}) {
        const fs::path shared = dir / "dhclient.leases";
        if (fs::exists(shared, ec))
            dhclientFiles.push_back(shared);
    }
    // KEY=value files are searched before any dhclient file. Within one directory, the order is
    // whatever the directory iteration gives.
    for (const fs::path &file : keyValueFiles) {
        server = stateFileValue(readTextFile(file.string()), "SERVER_ADDRESS");
        if (!server.empty())
            return server;
    }
    for (const fs::path &file : dhclientFiles) {
        server = dhclientServer(readTextFile(file.string()), interface);
        if (!server.empty())
            return server;
    }
    return {};
}

} // namespace umb
