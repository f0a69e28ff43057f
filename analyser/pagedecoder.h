#pragma once

#include <string>
#include <string_view>

namespace umb {

// Turns a page's bytes into UTF-8 before parsing. The encoding is taken, in
// this order, from a byte order mark, the HTTP Content-Type charset, a
// <meta charset> or <meta http-equiv="Content-Type"> in the first 1024
// bytes; without any, bytes that are valid UTF-8 are UTF-8 and others
// windows-1252 (the browsers' fallback, also given for "iso-8859-1" and
// "us-ascii"). Bytes the encoding does not allow become U+FFFD.
struct DecodedPage {
    std::string utf8;
    std::string charset; // canonical name: "UTF-8", "windows-1252", "ISO-8859-2", ...
    int replaced = 0; // bytes or sequences turned into U+FFFD
};

DecodedPage decodePage(std::string_view bytes, std::string_view httpCharset);

// The charset parameter of a Content-Type value, unquoted; empty when none.
std::string charsetParameter(std::string_view contentType);
// The charset a <meta> names within the first 1024 bytes; empty when none.
std::string prescanMetaCharset(std::string_view bytes);
// The canonical name for a charset label; empty for a label not supported.
std::string canonicalCharset(std::string_view label);
// Valid UTF-8 with every invalid sequence replaced by U+FFFD.
std::string validUtf8(std::string_view bytes, int *replaced = nullptr);

} // namespace umb
