#pragma once

#include <map>
#include <mutex>
#include <string>

namespace umb {

// The system's shared MIME database (freedesktop.org shared-mime-info):
// the type of a file name by its glob patterns, and the type's description.
// Loaded lazily once per process; thread-safe.
class MimeDatabase {
public:
    explicit MimeDatabase(std::string directory = "/usr/share/mime");

    // "text/html" for "page.html"; empty when no extension glob matches.
    std::string typeOfFileName(const std::string &fileName);
    // "HTML document" for "text/html"; empty when unknown.
    std::string description(const std::string &mimeType);

    static MimeDatabase &system();

private:
    void load();

    std::string m_directory;
    std::mutex m_mutex;
    bool m_loaded = false;
    std::map<std::string, std::pair<int, std::string>> m_extensions; // ".html" -> weight, type
    size_t m_longestExtension = 0;
    std::map<std::string, std::string> m_descriptions;
};

} // namespace umb
