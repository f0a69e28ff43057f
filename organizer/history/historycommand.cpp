/*
 * Runs --history without a window: parses its flags, opens the history store at its default path,
 * filters and formats the entries through HistoryGrid and writes the grid text to stdout. Any
 * store message goes to stderr; only a store that did not open ends in ExitFailed.
 */
#include "historycommand.h"

#include "exitcodes.h"
#include "historygrid.h"
#include "historystore.h"
#include "optionparser.h"

#include <clocale>
#include <cstdio>
#include <ctime>

namespace umb {

int runHistoryCommand(int argc, char **argv)
{
    OptionParser options("pagewarden");
    bool history = false;
    bool today = false;
    // --history is registered because argv[0] here is the option itself; any other argument makes
    // parse fail and the command returns ExitUsage.
    options.flag({"--history"}, history);
    options.flag({"--today"}, today);
    if (!options.parse(std::vector<std::string>(argv, argv + argc)))
        return ExitUsage;

    // The grid writes times in the user's date and time format.
    std::setlocale(LC_ALL, "");
    HistoryStore store(HistoryStore::defaultPath());
    // A message is printed even when the store opened, as when a damaged file was replaced; only a
    // store that stays closed stops the command.
    if (!store.message().empty())
        std::fprintf(stderr, "pagewarden: %s\n", store.message().c_str());
    if (!store.isOpen())
        return ExitFailed;
    const auto now = static_cast<std::int64_t>(std::time(nullptr));
    HistoryGrid grid;
    grid.FillHistoryGrid(store.entries(now), today, now);
    const std::string text = grid.text();
    std::fwrite(text.data(), 1, text.size(), stdout);
    // A failed flush, such as a closed or full stdout, is reported as a failure.
    return std::fflush(stdout) == 0 ? ExitOk : ExitFailed;
}

} // namespace umb
