/*
 * Passes each TraceNetwork call straight through: resolveIPv4 for names, hostNameOf for reverse
 * lookups and IcmpSocketEcho::open for echo handles.
 */
#include "systemtracenetwork.h"

#include "icmpsocketecho.h"

namespace umb {

HostAddress SystemTraceNetwork::resolveHost(const std::string &host)
{
    return resolveIPv4(host);
}

std::optional<std::string> SystemTraceNetwork::hostName(std::uint32_t address)
{
    return hostNameOf(address);
}

std::unique_ptr<IcmpEcho> SystemTraceNetwork::openEcho(int wakeFd, int &error)
{
    return IcmpSocketEcho::open(wakeFd, error);
}

} // namespace umb
