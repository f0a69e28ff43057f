// The routelark window module: loaded by the program when it runs without
// arguments.

#include "skinart.h"
#include "ttraceform.h"
#include "windowmodule.h"

#include <QApplication>
#include <QIcon>

extern "C" int umbWindowMain(int argc, char **argv)
{
    // The frame is a shaped window placed by the program: X11 does both,
    // Wayland neither, so prefer X11 (XWayland) unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Routelark"));
    QApplication::setApplicationDisplayName(QStringLiteral("Routelark"));
    QApplication::setDesktopFileName(QStringLiteral("routelark"));
    QApplication::setWindowIcon(QIcon::fromTheme(
        QStringLiteral("routelark"),
        QIcon(umb::skin::buttonFace(umb::skin::Glyph::Start, QSize(64, 64), umb::skin::ButtonState::Hot))));
    umb::TTraceForm form;
    form.show();
    return app.exec();
}
