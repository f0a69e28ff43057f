#pragma once

// Hand-made bitmap files and catalogue packets for the catalogue tests.

#include "base64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace umb::test {

inline std::string le32(uint32_t v)
{
    return {char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24 & 0xFF)};
}

inline std::string le16(uint16_t v)
{
    return {char(v & 0xFF), char(v >> 8 & 0xFF)};
}

// A 1 x 1 bitmap file with an info header of infoSize bytes; fill tells
// pictures apart.
inline std::string bitmap(uint32_t infoSize = 40, uint16_t bits = 24, int32_t width = 1, int32_t height = 1,
                          char fill = '\x40')
{
    std::string info = le32(infoSize) + le32(uint32_t(width)) + le32(uint32_t(height)) + le16(1) + le16(bits);
    info.resize(infoSize, '\0');
    const std::string pixels(4, fill);
    return "BM" + le32(uint32_t(14 + info.size() + pixels.size())) + le32(0) + le32(uint32_t(14 + info.size()))
           + info + pixels;
}

// A fresh folder under the test's temporary folder, ending with '/'.
inline std::string makeTempFolder()
{
    std::string pattern = testing::TempDir() + "umbcat-XXXXXX";
    const char *made = mkdtemp(pattern.data());
    return made ? std::string(made) + "/" : std::string();
}

inline void writeFile(const std::string &path, const std::string &text)
{
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace umb::test
