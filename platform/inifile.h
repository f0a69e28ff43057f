#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace umb {

// A settings file in the INI form the suite's programs keep: "[Section]"
// headers and "key=value" lines. Sections and keys are found whatever their
// letter case; their first spelling is kept. Lines that are neither (comments,
// blank lines) survive a rewrite. Values are taken without the blanks around
// them and without one pair of enclosing quotes.
//
// load() reads the file into memory, the write and erase calls change only
// memory, save() writes it back atomically (a temporary file in the same
// folder renamed over the old one), so a crash never leaves half a file.
class IniFile {
public:
    explicit IniFile(std::string path);

    const std::string &path() const { return m_path; }

    // A missing file is an empty one (true); false with the reason in error
    // when it exists but cannot be read.
    bool load(std::string *error = nullptr);
    bool save(std::string *error = nullptr) const;

    bool hasSection(std::string_view section) const;
    bool hasKey(std::string_view section, std::string_view key) const;
    std::vector<std::string> sections() const;
    std::vector<std::string> keys(std::string_view section) const;

    std::string readString(std::string_view section, std::string_view key, std::string_view fallback) const;
    // Decimal or "0x"/"$" hexadecimal; anything else, or a number out of
    // range, gives the fallback.
    int readInteger(std::string_view section, std::string_view key, int fallback) const;
    // "0" is false, any other integer true; text that is no integer gives the fallback.
    bool readBool(std::string_view section, std::string_view key, bool fallback) const;

    // Line breaks in a value cannot be stored; they are written as blanks.
    // A value with blanks at its ends or in quotes is written quoted, so it
    // reads back unchanged. Names that could not be read back (an empty or
    // blank-edged key, a key holding '=' or a line break or starting with
    // ';', '#' or '[', a section name with blank edges, ']' or a line
    // break) are refused: nothing is written and the call returns false.
    bool writeString(std::string_view section, std::string_view key, std::string_view value);
    bool writeInteger(std::string_view section, std::string_view key, int value);
    bool writeBool(std::string_view section, std::string_view key, bool value);

    void eraseKey(std::string_view section, std::string_view key);
    void eraseSection(std::string_view section);

    // The file's text as save() writes it.
    std::string text() const;
    void parse(std::string_view text);

private:
    struct Line {
        std::string raw;   // as read or as built; rewritten for changed entries
        std::string key;   // empty for comments and blank lines
        std::string value;
    };
    struct Section {
        std::string name;  // empty for lines before the first header
        std::string header;
        std::vector<Line> lines;
    };

    Section *findSection(std::string_view name);
    const Section *findSection(std::string_view name) const;
    const Line *findKey(std::string_view section, std::string_view key) const;

    std::string m_path;
    std::vector<Section> m_sections;
};

} // namespace umb
