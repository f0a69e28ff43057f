#pragma once

#include <optional>
#include <string>
#include <vector>

namespace umb {

// Headless IP Information and Who Is Info of routelark:
//   --ripe ADDR... [--ripe-url URL] [--rtf FILE]
//   --whois HOST [--whois-server HOST[:PORT]] [--rtf FILE]
// args are the program's arguments without the program name. Returns
// nothing when they ask for neither lookup, else the exit status.
std::optional<int> runLookupCommand(const std::vector<std::string> &args);

// The lines of --help for these options.
const char *lookupCommandsHelp();

} // namespace umb
