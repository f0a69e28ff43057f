// user-dirs.dirs, the user's own folder names, and the version folder names
// of the runtime search.
#include "sysinfo.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    umb::parseUserDirs(text, "/home/fuzz");
    std::vector<std::string> names;
    for (size_t start = 0; start <= text.size();) {
        const size_t nl = std::min(text.find('\n', start), text.size());
        names.emplace_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    umb::highestVersion(names);
    return 0;
}
