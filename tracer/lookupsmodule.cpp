// The address lookups of routelark (--ripe, --whois) as a module: they need
// libcurl, whose start-up cost (some 35 shared libraries) a trace should
// not pay, so the program loads this only when one of them is asked for.

#include "lookupcommands.h"

#include <string>
#include <vector>

// -1 when the arguments ask for neither lookup, else the exit status.
extern "C" int umbRunLookupCommand(int argc, char **argv)
{
    const std::optional<int> status = umb::runLookupCommand(std::vector<std::string>(argv, argv + argc));
    return status ? *status : -1;
}

extern "C" const char *umbLookupCommandsHelp()
{
    return umb::lookupCommandsHelp();
}
