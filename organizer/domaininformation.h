#pragma once

#include "styledtextsink.h"

#include <chrono>
#include <string>

namespace umb {

class RipeLookup;
class HostInformationSource;

inline constexpr Rgb InfoErrorColor{187, 0, 0};
inline constexpr Rgb DomainReportColor{64, 128, 128};

// A moment as the report's date and time lines show it.
struct ReportTime {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0, millisecond = 0;

    static ReportTime local(std::chrono::system_clock::time_point when);
};

// "Date: 5.3.2012" and "Time: 9:5:7, 30 ms": numbers without leading zeros.
std::string reportDateLine(const ReportTime &t);
std::string reportTimeLine(const ReportTime &t);

// The host a typed domain names: the text without a trailing ":port", so
// that "example.org:8080", which the address check probes on that port,
// resolves as example.org.
std::string domainHost(const std::string &typed);

// The domain information report: resolves the name, writes its official
// name and first address in teal and the RIPE records of that address.
// A name that does not resolve gets a dark-red line with the resolver's
// message and no lookup. Returns true when the name resolved and the RIPE
// lookup ended without its error line.
bool ShowDomainInformation(const std::string &name, StyledTextSink &sink, const RipeLookup &ripe,
                           const ReportTime &now);

enum class InformationResult {
    HostReport,   // the box was empty
    DomainReport, // the domain report ran to its end
    DomainFailed, // the domain report was written but the name or its records could not be had
    Refused,      // the address check refused the text, or it began with "http": nothing written
};

// The information command: clears the sink, then writes the host report for
// an empty text, or the domain report for a text the address check accepts
// that does not begin with "http" (with case). The text is used as typed.
InformationResult RunInformationCommand(const std::string &text, StyledTextSink &sink,
                                        const HostInformationSource &host, const RipeLookup &ripe);

} // namespace umb
