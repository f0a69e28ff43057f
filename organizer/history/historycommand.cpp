#include "historycommand.h"

#include "historygrid.h"
#include "historystore.h"

#include <clocale>
#include <cstdio>
#include <ctime>
#include <string_view>

namespace umb {

int runHistoryCommand(int argc, char **argv)
{
    bool today = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--today") {
            today = true;
        } else {
            std::fprintf(stderr, "pagewarden: --history takes only --today, not '%s'\nTry 'pagewarden --help'.\n",
                         argv[i]);
            return 2;
        }
    }
    if (std::string_view(argv[0]) != "--history") {
        std::fprintf(stderr, "pagewarden: --history takes no value\nTry 'pagewarden --help'.\n");
        return 2;
    }
    // The grid writes times in the user's date and time format.
    std::setlocale(LC_ALL, "");

    HistoryStore store(HistoryStore::defaultPath());
    if (!store.message().empty())
        std::fprintf(stderr, "pagewarden: %s\n", store.message().c_str());
    if (!store.isOpen())
        return 1;
    const auto now = static_cast<std::int64_t>(std::time(nullptr));
    HistoryGrid grid;
    grid.FillHistoryGrid(store.entries(now), today, now);
    const std::string text = grid.text();
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace umb
