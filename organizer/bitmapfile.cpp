/*
 * Reads little-endian header fields of a Windows bitmap straight from the bytes to check the file
 * and get its size; isBitmapFile only reports whether bitmapFileSize succeeds.
 */
#include "bitmapfile.h"

#include <cstdint>

namespace umb {

namespace {

uint32_t u16(std::string_view b, size_t at)
{
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8;
}

uint32_t u32(std::string_view b, size_t at)
{
    return u16(b, at) | u16(b, at + 2) << 16;
}

} // namespace

std::optional<BitmapSize> bitmapFileSize(std::string_view b)
{
    constexpr size_t kFileHeader = 14;
    // 26 bytes cover the 14-byte file header and the smallest, 12-byte info header, so the reads
    // at offsets 10 to 25 stay in bounds.
    if (b.size() < kFileHeader + 12 || b[0] != 'B' || b[1] != 'M')
        return std::nullopt;
    const uint32_t pixelOffset = u32(b, 10);
    const uint32_t infoSize = u32(b, 14);
    // The info header must fit in the file, and pixel data must start after it and no later than
    // the end; an offset equal to the size passes.
    if (b.size() < kFileHeader + infoSize || pixelOffset < kFileHeader + infoSize || pixelOffset > b.size())
        return std::nullopt;

    int64_t width = 0;
    int64_t height = 0;
    uint32_t planes = 0;
    uint32_t bits = 0;
    if (infoSize == 12) { // core header: 16-bit sizes
        width = u16(b, 18);
        height = u16(b, 20);
        planes = u16(b, 22);
        bits = u16(b, 24);
    } else if (infoSize == 40 || infoSize == 52 || infoSize == 56 || infoSize == 64 || infoSize == 108
               || infoSize == 124) {
        width = int32_t(u32(b, 18));
        height = int32_t(u32(b, 22)); // negative: rows stored top-down
        planes = u16(b, 26);
        bits = u16(b, 28);
    } else {
        return std::nullopt;
    }
    const bool knownDepth = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    // Width must be positive; height may be negative but not zero.
    if (planes != 1 || !knownDepth || width <= 0 || height == 0)
        return std::nullopt;
    // A top-down height of -480 is reported as 480.
    return BitmapSize{int(width), int(height < 0 ? -height : height)};
}

bool isBitmapFile(std::string_view bytes)
{
    return bitmapFileSize(bytes).has_value();
}

} // namespace umb
