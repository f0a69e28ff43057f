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
    std::string officialName;  // with CanonicalName: the host's canonical name (the text itself for an address)
};

// Asking for the canonical name changes the resolver's failure texts for
// some names ("Temporary failure" where a plain lookup says "Name or service
// not known"), so only the reports that show the name ask for it.
enum class NameLookup { AddressOnly, CanonicalName };

HostAddress resolveIPv4(const std::string &host, NameLookup lookup = NameLookup::AddressOnly);

// Reverse lookup that fails where the address has no name (no fallback to
// the dotted form).
std::optional<std::string> hostNameOf(std::uint32_t address);

} // namespace umb
