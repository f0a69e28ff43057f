// pagewarden: the web organizer. Without arguments, or with an address, it
// opens the browser window (loaded at run time, so the headless tools never
// load Qt); with an option it runs one of its tools headless.

#include "headlesscommands.h"
#include "windowmodule.h"

#include <string_view>

int main(int argc, char **argv)
{
    // "pagewarden https://example.org/" and the desktop file's "%u" open the
    // window at that address; only options go to the headless tools.
    if (argc <= 1 || !std::string_view(argv[1]).starts_with("-"))
        return umb::runWindowModule("pagewarden", argc, argv);
    return umb::runHeadless(argc, argv);
}
