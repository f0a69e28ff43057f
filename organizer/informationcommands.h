#pragma once

namespace umb {

// pagewarden --host-info [--rtf FILE]
int runHostInfoCommand(int argc, char **argv);
// pagewarden --domain-info NAME [--ripe-url URL] [--rtf FILE]
int runDomainInfoCommand(int argc, char **argv);

extern const char *const HostInfoHelp;
extern const char *const DomainInfoHelp;

} // namespace umb
