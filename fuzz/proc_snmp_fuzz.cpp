// /proc/net/snmp text and the statistics read from it.
#include "snmpstats.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const umb::SnmpTable table = umb::parseSnmp(std::string_view(reinterpret_cast<const char *>(data), size));
    umb::tcpStatsFrom(table);
    umb::udpStatsFrom(table);
    umb::ipStatsFrom(table);
    return 0;
}
