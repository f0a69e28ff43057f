#pragma once

#include <cstddef>
#include <cstdint>

namespace umb {

// The ones' complement sum of RFC 1071 over `size` bytes, in network byte
// order, ready to store in an IPv4 or ICMP header. A buffer whose checksum
// field already holds the right value sums to zero.
std::uint16_t internetChecksum(const void *data, std::size_t size);

} // namespace umb
