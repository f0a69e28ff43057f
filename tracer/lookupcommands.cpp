/*
 * Runs the headless lookups: a RIPE lookup over a list of addresses, or one whois query. The
 * result is written through a report output that prints it or saves it as RTF. runLookupCommand
 * first checks whether --ripe or --whois appears at all, so other argument lists return nullopt to
 * the caller. It then parses every lookup option, refuses conflicting or incomplete requests, and
 * hands off to runRipe or runWhois. Both runners turn a report that cannot be finished into
 * ExitFailed.
 */
#include "lookupcommands.h"

#include "exitcodes.h"
#include "optionparser.h"
#include "reportoutput.h"
#include "ripelookup.h"
#include "whoisclient.h"
#include "whoisreformat.h"

#include <cstdio>

namespace umb {

namespace {

// Parsed lookup options. ripe and whois are filled from whether the option was given, not from the
// values collected.
struct Options {
    bool ripe = false;
    std::vector<std::string> addresses;
    std::string ripeUrl = RipeLookup::DefaultServiceUrl;
    bool whois = false;
    std::string whoisHost;
    std::string whoisServer;
    std::string rtf;
};

// The log's own text style, so an RTF report looks like the window's log.
TextStyle logStyle()
{
    TextStyle s;
    s.color = {98, 98, 49};
    return s;
}

int runRipe(const Options &o)
{
    RipeLookup lookup(o.ripeUrl);
    ReportOutput out("routelark", o.rtf, logStyle());
    // succeeded counts the addresses whose lookup ended without the error line.
    const int succeeded = lookup.writeIpInformation(o.addresses, out.sink());
    // A report that cannot be finished fails the command even when every lookup worked.
    if (!out.finish())
        return ExitFailed;
    // Every lookup failing means the service could not be used at all.
    return succeeded == 0 ? ExitFailed : ExitOk;
}

int runWhois(const Options &o, const OptionParser &parser)
{
    std::string host = WhoisClient::DefaultHost;
    int port = WhoisClient::DefaultPort;
    // Without --whois-server the default host and port stay. A server string that does not parse
    // is refused as a usage error.
    if (!o.whoisServer.empty() && !WhoisClient::parseServer(o.whoisServer, &host, &port))
        return parser.refuse("bad whois server: " + o.whoisServer);
    const WhoisClient client(host, port);
    const WhoisClient::Result result = client.query(o.whoisHost);
    // A failed query prints its error on stderr and writes no report at all.
    if (!result.ok) {
        std::fprintf(stderr, "%s\n", result.error.c_str());
        return ExitFailed;
    }
    ReportOutput out("routelark", o.rtf, logStyle());
    // The reply goes through whoisReplyText and reformatWhoisReply and is appended as a single
    // piece.
    out.sink().appendPiece(reformatWhoisReply(whoisReplyText(result.reply)));
    return out.finish() ? ExitOk : ExitFailed;
}

} // namespace

const char *lookupCommandsHelp()
{
    return "\nAddress information (exit status 1 when the lookup failed as a whole):\n"
           "  --ripe ADDR...          IP Information: the RIPE database records of each address\n"
           "  --ripe-url URL          the RIPE search service (default https://rest.db.ripe.net/search);\n"
           "                          \"?source=ripe&query-string=\" and the address are added\n"
           "  --whois HOST            Who Is Info: the whois record of HOST\n"
           "  --whois-server H[:P]    the whois server (default whois.internic.net, port 43)\n"
           "  --rtf FILE              write the report as an RTF file instead of printing it\n";
}

std::optional<int> runLookupCommand(const std::vector<std::string> &args)
{
    Options o;
    bool any = false;
    // A cheap scan before any parsing, so an argument list such as {"example.com"} returns nullopt
    // untouched.
    for (const std::string &a : args)
        any = any || a == "--ripe" || a == "--whois";
    if (!any)
        return std::nullopt;

    OptionParser parser("routelark");
    parser.list("--ripe", o.addresses);
    parser.value("--ripe-url", o.ripeUrl, "--ripe-url needs a URL");
    parser.value("--whois", o.whoisHost, "--whois needs a host");
    parser.value("--whois-server", o.whoisServer, "--whois-server needs HOST[:PORT]");
    parser.value("--rtf", o.rtf, "--rtf needs a file name");
    // When parsing fails the command ends with ExitUsage.
    if (!parser.parse(args))
        return ExitUsage;
    o.ripe = parser.given("--ripe");
    o.whois = parser.given("--whois");
    // Both commands together are refused rather than running one of them.
    if (o.ripe && o.whois)
        return parser.refuse("--ripe and --whois are separate commands");
    if (o.ripe && o.addresses.empty())
        return parser.refuse("--ripe needs at least one address");
    // Anything that is not a RIPE request goes to runWhois.
    return o.ripe ? runRipe(o) : runWhois(o, parser);
}

} // namespace umb
