#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace umb {

// Forward lookup of a host name or dotted address to its first IPv4
// address, the way a route tracer needs it.
struct HostAddress {
    bool ok = false;
    std::uint32_t address = 0; // network byte order
    std::string error;         // the resolver's message text when !ok
    std::string officialName;  // the host's canonical name (the text itself for an address)
};

HostAddress resolveIPv4(const std::string &host);

// Reverse lookup that fails where the address has no name (no fallback to
// the dotted form).
std::optional<std::string> hostNameOf(std::uint32_t address);

} // namespace umb
