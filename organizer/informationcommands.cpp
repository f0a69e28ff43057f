/*
 * Holds the two command-line entry points for the information reports. Each parses its options,
 * builds a HostInformationSource and a ReportOutput that either prints the report or writes it as
 * RTF, runs the report into the output's sink and turns the outcome into an exit status. The help
 * texts describe the same options.
 */
#include "informationcommands.h"

#include "browserregistry.h"
#include "deliveredfiles.h"
#include "domaininformation.h"
#include "exitcodes.h"
#include "organizerfiles.h"
#include "optionparser.h"
#include "organizerfacts.h"
#include "reportoutput.h"
#include "ripelookup.h"

#include <cstdio>

namespace umb {

namespace {

// Passed to the option parser and used as the prefix of the error line, as in "pagewarden: NAME:
// ...".
constexpr const char *Program = "pagewarden";

// InfoEdit's own text style, so an RTF report looks like the pane.
TextStyle paneStyle()
{
    return TextStyle{};
}

std::vector<std::string> arguments(int argc, char **argv)
{
    // Copies all argc entries, argv[0] included, for OptionParser::parse.
    return std::vector<std::string>(argv, argv + argc);
}

} // namespace

const char *const HostInfoHelp =
    "  --host-info [--rtf FILE]\n"
    "                 the host information report: this computer, the browser's\n"
    "                 home and last visited page, and its folders\n";

const char *const DomainInfoHelp =
    "  --domain-info NAME [--ripe-url URL] [--rtf FILE]\n"
    "                 the domain information report: NAME's address and its RIPE\n"
    "                 records; only a name whose web server answers (200 or 302) and\n"
    "                 that does not begin with \"http\" is reported (exit status 1\n"
    "                 otherwise, or when NAME does not resolve or the RIPE lookup\n"
    "                 ends in its error line)\n"
    "  --ripe-url URL the RIPE search service (default https://rest.db.ripe.net/search)\n"
    "  --rtf FILE     write the report as an RTF file instead of printing it\n";

int runHostInfoCommand(int argc, char **argv)
{
    bool hostInfo = false;
    std::string rtf;
    OptionParser parser(Program);
    parser.flag({"--host-info"}, hostInfo);
    parser.value("--rtf", rtf, "--rtf needs a file name");
    if (!parser.parse(arguments(argc, argv)))
        return ExitUsage;

    // The host report takes its browser facts from the registry and from the start page the
    // organizer's files name.
    const BrowserRegistry registry;
    const SystemHostInformation source(
        organizerBrowserFacts(registry, OrganizerFiles(SuiteFolders(), deliveredFolder()).startPage()));
    ReportOutput out(Program, rtf, paneStyle());
    ShowHostInformation(out.sink(), source);
    // A failed finish, such as an RTF file that cannot be written, gives ExitFailed.
    return out.finish() ? ExitOk : ExitFailed;
}

int runDomainInfoCommand(int argc, char **argv)
{
    std::string name;
    // Kept unless --ripe-url is given.
    std::string ripeUrl = RipeLookup::DefaultServiceUrl;
    std::string rtf;
    OptionParser parser(Program);
    parser.value("--domain-info", name, "--domain-info needs a domain name");
    parser.value("--ripe-url", ripeUrl, "--ripe-url needs a URL");
    parser.value("--rtf", rtf, "--rtf needs a file name");
    if (!parser.parse(arguments(argc, argv)))
        return ExitUsage;

    // The host report needs an empty box, which a command line cannot give;
    // the box's other refusals hold as in the window.
    const RipeLookup ripe(ripeUrl);
    ReportOutput out(Program, rtf, paneStyle());
    // An empty BrowserFacts: unlike runHostInfoCommand, this command reads nothing from the
    // browser registry.
    const BrowserFacts none;
    const InformationResult result = RunInformationCommand(name, out.sink(), SystemHostInformation(none), ripe);
    // A refused name gets one error line, its wording chosen by whether the name starts with
    // "http", and the command returns before out.finish(), so the output is never finished.
    if (result == InformationResult::Refused) {
        std::fprintf(stderr, "%s: %s: %s\n", Program, name.c_str(),
                     name.starts_with("http") ? "give a domain name, not an address beginning with \"http\""
                                              : "no web server answered for this name (the address check failed)");
        return ExitFailed;
    }
    // Finished even when the result is not a domain report, so what the report wrote still comes
    // out; any result but DomainReport then gives ExitFailed.
    if (!out.finish())
        return ExitFailed;
    return result == InformationResult::DomainReport ? ExitOk : ExitFailed;
}

} // namespace umb
