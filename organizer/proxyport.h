#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace umb {

// The proxy port as typed: a whole number from 1 to 65535, blanks around it
// allowed. Anything else gives nothing and the message to show.
std::optional<int> parseProxyPort(std::string_view text, std::string *message);

} // namespace umb
