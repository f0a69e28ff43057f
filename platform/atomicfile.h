#pragma once

#include <string>
#include <string_view>

namespace umb {

// Writes content to path so that a reader (or a crash) never sees half a
// file: a temporary file in the same folder, synced, then renamed over the
// target. A link is kept and the file it points to replaced; a replaced file
// keeps its permissions. A device, pipe or socket is written into, never
// replaced. On failure the target is untouched and error (when given) holds
// the system's message.
bool writeFileAtomically(const std::string &path, std::string_view content, std::string *error = nullptr);

} // namespace umb
