#pragma once

#include "tracenetwork.h"

namespace umb {

// The system's resolver and ICMP sockets.
class SystemTraceNetwork : public TraceNetwork {
public:
    HostAddress resolveHost(const std::string &host) override;
    std::optional<std::string> hostName(std::uint32_t address) override;
    std::unique_ptr<IcmpEcho> openEcho(int wakeFd, int &error) override;
};

} // namespace umb
