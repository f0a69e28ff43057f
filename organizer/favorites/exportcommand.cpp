#include "exportcommand.h"

#include "bookmarkexport.h"
#include "exitcodes.h"
#include "optionparser.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace umb {

int runExportFavoritesCommand(int argc, char **argv)
{
    std::string file;
    // Alone, the option exports into the window's target.
    if (!(argc == 1 && std::string(argv[0]) == "--export-favorites")) {
        OptionParser options("pagewarden");
        options.value("--export-favorites", file, "--export-favorites needs a FILE");
        if (!options.parse(std::vector<std::string>(argv, argv + argc)))
            return ExitUsage;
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
    return result.ok ? ExitOk : ExitFailed;
}

} // namespace umb
