/*
 * Reads and writes internet-shortcut files. text() renders a shortcut as INI lines with embedded
 * line breaks neutralised. parse() turns file bytes, in UTF-8 or Windows-1252 and with or without
 * a byte-order mark, into a shortcut through IniFile, and read() loads a file up to a size cap
 * before parsing. shortcutFileName() builds a file name from a title within the 255-byte limit.
 * The encoding check and the name builder both rest on utf8SequenceLength, which accepts only
 * well-formed UTF-8 sequences.
 */
#include "internetshortcut.h"

#include "inifile.h"

#include <cstdio>
#include <fstream>

namespace umb {

namespace {

// What one name may hold on Linux file systems, in bytes.
constexpr size_t kNameMax = 255;
// No real shortcut comes near this; anything larger is not read.
constexpr std::streamsize kMaxShortcutBytes = 64 * 1024;

constexpr std::string_view kReplaced = "\"*/:<>?\\|";

// Length of the valid UTF-8 sequence at text[i], or 0 when it is not one
// (overlong forms, surrogates and code points above U+10FFFF are invalid).
size_t utf8SequenceLength(std::string_view text, size_t i)
{
    const auto b = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = b(i);
    if (lead < 0x80)
        return 1;
    size_t n = 0;
    unsigned min = 0;
    unsigned cp = 0;
    // The lead byte sets the length, its payload bits and the smallest code point that length may
    // encode: C3 A9 gives n = 2 and cp = 3, then (3 << 6) | 0x29 = 0xE9, which is at least 0x80
    // and so valid, while C0 80 decodes to 0 and is rejected as overlong.
    if ((lead & 0xE0) == 0xC0) {
        n = 2; cp = lead & 0x1F; min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        n = 3; cp = lead & 0x0F; min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        n = 4; cp = lead & 0x07; min = 0x10000;
    } else {
        // Continuation bytes and bytes from 0xF8 up cannot start a sequence.
        return 0;
    }
    if (i + n > text.size())
        return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

bool isUtf8(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        const size_t n = utf8SequenceLength(text, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

// Encodes at most three bytes; every caller passes a byte value below 0x100 or a table entry that
// fits in char16_t, so four-byte forms never arise.
void appendUtf8(std::string &out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Windows-1252 bytes 0x80 to 0x9F; the five undefined ones map to U+FFFD.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

std::string singleLine(std::string_view value)
{
    std::string out(value);
    for (char &c : out) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return out;
}

std::string addressLine(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        if (c == '\r')
            out += "%0D";
        else if (c == '\n')
            out += "%0A";
        else
            out += c;
    }
    return out;
}

// Accepts only text that stoi consumes whole. "7" gives 7, while "7x" (one of two characters
// used), an empty string and values outside int's range all give the fallback.
int integerOr(const std::string &text, int fallback)
{
    try {
        size_t used = 0;
        const int v = std::stoi(text, &used);
        return used == text.size() ? v : fallback;
    } catch (...) {
        return fallback;
    }
}

} // namespace

// The decision is made for the whole text: if any sequence is invalid UTF-8, every byte is mapped
// as Windows-1252, even bytes that formed valid UTF-8 elsewhere.
std::string utf8FromUtf8OrWindows1252(std::string_view text)
{
    if (isUtf8(text))
        return std::string(text);
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    for (unsigned char c : text) {
        // Only 0x80 to 0x9F need the table; from 0xA0 up, Windows-1252 matches the Unicode code
        // point of the same value.
        if (c >= 0x80 && c < 0xA0)
            appendUtf8(out, kWindows1252High[c - 0x80]);
        else
            appendUtf8(out, c);
    }
    return out;
}

std::string InternetShortcut::text() const
{
    std::string out = "[InternetShortcut]\r\n";
    out += "URL=" + addressLine(url) + "\r\n";
    out += "WorkingDirectory=" + singleLine(workingDirectory) + "\r\n";
    out += "IconIndex=" + std::to_string(iconIndex) + "\r\n";
    out += "ShowCommand=" + std::to_string(showCommand) + "\r\n";
    out += "IconFile=" + singleLine(iconFile) + "\r\n";
    return out;
}

std::optional<InternetShortcut> InternetShortcut::parse(std::string_view bytes)
{
    // The mark is dropped so that the text IniFile sees begins with the section header; the mark
    // is itself valid UTF-8, so keeping it would not change the encoding choice.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    IniFile ini({});
    ini.parse(utf8FromUtf8OrWindows1252(bytes));
    constexpr std::string_view section = "InternetShortcut";
    InternetShortcut s;
    s.url = ini.readString(section, "URL", "");
    if (s.url.empty())
        return std::nullopt;
    s.workingDirectory = ini.readString(section, "WorkingDirectory", "");
    s.iconFile = ini.readString(section, "IconFile", "");
    s.iconIndex = integerOr(ini.readString(section, "IconIndex", ""), 0);
    s.showCommand = integerOr(ini.readString(section, "ShowCommand", ""), 0);
    return s;
}

std::optional<InternetShortcut> InternetShortcut::read(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    // One byte more than the limit is requested, so a file of exactly kMaxShortcutBytes is
    // accepted while a larger one shows up as got exceeding the limit.
    std::string bytes(static_cast<size_t>(kMaxShortcutBytes) + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const std::streamsize got = in.gcount();
    // A short read sets failbit and eofbit, which is the normal case for any file under the cap,
    // so only badbit counts as a read error.
    if (got > kMaxShortcutBytes || in.bad())
        return std::nullopt;
    bytes.resize(static_cast<size_t>(got));
    return parse(bytes);
}

std::string shortcutFileName(std::string_view title)
{
    constexpr std::string_view extension = ".url";
    std::string name;
    name.reserve(title.size() + extension.size());
    for (size_t i = 0; i < title.size();) {
        size_t n = utf8SequenceLength(title, i);
        if (n == 0)
            n = 1; // a stray byte is kept as it is, alone
        // The name stops at the first character that would not fit, with the four-byte extension,
        // in 255 bytes. With three-byte characters 83 fit (249 bytes); the 84th would make 252,
        // over the 251 allowed.
        if (name.size() + n + extension.size() > kNameMax)
            break;
        if (n == 1 && kReplaced.find(title[i]) != std::string_view::npos)
            name += '_';
        else
            name.append(title.substr(i, n));
        i += n;
    }
    return name + std::string(extension);
}

} // namespace umb
