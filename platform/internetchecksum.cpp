/*
 * Adds the bytes as big-endian 16-bit words into 32 bits, pads an odd last byte with zero, folds
 * carries back, inverts, and returns the result in network order.
 */
#include "internetchecksum.h"

#include <arpa/inet.h>

namespace umb {

std::uint16_t internetChecksum(const void *data, std::size_t size)
{
    const auto *p = static_cast<const unsigned char *>(data);
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        sum += static_cast<std::uint32_t>(p[i] << 8 | p[i + 1]);
    if (size % 2)
        sum += static_cast<std::uint32_t>(p[size - 1] << 8);
    while (sum >> 16)
        sum = (sum & 0xffff) + (sum >> 16);
    return htons(static_cast<std::uint16_t>(~sum));
}

} // namespace umb
