#include "rtfwriter.h"

#include "atomicfile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <random>
#include <unordered_map>
#include <unistd.h>

namespace umb {
namespace {

// Decodes one UTF-8 sequence at text[i]; advances i. Malformed bytes come
// out as U+FFFD one byte at a time, so a bad byte never swallows good text.
char32_t nextCodePoint(std::string_view text, size_t &i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1; cp = lead & 0x1F; min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2; cp = lead & 0x0F; min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3; cp = lead & 0x07; min = 0x10000;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + extra >= text.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char c = byte(i + k);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += extra + 1;
    return cp;
}

// RTF wants each UTF-16 unit as a signed 16-bit decimal, followed by a
// one-character fallback for readers without Unicode.
void appendUnit(std::string &out, char16_t unit)
{
    out += "\\u";
    out += std::to_string(static_cast<int16_t>(unit));
    out += '?';
}

void appendEscaped(std::string &out, std::string_view text)
{
    size_t i = 0;
    while (i < text.size()) {
        const char32_t cp = nextCodePoint(text, i);
        switch (cp) {
        case '\\': out += "\\\\"; continue;
        case '{': out += "\\{"; continue;
        case '}': out += "\\}"; continue;
        case '\t': out += "\\tab "; continue;
        default: break;
        }
        if (cp < 0x20 || cp == 0x7F)
            continue; // invisible in the log and not valid RTF text
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp <= 0xFFFF) {
            appendUnit(out, static_cast<char16_t>(cp));
        } else {
            const char32_t v = cp - 0x10000;
            appendUnit(out, static_cast<char16_t>(0xD800 + (v >> 10)));
            appendUnit(out, static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        }
    }
}

// The font or colour table of the document: entries in first-use order,
// found by value in constant time (a page may bring thousands of faces).
template<typename T, typename Hash = std::hash<T>>
class IndexTable {
public:
    size_t indexOf(const T &value)
    {
        const auto [it, added] = m_index.try_emplace(value, m_entries.size());
        if (added)
            m_entries.push_back(value);
        return it->second;
    }
    const std::vector<T> &entries() const { return m_entries; }
    bool empty() const { return m_entries.empty(); }

private:
    std::vector<T> m_entries;
    std::unordered_map<T, size_t, Hash> m_index;
};

struct RgbHash {
    size_t operator()(const Rgb &c) const { return (size_t(c.r) << 16) | (size_t(c.g) << 8) | c.b; }
};

// A font table entry ends at its ';', so a face holding one (from a page's
// face="Arial;Bold") would end early and shift every later font. Such
// characters become blanks; a face left empty is the default one.
std::string fontTableName(std::string_view face, std::string_view fallback)
{
    std::string name(face);
    std::replace(name.begin(), name.end(), ';', ' ');
    const size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string(fallback);
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

const char *alignmentWord(Alignment a)
{
    switch (a) {
    case Alignment::Center: return "\\qc";
    case Alignment::Right: return "\\qr";
    case Alignment::Left: break;
    }
    return "\\ql";
}

} // namespace

std::string toRtf(const StyledDocument &document)
{
    const auto &paragraphs = document.paragraphs();
    // The open last paragraph is no line when it is empty: writing it would
    // add a blank line to every saved report.
    size_t count = paragraphs.size();
    if (count > 0 && paragraphs.back().runs.empty())
        --count;

    IndexTable<std::string> fonts;
    IndexTable<Rgb, RgbHash> colors;
    const std::string defaultFace = "Tahoma";
    std::string body;
    // An empty line keeps the font size of the text before it, so blank
    // lines are as high in a word processor as in the log.
    TextStyle last;
    const auto fontWords = [&](const TextStyle &s) {
        body += "\\plain\\f";
        body += std::to_string(fonts.indexOf(s.face.empty() ? defaultFace : s.face));
        body += "\\fs";
        body += std::to_string(std::clamp(s.pointSize, 1, 1638) * 2);
    };
    for (size_t p = 0; p < count; ++p) {
        const Paragraph &para = paragraphs[p];
        body += "\\pard";
        body += alignmentWord(para.alignment);
        if (para.runs.empty())
            fontWords(last);
        for (const TextRun &run : para.runs) {
            const TextStyle &s = run.style;
            last = s;
            fontWords(s);
            body += "\\cf";
            body += std::to_string(colors.indexOf(s.color) + 1); // 0 is the reader's default
            if (s.bold)
                body += "\\b";
            if (s.italic)
                body += "\\i";
            if (s.underline)
                body += "\\ul";
            body += ' ';
            appendEscaped(body, run.text);
        }
        if (p + 1 < paragraphs.size())
            body += "\\par";
        body += '\n';
    }

    if (fonts.empty())
        fonts.indexOf(defaultFace);

    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (size_t f = 0; f < fonts.entries().size(); ++f) {
        out += "{\\f" + std::to_string(f) + "\\fnil\\fcharset0 ";
        appendEscaped(out, fontTableName(fonts.entries()[f], defaultFace));
        out += ";}";
    }
    out += "}\n{\\colortbl ;";
    for (const Rgb &c : colors.entries()) {
        out += "\\red" + std::to_string(c.r) + "\\green" + std::to_string(c.g) + "\\blue" +
               std::to_string(c.b) + ";";
    }
    out += "}\n\\viewkind4\n";
    out += body;
    out += "}\n";
    return out;
}

bool saveRtf(const StyledDocument &document, const std::string &path, std::string *error)
{
    return writeFileAtomically(path, toRtf(document), error);
}

} // namespace umb
