#include "windowprogram.h"

#include <QApplication>
#include <QIcon>

namespace umb {

int runWindowProgram(int argc, char **argv, const WindowProgram &program,
                     const std::function<int(QApplication &app)> &run)
{
    // The frame is a shaped window placed by the program: X11 does both,
    // Wayland neither, so prefer X11 (XWayland) unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    if (program.beforeApplication)
        program.beforeApplication();
    QApplication app(argc, argv);
    QApplication::setApplicationName(program.name);
    QApplication::setApplicationDisplayName(program.name);
    QApplication::setDesktopFileName(program.desktopName);
    QApplication::setWindowIcon(QIcon::fromTheme(
        program.desktopName, QIcon(skin::buttonFace(program.glyph, QSize(64, 64), skin::ButtonState::Hot))));
    return run(app);
}

} // namespace umb
