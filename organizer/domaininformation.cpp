/*
 * Builds the report the information command writes into a StyledTextSink. RunInformationCommand
 * clears the sink and then writes the host report, refuses the text, or calls
 * ShowDomainInformation. ShowDomainInformation resolves the typed name after domainHost strips a
 * port, then writes a header with a ReportTime stamp. On success it writes the official name and
 * dotted address and returns the result of ripe.LookupRipeInfo. Colour and bold are set on the
 * sink before each group of lines, so the order of calls decides how each line looks.
 */
#include "domaininformation.h"

#include "checkurl.h"
#include "hostinformation.h"
#include "resolver.h"
#include "ripelookup.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <ctime>

namespace umb {

// localtime_r fills a caller-owned tm. The milliseconds are the part of `when` beyond the whole
// second, so 12:00:05.250 gives second 5 and millisecond 250.
ReportTime ReportTime::local(std::chrono::system_clock::time_point when)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm tm{};
    localtime_r(&seconds, &tm);
    const auto sinceSecond = when - std::chrono::system_clock::from_time_t(seconds);
    ReportTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    t.millisecond = int(std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count());
    if (t.millisecond < 0) // to_time_t may round up
        t.millisecond = 0;
    return t;
}

std::string reportDateLine(const ReportTime &t)
{
    // Day, month and year are joined with dots, without zero padding.
    return "Date: " + std::to_string(t.day) + "." + std::to_string(t.month) + "." + std::to_string(t.year);
}

std::string reportTimeLine(const ReportTime &t)
{
    // No field is padded: 9 h, 5 min, 7 s and 42 ms read "Time: 9:5:7, 42 ms".
    return "Time: " + std::to_string(t.hour) + ":" + std::to_string(t.minute) + ":" + std::to_string(t.second) +
           ", " + std::to_string(t.millisecond) + " ms";
}

// Strips a trailing ":digits" port: "example.org:8080" gives "example.org". Text with no colon,
// ending in a colon, or with any non-digit after the last colon comes back unchanged.
std::string domainHost(const std::string &typed)
{
    const size_t colon = typed.rfind(':');
    if (colon == std::string::npos || colon + 1 == typed.size())
        return typed;
    for (size_t i = colon + 1; i < typed.size(); ++i)
        if (typed[i] < '0' || typed[i] > '9')
            return typed;
    return typed.substr(0, colon);
}

bool ShowDomainInformation(const std::string &name, StyledTextSink &sink, const RipeLookup &ripe,
                           const ReportTime &now)
{
    // The rich edit shows the report's "\n\r" pairs as line breaks: a break
    // at the start or end of a line gives the empty line before or after it,
    // which the sink's "\r\n" does as well.
    const HostAddress host = resolveIPv4(domainHost(name), NameLookup::CanonicalName);

    sink.setColor(DomainReportColor);
    sink.setBold(true);
    sink.addLine("\r\nDomain Information:");
    sink.setBold(false);
    sink.setColor(DomainReportColor);
    sink.addLine("(standart edition)\r\n");
    sink.addLine(reportDateLine(now));
    sink.addLine(reportTimeLine(now) + "\r\n");

    // The header is already written. A failed resolution adds an error line in InfoErrorColor and
    // stops before the address lines and the lookup.
    if (!host.ok) {
        sink.setColor(InfoErrorColor);
        sink.addLine("Cannot resolve the domain name " + domainHost(name) + ": " + host.error + "\r\n");
        return false;
    }

    in_addr in{};
    in.s_addr = host.address;
    char dotted[INET_ADDRSTRLEN] = {};
    // INET_ADDRSTRLEN (16) bytes hold any dotted IPv4 text and its terminating NUL.
    inet_ntop(AF_INET, &in, dotted, sizeof dotted);

    sink.setColor(DomainReportColor);
    sink.setBold(true);
    sink.addLine("Domain name:\t\t" + host.officialName);
    sink.addLine(std::string("Domain address:\t\t") + dotted + "\r\n");
    sink.setBold(false);
    // The dotted text goes to the lookup, and its result becomes the result of the whole report.
    return ripe.LookupRipeInfo(dotted, sink);
}

InformationResult RunInformationCommand(const std::string &text, StyledTextSink &sink,
                                        const HostInformationSource &host, const RipeLookup &ripe)
{
    // The sink is cleared first, so even a refused text leaves it empty.
    sink.clear();
    if (text.empty()) {
        ShowHostInformation(sink, host);
        return InformationResult::HostReport;
    }
    // Text starting with "http", and text that CheckURL rejects, is refused before any lookup and
    // writes nothing.
    if (text.starts_with("http") || !CheckURL(text))
        return InformationResult::Refused;
    // The timestamp is taken when the command runs, in local time.
    return ShowDomainInformation(text, sink, ripe, ReportTime::local(std::chrono::system_clock::now()))
               ? InformationResult::DomainReport
               : InformationResult::DomainFailed;
}

} // namespace umb
