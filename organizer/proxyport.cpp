/*
 * Reads the typed proxy port, turning blank-padded digits into a number from 1 to 65535. Otherwise
 * it fills the message with a warning that quotes the text exactly as typed.
 */
#include "proxyport.h"

namespace umb {

std::optional<int> parseProxyPort(std::string_view text, std::string *message)
{
    std::string_view t = text;
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
        t.remove_suffix(1);
    long value = 0;
    // Allowing at most five digits keeps value small before the range test. For example, "70000"
    // passes here but fails the bound, while "0080" gives 80.
    bool ok = !t.empty() && t.size() <= 5;
    for (char c : t) {
        if (c < '0' || c > '9') {
            ok = false;
            break;
        }
        value = value * 10 + (c - '0');
    }
    if (ok && value >= 1 && value <= 65535)
        return int(value);
    if (message)
        *message = "'" + std::string(text) +
                   "' is not a valid proxy port. Type a whole number from 1 to 65535; "
                   "the proxy settings were not changed.";
    return std::nullopt;
}

} // namespace umb
