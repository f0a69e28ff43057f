#include "lookupcommands.h"

#include "plaintextsink.h"
#include "ripelookup.h"
#include "rtfwriter.h"
#include "whoisclient.h"
#include "whoisreformat.h"

#include <cstdio>
#include <memory>

namespace umb {

namespace {

struct Options {
    bool ripe = false;
    std::vector<std::string> addresses;
    std::string ripeUrl = RipeLookup::DefaultServiceUrl;
    bool whois = false;
    std::string whoisHost;
    std::string whoisServer;
    std::string rtf;
};

int usageError(const std::string &message)
{
    std::fprintf(stderr, "routelark: %s (see --help)\n", message.c_str());
    return 2;
}

// The log's own text style, so an RTF report looks like the window's log.
TextStyle logStyle()
{
    TextStyle s;
    s.color = {98, 98, 49};
    return s;
}

// Writes to stdout, or collects for the RTF file.
class Output {
public:
    explicit Output(const std::string &rtf)
        : m_rtf(rtf)
    {
        if (rtf.empty())
            m_plain = std::make_unique<PlainTextSink>(stdout);
        else
            m_document = std::make_unique<StyledDocument>(logStyle());
    }
    StyledTextSink &sink()
    {
        return m_plain ? static_cast<StyledTextSink &>(*m_plain) : *m_document;
    }
    bool finish()
    {
        if (m_plain) {
            m_plain->finish();
            return true;
        }
        std::string error;
        if (!saveRtf(*m_document, m_rtf, &error)) {
            std::fprintf(stderr, "routelark: %s: %s\n", m_rtf.c_str(), error.c_str());
            return false;
        }
        return true;
    }

private:
    std::string m_rtf;
    std::unique_ptr<PlainTextSink> m_plain;
    std::unique_ptr<StyledDocument> m_document;
};

int runRipe(const Options &o)
{
    RipeLookup lookup(o.ripeUrl);
    Output out(o.rtf);
    const int succeeded = lookup.writeIpInformation(o.addresses, out.sink());
    if (!out.finish())
        return 1;
    // Every lookup failing means the service could not be used at all.
    return succeeded == 0 ? 1 : 0;
}

int runWhois(const Options &o)
{
    std::string host = WhoisClient::DefaultHost;
    int port = WhoisClient::DefaultPort;
    if (!o.whoisServer.empty() && !WhoisClient::parseServer(o.whoisServer, &host, &port))
        return usageError("bad whois server: " + o.whoisServer);
    const WhoisClient client(host, port);
    const WhoisClient::Result result = client.query(o.whoisHost);
    if (!result.ok) {
        std::fprintf(stderr, "%s\n", result.error.c_str());
        return 1;
    }
    Output out(o.rtf);
    out.sink().appendPiece(reformatWhoisReply(whoisReplyText(result.reply)));
    return out.finish() ? 0 : 1;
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
    for (const std::string &a : args)
        any = any || a == "--ripe" || a == "--whois";
    if (!any)
        return std::nullopt;

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        const auto value = [&](std::string *out) {
            if (i + 1 >= args.size())
                return false;
            *out = args[++i];
            return true;
        };
        if (a == "--ripe") {
            o.ripe = true;
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0)
                o.addresses.push_back(args[++i]);
        } else if (a == "--ripe-url") {
            if (!value(&o.ripeUrl))
                return usageError("--ripe-url needs a URL");
        } else if (a == "--whois") {
            o.whois = true;
            if (!value(&o.whoisHost))
                return usageError("--whois needs a host");
        } else if (a == "--whois-server") {
            if (!value(&o.whoisServer))
                return usageError("--whois-server needs HOST[:PORT]");
        } else if (a == "--rtf") {
            if (!value(&o.rtf))
                return usageError("--rtf needs a file");
        } else {
            return usageError("unknown option " + a);
        }
    }
    if (o.ripe && o.whois)
        return usageError("--ripe and --whois are separate commands");
    if (o.ripe && o.addresses.empty())
        return usageError("--ripe needs at least one address");
    return o.ripe ? runRipe(o) : runWhois(o);
}

} // namespace umb
