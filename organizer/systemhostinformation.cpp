/*
 * Answers the host report on Linux. The computer name comes from gethostname and the IPv4 address
 * from resolving that name. Each folder comes from the browser facts given at construction, from
 * the shell or XDG user folders, or from a fixed system path shown only when it exists.
 */
#include "systemhostinformation.h"

#include "resolver.h"
#include "shellfolders.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <unistd.h>

#include <climits>

namespace umb {

namespace {

std::string existing(const char *path)
{
    // Gives "" for a missing folder, so the report line stays empty instead of naming an absent
    // path.
    return isFolder(path) ? std::string(path) : std::string();
}

} // namespace

SystemHostInformation::SystemHostInformation(BrowserFacts browser)
    : m_browser(std::move(browser))
{
}

std::string SystemHostInformation::computerName() const
{
    char name[HOST_NAME_MAX + 1] = {};
    // One byte is held back and the buffer starts zeroed, so the name stays terminated even if
    // gethostname truncates it.
    if (gethostname(name, sizeof name - 1) != 0)
        return {};
    return name;
}

std::string SystemHostInformation::localAddress() const
{
    const std::string name = computerName();
    if (name.empty())
        return {};
    // An unresolved name, like a failed conversion below, gives "" rather than a partial address.
    const HostAddress a = resolveIPv4(name);
    if (!a.ok)
        return {};
    in_addr in{};
    in.s_addr = a.address;
    char text[INET_ADDRSTRLEN] = {};
    return inet_ntop(AF_INET, &in, text, sizeof text) ? std::string(text) : std::string();
}

std::string SystemHostInformation::folder(HostFolder which) const
{
    switch (which) {
    case HostFolder::Connections:
        return existing("/etc/NetworkManager/system-connections");
    case HostFolder::ComputersNearMe:
        return {};
    case HostFolder::Favorites:
        return m_browser.favoritesFolder;
    case HostFolder::History:
        return m_browser.historyFolder;
    case HostFolder::Cookies:
        return m_browser.cookieStore;
    case HostFolder::AdminTools:
        return existing("/usr/sbin");
    case HostFolder::System:
        return existing("/usr/bin");
    case HostFolder::SystemX86: {
        std::string lib32 = existing("/usr/lib32");
        // /usr/lib32 wins when both exist; the i386-linux-gnu folder is only the fallback.
        return lib32.empty() ? existing("/usr/lib/i386-linux-gnu") : lib32;
    }
    case HostFolder::Windows:
        return existing("/usr");
    case HostFolder::Resources:
        return existing("/usr/share/locale");
    case HostFolder::CommonDocuments:
        return specialFolderPath(FolderCommonDocuments);
    case HostFolder::Music:
        return userDirectory("XDG_MUSIC_DIR");
    case HostFolder::Pictures:
        return userDirectory("XDG_PICTURES_DIR");
    case HostFolder::Videos:
        return userDirectory("XDG_VIDEOS_DIR");
    case HostFolder::Profile:
        return homeFolder();
    case HostFolder::ProgramFilesCommon:
        return existing("/usr/share");
    case HostFolder::ProgramFilesX86:
        return {};
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}

} // namespace umb
