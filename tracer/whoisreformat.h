#pragma once

#include <string>
#include <string_view>

namespace umb {

// Replaces every occurrence of find in text, ignoring ASCII case; the search
// goes on after the inserted replacement, so a replacement that holds find
// is not replaced again. Returns the number of replacements.
int replaceAllText(std::string &text, std::string_view find, std::string_view replacement);

// The whois reply as the trace log shows it: NOTICE:, TERMS OF USE:, (1)
// and (2) set apart on lines of their own.
std::string reformatWhoisReply(std::string reply);

// The replacements in the order they are applied.
struct WhoisReplacement {
    const char *find;
    const char *replacement;
};
inline constexpr WhoisReplacement WhoisReplacements[] = {
    {"NOTICE:", "\r\nNOTICE:\r\n\r\n"},
    {"TERMS OF USE:", "\r\nTERMS OF USE:\r\n\r\n"},
    {"(1)", "\r\n\r\n(1) "},
    {"(2)", "\r\n\r\n(2) "},
};

} // namespace umb
