#pragma once

#include "styledtextsink.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace umb {

// The RIPE database lookup: asks the database's search service about one
// address and writes the attributes of the first two objects found.
// GUI-free: the route tracer and the web organizer both use it.
class RipeLookup {
public:
    // The search service without its query.
    static constexpr const char *DefaultServiceUrl = "https://rest.db.ripe.net/search";

    explicit RipeLookup(std::string serviceUrl = DefaultServiceUrl);

    const std::string &serviceUrl() const { return m_serviceUrl; }
    std::chrono::milliseconds connectTimeout{10000};
    std::chrono::milliseconds totalTimeout{30000};
    std::size_t maxResponse = std::size_t(8) << 20;

    // The request for address: the service, "?source=ripe&query-string="
    // and the address, percent-encoded.
    std::string queryUrl(std::string_view address) const;

    // Appends the RIPE information of address to sink. Never throws: any
    // failure ends in the line " Error ..." after the lines already written.
    // Returns false when it did.
    bool LookupRipeInfo(std::string_view address, StyledTextSink &sink) const;

    // The part of LookupRipeInfo after the transfer: the lines of the
    // service's XML reply body, or " Error ..." when it holds no two objects.
    static bool writeReply(std::string_view body, StyledTextSink &sink);

    // IP Information over a list of addresses: per address a numbered
    // header, an empty line, its RIPE information and two empty lines.
    // Returns how many lookups ended without an error.
    int writeIpInformation(const std::vector<std::string> &addresses, StyledTextSink &sink) const;

private:
    bool fetch(const std::string &url, std::string *body) const;

    std::string m_serviceUrl;
};

// Colours of the lookup's lines.
inline constexpr Rgb RipeHeaderColor{128, 128, 64};
inline constexpr Rgb RipeFirstObjectColor{106, 106, 53};
inline constexpr Rgb RipeSecondObjectColor{64, 128, 128};

} // namespace umb
