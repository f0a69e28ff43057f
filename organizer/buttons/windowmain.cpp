// The umbbuttons window module: loaded by the program when it runs without
// arguments.

#include "skinart.h"
#include "tbuttonseditor.h"

#include <QApplication>
#include <QIcon>

extern "C" int umbWindowMain(int argc, char **argv)
{
    // The frame is a shaped window placed by the program: X11 does both,
    // Wayland neither, so prefer X11 (XWayland) unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Buttons Editor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Buttons Editor"));
    QApplication::setDesktopFileName(QStringLiteral("umbbuttons"));
    QApplication::setWindowIcon(QIcon::fromTheme(
        QStringLiteral("umbbuttons"),
        QIcon(umb::skin::buttonFace(umb::skin::Glyph::Plus, QSize(64, 64), umb::skin::ButtonState::Hot))));
    umb::TButtonsEditor editor;
    editor.show();
    return app.exec();
}
