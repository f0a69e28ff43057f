/*
 * Keeps an INI settings file in memory as a list of sections, each holding its raw lines with any
 * key and value split out, so a rewrite reproduces every untouched line as read apart from its
 * line end. load() reads the whole file and passes the text to parse(), which builds the sections.
 * The read calls search them with letter-case-blind matching. The write calls either patch a
 * matching line's raw text or insert a new line. text() joins headers and raw lines again, and
 * save() writes that text to a temporary file that is then renamed over the path. Index 0 of
 * m_sections is the headerless block of lines before the first header; lookups, listing and
 * section erasing start at index 1.
 */
#include "inifile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <cctype>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace umb {

namespace {

// Lengths must agree first, then each byte pair is compared after tolower, so "Position" matches
// "POSITION". The cast to unsigned char keeps tolower defined for bytes above 127.
bool sameText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Works on the view without copying, so the result still points into the caller's text, which must
// outlive it. Only spaces, tabs and CRs count as blanks; other whitespace such as form feeds
// stays.
std::string_view trimmed(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Trims, then drops one matching pair of outer quotes of either kind: "  'a b'  " becomes "a b". A
// lone quote or a mismatched pair such as 'x" is kept. Only the outer pair goes, so ""x"" gives
// "x" still wrapped in one pair of quotes.
std::string unquoted(std::string_view v)
{
    v = trimmed(v);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

// Keys and values live on one line: a break would split the entry.
std::string oneLine(std::string_view s)
{
    std::string out(s);
    // Each CR or LF becomes one space, so the length is kept: "a\r\nb" gives "a  b".
    std::replace_if(out.begin(), out.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return out;
}

// Takes an optional sign, then a "0x", "0X" or "$" prefix that selects base 16, then digits that
// must fill the rest of the trimmed text. On any failure it returns false and leaves *out
// untouched.
bool parseInteger(std::string_view text, int *out)
{
    std::string_view t = trimmed(text);
    bool negative = false;
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    int base = 10;
    // At least one character must follow the prefix. A bare "0x" stays base 10, parses only its
    // "0" and then fails the end check below.
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        base = 16;
        t.remove_prefix(2);
    } else if (t.size() > 1 && t[0] == '$') {
        base = 16;
        t.remove_prefix(1);
    }
    // Unsigned digits only: a second sign ("--5") is no number, and the
    // magnitude is checked before it is negated.
    if (t.empty() || t.front() == '-' || t.front() == '+')
        return false;
    unsigned long long v = 0;
    // Parsing into unsigned long long lets magnitudes above int still be read and then refused by
    // the range test. Trailing text such as "12px" stops the parse early and fails the end
    // comparison.
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v, base);
    if (ec != std::errc() || end != t.data() + t.size())
        return false;
    constexpr unsigned long long maxMagnitude = std::numeric_limits<int>::max();
    // The negative side allows one more: with a 32-bit int, 2147483648 passes only with a minus
    // sign and gives the lowest int, while "2147483648" and "-2147483649" are refused.
    if (v > maxMagnitude + (negative ? 1 : 0))
        return false;
    *out = negative ? static_cast<int>(-static_cast<long long>(v)) : static_cast<int>(v);
    return true;
}

// Names are stored as they are written: a name the reader would trim, split
// or take for a comment or a header would read back as something else.
bool storableKey(std::string_view key)
{
    return !key.empty() && trimmed(key) == key && key.find_first_of("=\n") == std::string_view::npos
        && key.front() != ';' && key.front() != '#' && key.front() != '[';
}

bool storableSection(std::string_view name)
{
    // Unlike a key, a section name may be empty. It then gets its own "[]" header, apart from the
    // headerless block at the top.
    return trimmed(name) == name && name.find_first_of("]\n") == std::string_view::npos;
}

// A value is read without its surrounding blanks and one pair of enclosing
// quotes; such a value is written inside quotes so that it reads back whole.
std::string storedValue(std::string value)
{
    // "  blanks  " is written as "\"  blanks  \"", which unquoted() turns back into the original.
    // "\"quoted\"" gets a second pair and loses only the outer one on reading. An empty value
    // stays empty and unquoted.
    const bool blankEdge = !value.empty() && trimmed(value).size() != value.size();
    const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'')
        && value.back() == value.front();
    return blankEdge || quoted ? '"' + value + '"' : value;
}

// Joins the context with the C library's text for err, for example the path followed by ": No such
// file or directory".
std::string systemError(const std::string &what, int err)
{
    return what + ": " + std::strerror(err);
}

} // namespace

IniFile::IniFile(std::string path)
    : m_path(std::move(path))
{
}

// Memory is cleared first, so a failed load leaves no old content behind. A missing file (ENOENT)
// is a success with nothing loaded, and m_sections stays empty until parse() or a write adds the
// headerless block. Reads run until read() returns 0 and are retried on EINTR.
bool IniFile::load(std::string *error)
{
    m_sections.clear();
    const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return true;
        if (error)
            *error = systemError(m_path, errno);
        return false;
    }
    std::string content;
    char buf[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // errno is saved before close(), which may overwrite it.
            const int err = errno;
            ::close(fd);
            if (error)
                *error = systemError(m_path, err);
            return false;
        }
        if (n == 0)
            break;
        content.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    parse(content);
    return true;
}

// Replaces all content. The text is split on LF. A last line without LF is still taken, and a
// trailing LF adds no empty line, so "a\nb\n" and "a\nb" both give two lines.
void IniFile::parse(std::string_view text)
{
    m_sections.clear();
    m_sections.push_back({});
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view raw = text.substr(start, end - start);
        // Every CR before the line end goes: a kept one would come back
        // as a line end of its own once the text is saved and read again.
        while (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        start = end + 1;

        const std::string_view t = trimmed(raw);
        // After trimming, a line is a header if it starts with '[' and holds a ']' anywhere. Text
        // after the first ']' is ignored and the name is trimmed, so "  [ Pos ] x" names "Pos".
        // The raw line is kept as the header so it is written back unchanged.
        if (t.size() >= 2 && t.front() == '[' && t.find(']') != std::string_view::npos) {
            Section s;
            s.name = std::string(trimmed(t.substr(1, t.find(']') - 1)));
            s.header = std::string(raw);
            m_sections.push_back(std::move(s));
            continue;
        }
        Line line;
        line.raw = std::string(raw);
        const size_t eq = t.find('=');
        // A line becomes an entry only if it is not a comment and has an '=' with text before it.
        // "=x" and "; a=b" stay raw text only. The split is at the first '=', so "a=b=c" gives key
        // "a" and value "b=c".
        if (!t.empty() && t.front() != ';' && t.front() != '#' && eq != std::string_view::npos && eq > 0) {
            line.key = std::string(trimmed(t.substr(0, eq)));
            line.value = unquoted(t.substr(eq + 1));
        }
        // Lines before any header land in the headerless block at index 0.
        m_sections.back().lines.push_back(std::move(line));
    }
}

// The headerless block has an empty header, so no line is written for it. Every line, the last
// included, ends in LF; CRs stripped on reading are not restored.
std::string IniFile::text() const
{
    std::string out;
    for (const Section &s : m_sections) {
        if (!s.header.empty())
            out += s.header + '\n';
        for (const Line &l : s.lines)
            out += l.raw + '\n';
    }
    return out;
}

// The temporary name is the path plus a mkstemp suffix, so it sits in the same folder. The steps
// run in order: write everything, fsync, close, rename. The first error stops the later steps and
// removes the temporary, leaving the old file as it was.
bool IniFile::save(std::string *error) const
{
    const std::string content = text();
    std::string tmp = m_path + ".XXXXXX";
    const int fd = mkstemp(tmp.data());
    if (fd < 0) {
        if (error)
            *error = systemError(m_path, errno);
        return false;
    }
    // mkstemp makes the file private; a settings file keeps the mode the old
    // one had, else the usual one.
    struct stat old {};
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
    // file-type bits. If stat fails, for example because the file does not exist yet, 0644 is
    // used.
    fchmod(fd, ::stat(m_path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);

    size_t done = 0;
    int err = 0;
    while (done < content.size()) {
        // write() may take fewer bytes than asked, so the loop resumes from done until all bytes
        // are out.
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            break;
        }
        done += static_cast<size_t>(n);
    }
    if (!err && ::fsync(fd) != 0)
        err = errno;
    if (::close(fd) != 0 && !err)
        err = errno;
    // The rename happens only after a clean write, fsync and close, so a partly written file never
    // takes the old one's place.
    if (!err && ::rename(tmp.c_str(), m_path.c_str()) != 0)
        err = errno;
    if (err) {
        ::unlink(tmp.c_str());
        if (error)
            *error = systemError(m_path, err);
        return false;
    }
    return true;
}

IniFile::Section *IniFile::findSection(std::string_view name)
{
    // Starting at 1 skips the headerless block, whose empty name would otherwise match a search
    // for "". When two sections differ only in case, the first one wins.
    for (size_t i = 1; i < m_sections.size(); ++i) {
        if (sameText(m_sections[i].name, name))
            return &m_sections[i];
    }
    return nullptr;
}

const IniFile::Section *IniFile::findSection(std::string_view name) const
{
    // The non-const overload only searches, so calling it through const_cast changes nothing.
    return const_cast<IniFile *>(this)->findSection(name);
}

const IniFile::Line *IniFile::findKey(std::string_view section, std::string_view key) const
{
    const Section *s = findSection(section);
    if (!s)
        return nullptr;
    // Keyless lines (comments, blanks) are skipped. Only the first section with this name is
    // searched, and the first matching key in it wins.
    for (const Line &l : s->lines) {
        if (!l.key.empty() && sameText(l.key, key))
            return &l;
    }
    return nullptr;
}

bool IniFile::hasSection(std::string_view section) const
{
    return findSection(section) != nullptr;
}

bool IniFile::hasKey(std::string_view section, std::string_view key) const
{
    return findKey(section, key) != nullptr;
}

std::vector<std::string> IniFile::sections() const
{
    std::vector<std::string> out;
    // Names come in file order with their stored spelling, one per header, repeats included; the
    // headerless block is left out.
    for (size_t i = 1; i < m_sections.size(); ++i)
        out.push_back(m_sections[i].name);
    return out;
}

std::vector<std::string> IniFile::keys(std::string_view section) const
{
    std::vector<std::string> out;
    if (const Section *s = findSection(section)) {
        for (const Line &l : s->lines) {
            if (!l.key.empty())
                out.push_back(l.key);
        }
    }
    return out;
}

std::string IniFile::readString(std::string_view section, std::string_view key, std::string_view fallback) const
{
    const Line *l = findKey(section, key);
    return l ? l->value : std::string(fallback);
}

int IniFile::readInteger(std::string_view section, std::string_view key, int fallback) const
{
    const Line *l = findKey(section, key);
    int v = 0;
    // A missing key and an unparsable value both give the fallback; in the test sample, "12px" and
    // "99999999999" do.
    return l && parseInteger(l->value, &v) ? v : fallback;
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool fallback) const
{
    const Line *l = findKey(section, key);
    int v = 0;
    // "0x0" reads as false and "-1" as true. "yes" is no integer, so it gives the fallback.
    return l && parseInteger(l->value, &v) ? v != 0 : fallback;
}

bool IniFile::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    // Names are checked before anything changes, so a false return leaves the text exactly as it
    // was.
    if (!storableKey(key) || !storableSection(section))
        return false;
    // The headerless block is created first if the file was empty, so a new section lands at index
    // 1 or later, where findSection looks.
    if (m_sections.empty())
        m_sections.push_back({});
    Section *s = findSection(section);
    if (!s) {
        Section fresh;
        fresh.name = std::string(section);
        fresh.header = '[' + fresh.name + ']';
        m_sections.push_back(std::move(fresh));
        s = &m_sections.back();
    }
    const std::string v = oneLine(value);
    // Only the first matching line changes. Its raw text is rebuilt from the stored key spelling,
    // so "  width = 1000  " becomes "width=1000" and anything else on that line is dropped.
    for (Line &l : s->lines) {
        if (!l.key.empty() && sameText(l.key, key)) {
            l.value = v;
            l.raw = l.key + '=' + storedValue(v);
            return true;
        }
    }
    Line line;
    line.key = std::string(key);
    line.value = v;
    line.raw = line.key + '=' + storedValue(v);
    // New keys go after the section's last entry, before trailing blank lines.
    auto at = s->lines.end();
    // Steps back over keyless lines that are blank after trimming. For "Left=1" followed by "",
    // the new entry goes between them. A comment last in the section stops the walk, so the entry
    // goes after that comment.
    while (at != s->lines.begin() && std::prev(at)->key.empty() && trimmed(std::prev(at)->raw).empty())
        --at;
    s->lines.insert(at, std::move(line));
    return true;
}

bool IniFile::writeInteger(std::string_view section, std::string_view key, int value)
{
    // std::to_string gives plain decimal, which readInteger reads back.
    return writeString(section, key, std::to_string(value));
}

bool IniFile::writeBool(std::string_view section, std::string_view key, bool value)
{
    return writeString(section, key, value ? "1" : "0");
}

void IniFile::eraseKey(std::string_view section, std::string_view key)
{
    if (Section *s = findSection(section)) {
        // Removes every line with this key, but only in the first section of that name.
        std::erase_if(s->lines, [&](const Line &l) { return !l.key.empty() && sameText(l.key, key); });
    }
}

void IniFile::eraseSection(std::string_view section)
{
    // Removes every section of that name, keeping index 0. The size check keeps begin() + 1 valid
    // when m_sections is empty.
    if (m_sections.size() > 1) {
        m_sections.erase(std::remove_if(m_sections.begin() + 1, m_sections.end(),
                                        [&](const Section &s) { return sameText(s.name, section); }),
                         m_sections.end());
    }
}

} // namespace umb
