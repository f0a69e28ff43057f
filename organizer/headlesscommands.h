#pragma once

#include <span>
#include <string_view>

namespace umb {

// The organizer's commands without a window: one row per option, so each
// tool (host and domain information, history, favorites export) adds its
// row in headlesscommands.cpp and nothing else.
struct HeadlessCommand {
    std::string_view option;   // "--host-info"
    std::string_view help;     // one or more lines for --help, each ending in '\n'
    int (*run)(int argc, char **argv); // the arguments after the option
};

std::span<const HeadlessCommand> headlessCommands();

// Runs the command named by argv[1]; --help lists them all. An unknown option
// is refused as every program of the suite refuses one (ExitUsage).
int runHeadless(int argc, char **argv);

} // namespace umb
