#pragma once

#include "pagedownload.h"
#include "parserevents.h"

#include <atomic>
#include <string>

namespace umb {

struct ParserLimits {
    DownloadLimits download;
    size_t maxDepth = 512;
    // Gumbo compares each attribute of a tag with all before it.
    size_t maxAttributes = 256;
    std::string userAgent = "Umbrane";
};

// What was loaded, for a parse of bytes already at hand.
struct LoadedPage {
    std::string url;
    std::string body;
    std::string contentType;
    std::string lastModified;
    std::string contentLanguage;
    std::vector<std::string> cookies;
    std::string certificateSubject;
};

// Our HTML parser component: loads a page with libcurl, decodes it to
// UTF-8, bounds its nesting, builds the tree with gumbo and reports it
// through ParserEvents in the component's order (see parserevents.h).
//
// The component's nine progress steps stand for our own real steps:
//   "Getting CoCreateInstance: "            create the transfer
//   "Getting Set Client Site: "             set its options
//   "Getting Ambient Property Change: "     check the address
//   "Getting IConnectionPointContainer: "   connect, request, receive
//   "Getting ConnectionPoint.Advise "       the response status (an error
//                                           status is reported; its page is
//                                           still analysed, as a browser shows it)
//   "CreateURLMonikerEx: "                  the page arrived whole (a page
//                                           over the size limit is cut)
//   "CreateAsyncBindCtx: "                  decode to UTF-8
//   "Loading as IpersistMoniker "           bound the nesting depth
//   "Loading from moniker: "                build the tree
// A step that succeeds reports "The operation was successful"; one that
// fails reports its error as "Error while ...: " + the error text. A load
// that brought no page ends the parse after its error.
class PageParser {
public:
    explicit PageParser(ParserLimits limits = {});

    // Loads and walks the page; returns when done, failed or cancelled:
    // true when the document was walked to its end.
    bool Parse(const std::string &url, ParserEvents &events, const std::atomic<bool> *cancel = nullptr);

    // The load steps and the walk over a page already loaded.
    bool parseLoaded(LoadedPage page, ParserEvents &events, const std::atomic<bool> *cancel = nullptr);

    // "Bad document or bad address." is reported for this many elements or fewer.
    static constexpr size_t MinimumElements = 4;

    // The elapsed time as the final message gives it: "SS sec : MMM msec",
    // with "MM min : " and "HH hour : " in front from one minute and one hour.
    static std::string elapsedText(std::int64_t milliseconds);

private:
    bool loadSteps(LoadedPage &page, ParserEvents &events, const std::atomic<bool> *cancel,
                   std::int64_t startMs);

    ParserLimits m_limits;
};

} // namespace umb
