#pragma once

#include <string>

namespace umb {

// The folder of the files delivered with the suite (default settings, link
// catalogues, start page): share/umbrane/ beside the program's bin/ folder,
// which is the same layout in the build tree and after `cmake --install`.
// Found from the running program file, never from the current folder, so a
// program started from a menu finds it too. Ends with '/'.
std::string deliveredFolder();

// A program of the suite named by its file name alone lives beside the
// running program; a path is kept as it is.
std::string suiteProgramPath(const std::string &nameOrPath);

} // namespace umb
