#include "exportcommand.h"

#include "bookmarkexport.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace umb {

int runExportFavoritesCommand(int argc, char **argv)
{
    std::string file;
    const std::string_view option(argv[0]);
    if (const size_t eq = option.find('='); eq != std::string_view::npos) {
        file = std::string(option.substr(eq + 1));
        if (file.empty() || argc > 1) {
            std::fprintf(stderr, "pagewarden: --export-favorites takes one FILE\nTry 'pagewarden --help'.\n");
            return 2;
        }
    } else if (argc == 2) {
        file = argv[1];
    } else if (argc > 2) {
        std::fprintf(stderr, "pagewarden: --export-favorites takes one FILE\nTry 'pagewarden --help'.\n");
        return 2;
    }

    BookmarkExport::Settings settings = BookmarkExport::defaultSettings();
    if (!file.empty()) {
        const std::filesystem::path target = std::filesystem::absolute(file);
        settings.targetFolder = target.parent_path().string();
        settings.targetFile = target.filename().string();
    }
    const BookmarkExport::Result result = BookmarkExport::run(settings);
    // The window shows these in a message box; headless they go to stderr.
    std::fprintf(stderr, "%s\n", result.message.c_str());
    return result.ok ? 0 : 1;
}

} // namespace umb
