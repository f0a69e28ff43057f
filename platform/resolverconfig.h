#pragma once

#include <string>
#include <string_view>
#include <vector>

// Name server, domain and DHCP server facts that Linux keeps in files:
// /etc/resolv.conf, the per-link state of systemd-networkd/resolved and
// the lease files of dhclient, NetworkManager and systemd-networkd.
namespace umb {

struct ResolverConfig {
    std::vector<std::string> nameServers; // "nameserver" lines in file order
    std::string domain;                   // "domain", else the first "search" entry
};

ResolverConfig parseResolvConf(std::string_view text);
ResolverConfig systemResolver(); // /etc/resolv.conf; empty when unreadable

// The link's own name servers from the networkd/resolved state files
// ("DNS=" or "SERVERS=", blank separated); empty when none are kept.
std::vector<std::string> linkNameServers(int ifIndex);

// Value of KEY=value in a systemd-style state file, empty when missing.
std::string stateFileValue(std::string_view text, std::string_view key);

// dhcp-server-identifier of the last lease for the interface in a dhclient
// lease file (a lease without an "interface" statement matches any).
std::string dhclientServer(std::string_view text, std::string_view interface);

// DHCP server of an interface from the lease files present, empty when no
// lease names one.
std::string dhcpServer(int ifIndex, const std::string &interface);

// Whole file as text; empty when unreadable.
std::string readTextFile(const std::string &path);

} // namespace umb
