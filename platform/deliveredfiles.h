#pragma once

#include <string>
#include <string_view>

namespace umb {

// The folder of the default files delivered with a program (settings
// templates, catalogues, start page): share/umbrane/<program>/ beside the
// program's bin/ folder, so the build tree (build/bin, build/share) and an
// installed prefix find them alike, whatever the current folder. Ends with
// '/'; the folder may not exist when nothing was delivered.
std::string deliveredFolder(std::string_view program);

} // namespace umb
