#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace umb {

// An internet-shortcut (.url) file: the favorites are kept as one such file
// each, in the form other browsers and file managers read.
struct InternetShortcut {
    std::string url;
    std::string workingDirectory;
    std::string iconFile;
    int iconIndex = 0;
    int showCommand = 0;

    // The six lines a new favorite is written with, each ending in CR LF,
    // in UTF-8. Line breaks inside a value would start a new key, so they
    // are written percent-encoded in the address and as blanks elsewhere.
    std::string text() const;

    // Reads the [InternetShortcut] section of a file's bytes. Text that is
    // not UTF-8 is taken as Windows-1252 (files written by Windows tools).
    // Empty when there is no such section or it has no URL.
    static std::optional<InternetShortcut> parse(std::string_view bytes);
    // The file read and parsed; empty when unreadable, larger than any real
    // shortcut, or not a shortcut.
    static std::optional<InternetShortcut> read(const std::string &path);
};

// The file name of a favorite: the title with each of " * / : < > ? \ |
// replaced by "_", then ".url". Everything else stays, but the name is cut at
// a character boundary so that it fits the file system's 255-byte limit.
std::string shortcutFileName(std::string_view title);

// Turns text in either UTF-8 or Windows-1252 into UTF-8: valid UTF-8 is
// returned as it is.
std::string utf8FromUtf8OrWindows1252(std::string_view text);

} // namespace umb
