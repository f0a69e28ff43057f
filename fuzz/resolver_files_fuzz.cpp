// The resolver's files: resolv.conf, systemd state files, dhclient leases.
#include "resolverconfig.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    umb::parseResolvConf(text);
    umb::stateFileValue(text, "DNS");
    umb::stateFileValue(text, "SERVERS");
    umb::dhclientServer(text, "eth0");
    umb::dhclientServer(text, "");
    return 0;
}
