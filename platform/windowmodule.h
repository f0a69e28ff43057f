#pragma once

#include <string>

namespace umb {

// Folder of the running program file, with a trailing '/'.
std::string programFolder();

// Opens the program's window. The window code lives in a module
// (lib<program>-window.so) beside the program or in ../lib/umbrane, so that
// a headless run never loads Qt Widgets. Each module exports
//   extern "C" int umbWindowMain(int argc, char **argv);
// Returns its exit code, or 127 with a message on stderr when the module
// cannot be loaded.
int runWindowModule(const std::string &program, int argc, char **argv);

} // namespace umb

// The entry point every window module defines.
extern "C" int umbWindowMain(int argc, char **argv);
