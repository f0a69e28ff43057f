/*
 * Dispatches the command line that runs without a window: the first argument is looked up in a
 * fixed table of option, help text and handler, and the matching handler runs on the remaining
 * arguments. --help or -h prints the usage text, then each row's help in table order, then the
 * sandbox note. Any other first argument, including none, is refused through OptionParser.
 */
#include "headlesscommands.h"

#include "exitcodes.h"
#include "informationcommands.h"
#include "optionparser.h"
#include "exportcommand.h"
#include "historycommand.h"

#include <array>
#include <cstdio>
#include <string>

namespace umb {

namespace {

// Printed first by --help; the table rows' help texts follow it directly.
const char *const kUsage =
    "Usage: pagewarden [URL]\n"
    "       pagewarden OPTION...\n"
    "Opens the Pagewarden web organizer window at URL, or at its start page.\n"
    "With an option it runs one of its tools without a window and prints the\n"
    "report on stdout.\n"
    "\n"
    "  --help         show this help\n";

// The tools add their rows here.
const std::array<HeadlessCommand, 4> kCommands{{
    {"--host-info", HostInfoHelp, runHostInfoCommand},
    {"--domain-info", DomainInfoHelp, runDomainInfoCommand},
    {"--history",
     "  --history [--today]\n"
     "                 print the history time grid as tab-separated lines:\n"
     "                 Last Visited, Title, Url, Last Updated, Expires (nothing\n"
     "                 when the history is empty); --today keeps the last 24 hours\n",
     runHistoryCommand},
    {"--export-favorites",
     "  --export-favorites [FILE]\n"
     "                 export the favorites as a bookmark file (.htm or .html)\n"
     "                 that other browsers import; default\n"
     "                 ~/Documents/UMBRANE/MyFavorites.htm\n",
     runExportFavoritesCommand},
}};

} // namespace

// The table is static, so the returned span stays valid for the whole program.
std::span<const HeadlessCommand> headlessCommands()
{
    return kCommands;
}

int runHeadless(int argc, char **argv)
{
    // With no argument the option is empty; it matches no row and ends in the refusal below.
    const std::string_view option = argc > 1 ? std::string_view(argv[1]) : std::string_view();
    if (option == "--help" || option == "-h") {
        std::fputs(kUsage, stdout);
        for (const HeadlessCommand &command : headlessCommands())
            std::fwrite(command.help.data(), 1, command.help.size(), stdout);
        std::fputs("\nAs root the browser engine runs without its sandbox (QTWEBENGINE_DISABLE_SANDBOX=1).\n",
                   stdout);
        return ExitOk;
    }
    for (const HeadlessCommand &command : headlessCommands()) {
        // A row matches the exact option or option=value: "--history=x" goes to the history
        // handler, which judges the value, while "--historyx" matches nothing. The handler gets
        // argv shifted by one, so its argv[0] is the option itself.
        if (option == command.option || (option.starts_with(command.option) &&
                                         option.size() > command.option.size() &&
                                         option[command.option.size()] == '='))
            return command.run(argc - 1, argv + 1);
    }
    // The refusal's return value becomes the exit code.
    return OptionParser("pagewarden").refuse("unknown option '" + std::string(option) + "'");
}

} // namespace umb
