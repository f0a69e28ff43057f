#pragma once

#include <string>

namespace umb {

// The analyser's settings file UmbParser.ini, section "Position".
struct WindowPosition {
    int Left = 0;
    int Top = 0;
    int Height = 500;
    int Width = 800;
    friend bool operator==(const WindowPosition &, const WindowPosition &) = default;
};

// <suite>/Config/UmbParser.ini
std::string parserSettingsFile();

// A missing file or key gives its default.
WindowPosition readWindowPosition(const std::string &file);
// Writes Left, Width, Top and Height (other sections and keys are kept).
bool writeWindowPosition(const std::string &file, const WindowPosition &position, std::string *error);

} // namespace umb
