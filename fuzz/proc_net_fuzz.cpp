// /proc/net/tcp and /proc/net/udp text, the socket table's fallback source.
#include "sockettable.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    auto tcp = umb::parseProcNet(text, umb::Transport::Tcp);
    auto udp = umb::parseProcNet(text, umb::Transport::Udp);
    umb::sortSocketRows(tcp);
    umb::sortSocketRows(udp);
    return 0;
}
