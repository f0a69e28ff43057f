// A page as the analyser gets it from a server: decoded, bounded, parsed by
// gumbo, walked, written by every element writer into the styled report,
// and the report written as RTF.
#include "elementreportwriter.h"
#include "pageparser.h"
#include "rtfwriter.h"
#include "styleddocument.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Every '{' of the RTF text has its '}' (escaped braces aside): a broken
// group would make a word processor drop the rest of the report.
bool balancedGroups(const std::string &rtf)
{
    long depth = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        if (rtf[i] == '{')
            ++depth;
        else if (rtf[i] == '}' && --depth < 0)
            return false;
    }
    return depth == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static umb::FilterList filters;
    filters.setAll(true);
    umb::StyledDocument report;
    umb::ElementReportWriter writer(report, filters);
    umb::LoadedPage page;
    page.url = "http://fuzz.example/dir/page.html";
    // The first byte picks whether the server named a charset, so the
    // decoder's sniffing of meta tags and byte order marks is reached too.
    page.contentType = size > 0 && data[0] % 2 ? "text/html; charset=windows-1252" : "text/html";
    page.body.assign(reinterpret_cast<const char *>(data), size);
    umb::PageParser().parseLoaded(std::move(page), writer);
    if (!balancedGroups(umb::toRtf(report)))
        std::abort();
    return 0;
}
