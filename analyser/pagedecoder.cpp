/*
 * Decodes a page's bytes to UTF-8. decodePage chooses the charset from a byte order mark, then the
 * HTTP label, then a <meta> prescan, and finally a UTF-8 validity check; the HTTP and <meta>
 * labels pass through canonicalCharset. UTF-8 input is repaired by validUtf8, and any other
 * charset is converted with iconv by convert, which itself falls back to validUtf8 when iconv
 * cannot open the charset. Both paths add each replaced byte or sequence to the caller's counter.
 */
#include "pagedecoder.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace umb {

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";

std::string lower(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view trimmed(std::string_view s)
{
    // Strips spaces and either quote from both ends, so a label written with quotes and trailing
    // spaces and the bare utf-8 give the same label.
    while (!s.empty() && (std::isspace(static_cast<unsigned char>(s.front())) || s.front() == '"' || s.front() == '\''))
        s.remove_prefix(1);
    while (!s.empty() && (std::isspace(static_cast<unsigned char>(s.back())) || s.back() == '"' || s.back() == '\''))
        s.remove_suffix(1);
    return s;
}

// Length of the valid UTF-8 sequence at s[i], 0 when invalid.
size_t sequenceLength(std::string_view s, size_t i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80)
        return 1;
    size_t n;
    unsigned char lo = 0x80, hi = 0xBF;
    // Lead bytes 0xC0, 0xC1 and above 0xF4 are rejected. For E0, ED, F0 and F4 the second byte's
    // range is narrowed, which under UTF-8 rules out overlong forms, surrogates and code points
    // above U+10FFFF. Example: E0 80 80 fails because 0x80 is below 0xA0.
    if (c >= 0xC2 && c <= 0xDF)
        n = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0)
            lo = 0xA0;
        if (c == 0xED)
            hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0)
            lo = 0x90;
        if (c == 0xF4)
            hi = 0x8F;
    } else
        return 0;
    // A sequence cut off by the end of the input is invalid, so a truncated last character becomes
    // one replacement per byte.
    if (i + n > s.size())
        return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi)
        return 0;
    for (size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
            return 0;
    return n;
}

bool isValidUtf8(std::string_view s)
{
    for (size_t i = 0; i < s.size();) {
        // ASCII bytes, the common case, are stepped over here without the call.
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        const size_t n = sequenceLength(s, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

std::string iconvName(const std::string &canonical)
{
    // canonicalCharset's name for the browsers' fallback is handed to iconv under the name iconv
    // uses; every other canonical name is passed unchanged.
    if (canonical == "windows-1252")
        return "CP1252";
    return canonical;
}

std::string convert(std::string_view bytes, const std::string &charset, int *replaced)
{
    iconv_t cd = iconv_open("UTF-8", iconvName(charset).c_str());
    // A charset iconv cannot open is treated as UTF-8 and only repaired.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return validUtf8(bytes, replaced);
    std::string out;
    // Starts at twice the input plus slack, and doubles whenever iconv reports E2BIG.
    out.resize(bytes.size() * 2 + 16);
    char *in = const_cast<char *>(bytes.data());
    size_t inLeft = bytes.size();
    size_t used = 0;
    while (inLeft > 0) {
        char *outPtr = out.data() + used;
        size_t outLeft = out.size() - used;
        const size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        used = out.size() - outLeft;
        // iconv returns a count rather than -1 only when it has consumed all the input, which ends
        // the loop.
        if (rc != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
        } else { // EILSEQ or EINVAL: one byte the encoding does not allow
            if (out.size() - used < Replacement.size())
                out.resize(out.size() * 2);
            // Room for the three bytes of U+FFFD is ensured first. The offending input byte is
            // then skipped and iconv's shift state reset, so conversion resumes at the next byte.
            out.replace(used, Replacement.size(), Replacement);
            used += Replacement.size();
            ++in;
            --inLeft;
            if (replaced)
                ++*replaced;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    // The buffer is cut to the bytes actually written.
    out.resize(used);
    return out;
}

} // namespace

std::string validUtf8(std::string_view bytes, int *replaced)
{
    // Input that is already valid is returned as a copy, without the byte-by-byte rebuild.
    if (isValidUtf8(bytes))
        return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + 16);
    for (size_t i = 0; i < bytes.size();) {
        const size_t n = sequenceLength(bytes, i);
        // Each invalid byte becomes its own U+FFFD and decoding restarts at the next byte. So a
        // bad lead byte followed by two continuation bytes gives three replacements.
        if (n == 0) {
            out += Replacement;
            ++i;
            if (replaced)
                ++*replaced;
        } else {
            out.append(bytes.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::string canonicalCharset(std::string_view label)
{
    const std::string l = lower(trimmed(label));
    if (l.empty())
        return {};
    // The common labels are folded by hand: the ASCII and Latin-1 names all mean windows-1252, and
    // a bare "utf-16" or "unicode" means little-endian.
    if (l == "utf-8" || l == "utf8" || l == "unicode-1-1-utf-8" || l == "x-unicode20utf8")
        return "UTF-8";
    if (l == "iso-8859-1" || l == "latin1" || l == "l1" || l == "us-ascii" || l == "ascii" || l == "windows-1252"
        || l == "cp1252" || l == "iso8859-1" || l == "iso_8859-1" || l == "cp819" || l == "ibm819" || l == "x-cp1252")
        return "windows-1252";
    if (l == "utf-16" || l == "utf-16le" || l == "unicode")
        return "UTF-16LE";
    if (l == "utf-16be")
        return "UTF-16BE";
    // Anything else iconv knows, under its own name.
    std::string name(trimmed(label));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // Any other label is upper-cased and may hold only letters, digits and -_.: before iconv_open
    // is asked whether it knows it. For example, "iso-8859-2" returns "ISO-8859-2" and
    // "Windows-1250" returns "windows-1250".
    if (name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_.:") != std::string::npos)
        return {};
    iconv_t cd = iconv_open("UTF-8", name.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    iconv_close(cd);
    if (name.rfind("WINDOWS-", 0) == 0)
        return "windows-" + name.substr(8);
    return name;
}

std::string charsetParameter(std::string_view contentType)
{
    // The search runs on a lowercase copy, but the value is cut from the original, whose indices
    // match because lowering keeps the length. Example: text/html; Charset="UTF-8" gives UTF-8.
    const std::string l = lower(contentType);
    size_t at = l.find("charset");
    while (at != std::string::npos) {
        size_t i = at + 7;
        while (i < l.size() && l[i] == ' ')
            ++i;
        if (i < l.size() && l[i] == '=') {
            ++i;
            while (i < l.size() && l[i] == ' ')
                ++i;
            size_t end = i;
            if (end < l.size() && (l[end] == '"' || l[end] == '\'')) {
                const char quote = l[end];
                const size_t close = l.find(quote, end + 1);
                // A quoted value runs to the matching quote, or to the end when the quote is not
                // closed.
                return std::string(contentType.substr(end + 1, (close == std::string::npos ? l.size() : close) - end - 1));
            }
            while (end < l.size() && l[end] != ';' && l[end] != ' ' && l[end] != ',')
                ++end;
            return std::string(contentType.substr(i, end - i));
        }
        // An occurrence not followed by "=" (only spaces may come between) is skipped, and the
        // next one is tried.
        at = l.find("charset", at + 7);
    }
    return {};
}

std::string prescanMetaCharset(std::string_view bytes)
{
    const std::string head = lower(bytes.substr(0, std::min<size_t>(bytes.size(), 1024)));
    for (size_t at = head.find("<meta"); at != std::string::npos; at = head.find("<meta", at + 5)) {
        const size_t end = head.find('>', at);
        // The tag runs to its '>', or to the end of the 1024 bytes. Because charsetParameter
        // searches the whole tag, this finds both <meta charset=...> and the charset inside
        // content="text/html; charset=...".
        const std::string_view tag = std::string_view(head).substr(at, end == std::string::npos ? std::string::npos : end - at);
        const std::string found = charsetParameter(tag);
        if (!found.empty())
            return found;
    }
    return {};
}

DecodedPage decodePage(std::string_view bytes, std::string_view httpCharset)
{
    DecodedPage page;
    std::string charset;
    // A byte order mark overrides every label and is removed from the bytes to decode.
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        charset = "UTF-8";
        bytes.remove_prefix(3);
    } else if (bytes.starts_with("\xFF\xFE")) {
        charset = "UTF-16LE";
        bytes.remove_prefix(2);
    } else if (bytes.starts_with("\xFE\xFF")) {
        charset = "UTF-16BE";
        bytes.remove_prefix(2);
    }
    if (charset.empty())
        charset = canonicalCharset(httpCharset);
    if (charset.empty()) {
        charset = canonicalCharset(prescanMetaCharset(bytes));
        // A page in ASCII-compatible bytes cannot be UTF-16 whatever it says.
        if (charset.rfind("UTF-16", 0) == 0)
            charset = "UTF-8";
    }
    if (charset.empty())
        charset = isValidUtf8(bytes) ? "UTF-8" : "windows-1252";
    page.charset = charset;
    page.utf8 = charset == "UTF-8" ? validUtf8(bytes, &page.replaced) : convert(bytes, charset, &page.replaced);
    return page;
}

} // namespace umb
