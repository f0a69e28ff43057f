#pragma once

#include "icmpecho.h"
#include "resolver.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace umb {

// The network services one trace uses: forward and reverse name lookup and
// an ICMP echo handle. SystemTraceNetwork is the real one; tests script
// their own.
class TraceNetwork {
public:
    virtual ~TraceNetwork() = default;

    // First IPv4 address of a host name or dotted address.
    virtual HostAddress resolveHost(const std::string &host) = 0;
    // The address's name; nothing when it has none.
    virtual std::optional<std::string> hostName(std::uint32_t address) = 0;
    // An echo handle whose waits end once wakeFd is readable; null with
    // error set to an errno value when none can be opened.
    virtual std::unique_ptr<IcmpEcho> openEcho(int wakeFd, int &error) = 0;
};

} // namespace umb
