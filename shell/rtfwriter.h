#pragma once

#include "styleddocument.h"

#include <string>

namespace umb {

// The document as an RTF file that word processors open with its fonts,
// colours, bold, italic, underline and alignment.
std::string toRtf(const StyledDocument &document);

// Writes toRtf(document) to path, replacing an existing file only once the
// new one is complete. On failure returns false and sets error to the
// system's message text.
bool saveRtf(const StyledDocument &document, const std::string &path, std::string *error);

} // namespace umb
