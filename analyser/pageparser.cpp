/*
 * Runs one page analysis and reports each stage through ParserEvents. Parse downloads the page
 * with PageDownload, while parseLoaded takes a page already in memory. Both report the same named
 * steps and then share loadSteps, which decodes the body to UTF-8, bounds its nesting and
 * attributes, builds a gumbo tree in an arena, walks its elements and emits the document
 * information. State goes to psBusy at the start, psStopped when the cancel flag ends the work,
 * and psReady when the analysis completes or the page cannot be loaded or parsed.
 */
#include "pageparser.h"

#include "documentinformation.h"
#include "elementwalker.h"
#include "gumboarena.h"
#include "markupbounds.h"
#include "pagedecoder.h"

#include <gumbo.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace umb {

namespace {

using Clock = std::chrono::steady_clock;

struct Steps {
    ParserEvents &events;
    const std::string &url;

    // A step with empty error text is reported as progress with code 0 and the success text
    // appended. Otherwise the failure prefix and the error go to OnParseError with the given code,
    // and false is returned so the caller can stop.
    bool step(const char *progress, const char *failure, const std::string &error, std::int32_t code = 1)
    {
        if (error.empty()) {
            events.OnParseDocument(0, progress + PageDownload::successText());
            return true;
        }
        events.OnParseError(code, url, failure + error);
        return false;
    }
};

std::string mebibytes(size_t bytes)
{
    // Whole mebibytes, rounded down: 16u << 20 gives "16 MiB", and 1.5 MiB gives "1 MiB".
    return std::to_string(bytes >> 20) + " MiB";
}

// What all element blocks of a report may hold together: a multiple of the
// page, so the report stays in proportion to it (an ordinary page's blocks
// hold a few times the page: each element's markup is also in its parents').
size_t markupBudget(size_t pageBytes)
{
    // Example: a 1 MiB page may fill 16 MiB plus the fixed 16 MiB, 32 MiB in all; an empty page
    // still gets 16 MiB.
    return 16 * pageBytes + (16u << 20);
}

bool cancelled(const std::atomic<bool> *cancel)
{
    return cancel && cancel->load();
}

} // namespace

PageParser::PageParser(ParserLimits limits)
    : m_limits(std::move(limits))
{
}

std::string PageParser::elapsedText(std::int64_t milliseconds)
{
    if (milliseconds < 0)
        milliseconds = 0;
    // Example: 3723004 ms gives 3723 s, so hours 1, minutes 2, seconds 3 and "01 hour : 02 min :
    // 03 sec : 004 msec". Hours are taken modulo 24, so a run of a day or more wraps.
    const std::int64_t ms = milliseconds % 1000;
    const std::int64_t totalSeconds = milliseconds / 1000;
    const std::int64_t seconds = totalSeconds % 60;
    const std::int64_t minutes = totalSeconds / 60 % 60;
    const std::int64_t hours = totalSeconds / 3600 % 24;
    char buf[64];
    if (totalSeconds >= 3600)
        std::snprintf(buf, sizeof buf, "%02lld hour : %02lld min : %02lld sec : %03lld msec",
                      static_cast<long long>(hours), static_cast<long long>(minutes),
                      static_cast<long long>(seconds), static_cast<long long>(ms));
    else if (totalSeconds >= 60)
        std::snprintf(buf, sizeof buf, "%02lld min : %02lld sec : %03lld msec", static_cast<long long>(minutes),
                      static_cast<long long>(seconds), static_cast<long long>(ms));
    else
        std::snprintf(buf, sizeof buf, "%02lld sec : %03lld msec", static_cast<long long>(seconds),
                      static_cast<long long>(ms));
    return buf;
}

bool PageParser::Parse(const std::string &url, ParserEvents &events, const std::atomic<bool> *cancel)
{
    const auto start = Clock::now();
    events.OnStateChange(TParserState::psBusy);
    events.OnStartParsing(url);
    Steps s{events, url};
    PageDownload download(m_limits.download, cancel);
    // The first three steps run in order, and through || the first failure stops the rest; step
    // has already reported that failure.
    if (!s.step("Getting CoCreateInstance: ", "Error while CoCreateInstance: ", download.create())
        || !s.step("Getting Set Client Site: ", "Error while getting Set Client Site: ",
                   download.setOptions(m_limits.userAgent))
        || !s.step("Getting Ambient Property Change: ", "Error while getting AmbientPropertyChang: ",
                   download.setAddress(url))) {
        events.OnStateChange(TParserState::psReady);
        return false;
    }
    const std::string transferError = download.perform();
    const bool incomplete = !transferError.empty();
    // A transfer error is reported but does not stop the analysis by itself; the checks below
    // decide.
    s.step("Getting IConnectionPointContainer: ", "Error while getting IConnectionPointContainer: ", transferError);
    // Checked after perform, which itself aborts through the same flag.
    if (cancelled(cancel)) {
        events.OnStateChange(TParserState::psStopped);
        return false;
    }
    // Without a response there is nothing to analyse; a body cut short by a
    // stalled server is analysed as far as it came.
    if (download.status() == 0 || (incomplete && download.body().empty())) {
        events.OnStateChange(TParserState::psReady);
        return false;
    }
    const long status = download.status();
    // A status of 400 or more is reported as an error carrying the status as its code, yet the
    // response body is still analysed.
    s.step("Getting ConnectionPoint.Advise ", "Error while getting ConnectionPoint.Advise: ",
           status >= 400 ? "The server answered " + download.statusLine() : std::string(),
           static_cast<std::int32_t>(status));

    LoadedPage page;
    page.url = download.finalUrl();
    page.contentType = download.header("Content-Type");
    events.OnQueryInfo(page.contentType, download.header("Content-Encoding"), download.header("Content-Disposition"));
    page.lastModified = download.header("Last-Modified");
    page.contentLanguage = download.header("Content-Language");
    page.cookies = download.cookies();
    page.certificateSubject = download.certificateSubject();
    // The body leaves the download by move, so it is not held twice.
    page.body = std::move(download.body());

    std::string arrival;
    // Either fact is reported as a failed step, but the page is analysed as far as it arrived.
    if (download.truncated())
        arrival = "The page is larger than " + mebibytes(m_limits.download.maxBytes) + "; only its first "
            + mebibytes(m_limits.download.maxBytes) + " are analysed";
    else if (incomplete)
        arrival = "The page arrived incomplete (" + std::to_string(page.body.size()) + " bytes): " + transferError;
    s.step("CreateURLMonikerEx: ", "Error while CreateURLMonikerEx: ", arrival);

    // The time spent so far is handed on, so the final process time covers the download too.
    const auto elapsedBefore = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    return loadSteps(page, events, cancel, elapsedBefore);
}

bool PageParser::parseLoaded(LoadedPage page, ParserEvents &events, const std::atomic<bool> *cancel)
{
    events.OnStateChange(TParserState::psBusy);
    events.OnStartParsing(page.url);
    Steps s{events, page.url};
    // A page already in memory reports the download steps as passed, keeping the same sequence of
    // events as Parse; the failure prefixes are never used because the error is always empty.
    s.step("Getting CoCreateInstance: ", "", {});
    s.step("Getting Set Client Site: ", "", {});
    s.step("Getting Ambient Property Change: ", "", {});
    s.step("Getting IConnectionPointContainer: ", "", {});
    s.step("Getting ConnectionPoint.Advise ", "", {});
    events.OnQueryInfo(page.contentType, {}, {});
    s.step("CreateURLMonikerEx: ", "", {});
    // Zero: the clock starts with the analysis.
    return loadSteps(page, events, cancel, 0);
}

bool PageParser::loadSteps(LoadedPage &page, ParserEvents &events, const std::atomic<bool> *cancel,
                           std::int64_t startMs)
{
    // The start is moved back by startMs so one clock measures the whole run.
    const auto start = Clock::now() - std::chrono::milliseconds(startMs);
    Steps s{events, page.url};

    // The Content-Type's charset parameter, if any, is the HTTP label that decodePage weighs after
    // a byte order mark.
    DecodedPage decoded = decodePage(page.body, charsetParameter(page.contentType));
    page.body = std::string(); // the bytes are no longer needed
    s.step("CreateAsyncBindCtx: ", "Error while CreateAsyncBindCtx: ",
           decoded.replaced > 0 ? std::to_string(decoded.replaced) + " byte sequences not valid in " + decoded.charset
                   + " were replaced by U+FFFD"
                               : std::string());

    // Must run before gumbo: it cuts the text and drops attributes in place, and the bounded text
    // is what gets parsed.
    const MarkupBounds::Outcome bounds = MarkupBounds::bound(decoded.utf8, m_limits.maxDepth, m_limits.maxAttributes);
    std::string bound;
    if (bounds.cut != std::string::npos)
        bound = "Elements are nested deeper than " + std::to_string(m_limits.maxDepth)
            + " levels; the page is analysed up to character " + std::to_string(bounds.cut);
    // Both findings share one message joined by "; ", e.g. "... up to character 9000; 1 tag has
    // more than 256 attributes; those after the 256th are left out".
    if (bounds.trimmedTags > 0)
        bound += (bound.empty() ? "" : "; ") + std::to_string(bounds.trimmedTags)
            + (bounds.trimmedTags == 1 ? " tag has" : " tags have") + " more than "
            + std::to_string(m_limits.maxAttributes) + " attributes; those after the "
            + std::to_string(m_limits.maxAttributes) + "th are left out";
    s.step("Loading as IpersistMoniker ", "Error while loading as IpersistMoniker: ", bound);

    const size_t pageBytes = decoded.utf8.size();
    GumboArena arena;
    GumboOptions options = arena.options();
    options.max_errors = 0; // parse errors are not reported; recording them costs time and memory
    // The tree lives in the arena and goes with it: no gumbo_destroy_output.
    const GumboOutput *output = gumbo_parse_with_options(&options, decoded.utf8.data(), decoded.utf8.size());
    // A null tree ends the analysis as a failed step.
    if (!s.step("Loading from moniker: ", "Error while loading from moniker: ",
                output ? std::string() : "The document tree could not be built")) {
        events.OnStateChange(TParserState::psReady);
        return false;
    }
    if (cancelled(cancel)) {
        events.OnStateChange(TParserState::psStopped);
        return false;
    }

    // The budget comes from the size of the decoded, bounded text.
    ElementWalker walker(*output, page.url, markupBudget(pageBytes));
    // A page with MinimumElements or fewer elements is reported with code 2 as a bad document or
    // address, e.g. "The document holds 1 element.", and nothing is walked.
    if (walker.elementCount() <= MinimumElements) {
        events.OnParseError(2, page.url,
                            "Bad document or bad address. The document holds " + std::to_string(walker.elementCount())
                                + (walker.elementCount() == 1 ? " element." : " elements."));
        return false;
    }
    // A false result from the walk is treated as a stop.
    if (!walker.walk(events, cancel)) {
        events.OnStateChange(TParserState::psStopped);
        return false;
    }

    DocumentFacts facts;
    facts.title = walker.title();
    facts.url = page.url;
    facts.lastModified = page.lastModified;
    facts.cookies = page.cookies;
    facts.charset = decoded.charset;
    // The HTTP Content-Language header takes precedence over the one a <meta> gives.
    facts.contentLanguage = page.contentLanguage.empty() ? walker.metaContentLanguage() : page.contentLanguage;
    facts.rootLang = walker.rootLang();
    facts.certificateSubject = page.certificateSubject;
    facts.now = std::time(nullptr);
    for (const std::string &item : documentInformation(facts))
        events.OnDocInfo(item);

    // Completion is signalled before the timing line and the final psReady.
    events.OnParseComplete();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    events.OnParseDocument(0, "Done. Process Time: " + elapsedText(ms));
    events.OnStateChange(TParserState::psReady);
    return true;
}

} // namespace umb
