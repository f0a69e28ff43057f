// A packet as the raw ICMP socket receives it from the network, matched
// against our echo request. The input's first eight bytes are the request
// (destination, identifier, sequence), the rest the packet.
#include "icmpsocketecho.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 8)
        return 0;
    std::uint32_t destination;
    std::uint16_t identifier, sequence;
    std::memcpy(&destination, data, 4);
    std::memcpy(&identifier, data + 4, 2);
    std::memcpy(&sequence, data + 6, 2);
    umb::EchoReply reply;
    umb::IcmpSocketEcho::matchRawPacket(data + 8, size - 8, destination, identifier, sequence, reply);
    return 0;
}
