/*
 * Encodes and decodes standard base64 using a 64-digit alphabet and a reverse lookup table built
 * at compile time. Encoding packs three bytes into 24 bits and writes four digits, padding a one-
 * or two-byte tail with '='. Decoding shifts six bits per digit into an accumulator and flushes
 * three bytes after every four digits, then checks the padding and the tail.
 */
#include "base64.h"

#include <array>
#include <cstdint>

namespace umb {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> decodeTable()
{
    std::array<int8_t, 256> t{};
    // Every byte outside the alphabet, including '=' and whitespace, maps to -1; base64Decode
    // handles those before the lookup or rejects them.
    t.fill(-1);
    for (int i = 0; i < 64; ++i)
        t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return t;
}

constexpr auto kDecode = decodeTable();

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

std::string base64Encode(std::string_view bytes)
{
    std::string out;
    // Four digits per started group of three bytes, e.g. 4 bytes reserve 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t v = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8
                           | uint8_t(bytes[i + 2]);
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += kAlphabet[v >> 6 & 63];
        out += kAlphabet[v & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
        if (rest == 2)
            v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        // One leftover byte yields two digits and two '=', two bytes yield three digits and one
        // '=', e.g. "Ma" becomes "TWE=".
        out += rest == 2 ? kAlphabet[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> base64Decode(std::string_view text)
{
    std::string out;
    out.reserve(text.size() / 4 * 3);
    uint32_t acc = 0;
    int digits = 0;  // digits collected in the current quantum
    int padding = 0; // '=' seen; only more '=' and whitespace may follow
    for (char c : text) {
        if (isSpace(c))
            continue;
        if (c == '=') {
            // Padding needs at least two digits in the quantum and may not push it past four, so
            // "A=" and "AB===" fail.
            if (digits < 2 || digits + padding >= 4)
                return std::nullopt;
            ++padding;
            continue;
        }
        const int8_t d = kDecode[static_cast<unsigned char>(c)];
        // A digit after any '=' fails, e.g. "AB=C".
        if (d < 0 || padding > 0)
            return std::nullopt;
        acc = acc << 6 | uint32_t(d);
        if (++digits == 4) {
            out += char(acc >> 16 & 0xFF);
            out += char(acc >> 8 & 0xFF);
            out += char(acc & 0xFF);
            acc = 0;
            digits = 0;
        }
    }
    // Padding must complete its quantum: "AB=" fails, "AB==" passes.
    if (padding > 0 && digits + padding != 4)
        return std::nullopt;
    // Unpadded tails are accepted as some writers leave the padding off.
    switch (digits) {
    case 0:
        break;
    case 1:
        // One digit holds only six bits, less than a byte.
        return std::nullopt;
    case 2:
        // Two digits carry 12 bits, the top 8 form the byte and the low 4 are dropped; three
        // digits carry 18 bits, giving two bytes with the low 2 dropped.
        out += char(acc >> 4 & 0xFF);
        break;
    case 3:
        out += char(acc >> 10 & 0xFF);
        out += char(acc >> 2 & 0xFF);
        break;
    }
    return out;
}

} // namespace umb
