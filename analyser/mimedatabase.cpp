/*
 * Maps file names to MIME types and MIME types to descriptions, using a shared-mime-info
 * directory. typeOfFileName reads the globs2 file once, on first use, into a table of extensions.
 * description reads one type's XML file per type and caches the answer. Both take the same mutex,
 * so one instance can be shared across threads; system() hands out a single process-wide instance
 * at the default directory.
 */
#include "mimedatabase.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>

namespace umb {

namespace {

// ASCII lower-casing through unsigned char, so bytes above 0x7F never reach tolower as negative
// values.
std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

} // namespace

MimeDatabase::MimeDatabase(std::string directory)
    : m_directory(std::move(directory))
{
}

MimeDatabase &MimeDatabase::system()
{
    static MimeDatabase db;
    return db;
}

void MimeDatabase::load()
{
    if (m_loaded)
        return;
    // Set before reading, so a missing or unreadable globs2 leaves the table empty and is not read
    // again.
    m_loaded = true;
    // globs2 lines: weight:type:pattern[:flags]. Only plain "*.ext" patterns
    // matter for a name's extension.
    std::ifstream in(m_directory + "/globs2");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const size_t a = line.find(':');
        const size_t b = a == std::string::npos ? a : line.find(':', a + 1);
        if (b == std::string::npos)
            continue;
        const size_t c = line.find(':', b + 1);
        // The third field, up to a fourth colon if there is one; a line with fewer than two colons
        // was skipped above.
        const std::string pattern = line.substr(b + 1, c == std::string::npos ? std::string::npos : c - b - 1);
        if (pattern.size() < 3 || pattern[0] != '*' || pattern[1] != '.'
            || pattern.find_first_of("*?[", 1) != std::string::npos)
            continue;
        // A weight that does not parse counts as 50. When several types share one extension, the
        // highest weight wins; on equal weights the line read first stays.
        int weight = 50;
        try {
            weight = std::stoi(line.substr(0, a));
        } catch (...) {
        }
        // The key keeps the dot and is lowercase: "*.HTML" gives ".html".
        const std::string ext = lower(pattern.substr(1));
        m_longestExtension = std::max(m_longestExtension, ext.size());
        auto it = m_extensions.find(ext);
        if (it == m_extensions.end() || it->second.first < weight)
            m_extensions[ext] = {weight, line.substr(a + 1, b - a - 1)};
    }
}

std::string MimeDatabase::typeOfFileName(const std::string &fileName)
{
    std::lock_guard lock(m_mutex);
    load();
    // The longest matching extension wins ("x.tar.gz" before "x.gz"). Only
    // the name's last characters can be one: a name of many dots must not
    // cost a copy of its rest per dot.
    const size_t from = fileName.size() > m_longestExtension ? fileName.size() - m_longestExtension : 0;
    // Example: with a longest extension of 7, "x.tar.gz" (8 characters) is searched from offset 1,
    // so its first candidate is ".tar.gz", then ".gz".
    for (size_t dot = fileName.find('.', from); dot != std::string::npos; dot = fileName.find('.', dot + 1)) {
        auto it = m_extensions.find(lower(fileName.substr(dot)));
        if (it != m_extensions.end())
            return it->second.second;
    }
    return {};
}

std::string MimeDatabase::description(const std::string &mimeType)
{
    // An empty type, or one containing ".." or lacking a slash, is refused before it becomes part
    // of a file path.
    if (mimeType.empty() || mimeType.find("..") != std::string::npos || mimeType.find('/') == std::string::npos)
        return {};
    std::lock_guard lock(m_mutex);
    auto it = m_descriptions.find(mimeType);
    if (it != m_descriptions.end())
        return it->second;
    std::string text;
    pugi::xml_document doc;
    if (doc.load_file((m_directory + "/" + mimeType + ".xml").c_str())) {
        // Only the untranslated comment, the one without xml:lang, is taken.
        for (pugi::xml_node comment : doc.child("mime-type").children("comment"))
            if (!comment.attribute("xml:lang")) {
                text = comment.text().get();
                break;
            }
    }
    // Misses are cached too, as empty text, so an unknown type's file is opened only once.
    m_descriptions.emplace(mimeType, text);
    return text;
}

} // namespace umb
