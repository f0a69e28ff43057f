#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace umb {

// Standard base64 (RFC 4648, '+' and '/', '=' padding), as data packets keep
// their blob fields. Encoding writes one line without breaks.
std::string base64Encode(std::string_view bytes);

// Decodes base64 text; whitespace (line breaks of other writers) is skipped.
// Returns nullopt for any other character outside the alphabet, for padding
// in the middle, and for a length that no encoder produces.
std::optional<std::string> base64Decode(std::string_view text);

} // namespace umb
