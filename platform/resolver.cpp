#include "resolver.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

namespace umb {

HostAddress resolveIPv4(const std::string &host, NameLookup lookup)
{
    HostAddress result;
    // getaddrinfo would read the text only up to an embedded NUL and
    // resolve a different name.
    if (host.find('\0') != std::string::npos) {
        result.error = gai_strerror(EAI_NONAME);
        return result;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_RAW; // one entry per address, not one per socket type
    if (lookup == NameLookup::CanonicalName)
        hints.ai_flags = AI_CANONNAME;
    addrinfo *list = nullptr;
    const int rc = getaddrinfo(host.c_str(), nullptr, &hints, &list);
    if (rc != 0) {
        result.error = rc == EAI_SYSTEM ? std::strerror(errno) : gai_strerror(rc);
        return result;
    }
    for (const addrinfo *a = list; a; a = a->ai_next) {
        if (a->ai_family == AF_INET && a->ai_addr) {
            result.ok = true;
            result.address = reinterpret_cast<const sockaddr_in *>(a->ai_addr)->sin_addr.s_addr;
            // Only the first entry carries the canonical name.
            if (lookup == NameLookup::CanonicalName)
                result.officialName = list->ai_canonname ? list->ai_canonname : host;
            break;
        }
    }
    freeaddrinfo(list);
    if (!result.ok)
        result.error = gai_strerror(EAI_NONAME);
    return result;
}

std::optional<std::string> hostNameOf(std::uint32_t address)
{
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = address;
    char name[NI_MAXHOST];
    if (getnameinfo(reinterpret_cast<const sockaddr *>(&sa), sizeof sa, name, sizeof name, nullptr, 0,
                    NI_NAMEREQD)
        != 0)
        return std::nullopt;
    return std::string(name);
}

} // namespace umb
