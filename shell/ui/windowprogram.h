#pragma once

#include "skinart.h"

#include <QString>

#include <functional>

class QApplication;

namespace umb {

// What the desktop needs to know of a program's window.
struct WindowProgram {
    QString name;         // "Routelark": application and display name
    QString desktopName;  // "routelark": the .desktop file and the themed icon
    skin::Glyph glyph;    // the icon when the theme has none
    // Runs before the application object exists (the web engine's settings).
    std::function<void()> beforeApplication = {};
};

// The start of every window module: prefers X11, creates the application
// with the program's names and icon, and returns what run returns. run
// shows the main window and runs app.exec().
int runWindowProgram(int argc, char **argv, const WindowProgram &program,
                     const std::function<int(QApplication &app)> &run);

} // namespace umb
