// An INI file as found on disk, edited and saved: whatever the file held,
// what is written must read back as written, and a saved text must parse
// into the same text again.
#include "inifile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <stdlib.h>

namespace {

void fail(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// A folder of this process for the saved file, removed at exit.
char g_scratch[] = "/tmp/umb-ini-fuzz-XXXXXX";

void removeScratch()
{
    std::filesystem::remove_all(g_scratch);
}

const std::string &scratchFile()
{
    static const std::string path = [] {
        if (!mkdtemp(g_scratch))
            fail("no scratch folder");
        std::atexit(removeScratch);
        return std::string(g_scratch) + "/settings.ini";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The input is a file, then a section, key and value to write, apart by NUL.
    std::vector<std::string_view> parts;
    std::string_view rest(reinterpret_cast<const char *>(data), size);
    for (int i = 0; i < 3; ++i) {
        const size_t nul = rest.find('\0');
        parts.push_back(rest.substr(0, nul));
        rest = nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);
    }
    parts.push_back(rest);

    umb::IniFile ini("unused");
    ini.parse(parts[0]);
    for (const std::string &section : ini.sections())
        for (const std::string &key : ini.keys(section)) {
            ini.readInteger(section, key, 0);
            ini.readBool(section, key, false);
        }
    const std::string first = ini.text();
    umb::IniFile again("unused");
    again.parse(first);
    if (again.text() != first)
        fail("a saved text parses into another text");

    const std::string_view section = parts[1], key = parts[2], value = parts[3];
    if (!ini.writeString(section, key, value))
        return 0;
    // Saved to disk and loaded again, as the programs do.
    umb::IniFile saved(scratchFile());
    saved.parse(ini.text());
    if (!saved.save())
        fail("the file could not be saved");
    umb::IniFile reread(scratchFile());
    if (!reread.load() || reread.text() != ini.text())
        fail("a saved file loads as another text");
    std::string expected(value);
    std::replace_if(expected.begin(), expected.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    if (reread.readString(section, key, "\x01missing") != expected)
        fail("a written value reads back differently");
    if (ini.writeInteger(section, key, static_cast<int>(size) - 1000)) {
        reread.parse(ini.text());
        if (reread.readInteger(section, key, 12345678) != static_cast<int>(size) - 1000)
            fail("a written number reads back differently");
    }
    return 0;
}
