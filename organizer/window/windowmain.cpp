// The pagewarden window module: loaded by the program when it opens its
// window (no arguments, or an address to open).

#include "browserglyphs.h"
#include "tpagewarden.h"
#include "webview.h"
#include "windowmodule.h"

#include <QApplication>
#include <QIcon>

extern "C" int umbWindowMain(int argc, char **argv)
{
    // The frame is a shaped window placed by the program: X11 does both,
    // Wayland neither, so prefer X11 (XWayland) unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    umb::prepareWebEngine();
    QApplication app(argc, argv);
    // The application title the browser's own state is kept under.
    QApplication::setApplicationName(QStringLiteral("Linkmoor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Pagewarden"));
    QApplication::setDesktopFileName(QStringLiteral("pagewarden"));
    QApplication::setWindowIcon(QIcon::fromTheme(
        QStringLiteral("pagewarden"),
        QIcon(umb::browserFace(umb::BrowserGlyph::Go, QSize(64, 64), umb::skin::ButtonState::Hot))));
    // The program ends with its main window, even while windows opened for
    // pages are still up.
    QApplication::setQuitOnLastWindowClosed(false);

    const QString address = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    int code = 0;
    {
        umb::TPagewarden Pagewarden(umb::PagewardenPaths::standard(), address);
        if (Pagewarden.creationFailed())
            return 1;
        QObject::connect(&Pagewarden, &umb::TPagewarden::closed, &app, &QApplication::quit, Qt::QueuedConnection);
        Pagewarden.show();
        code = app.exec();
        // The windows opened for pages go first; the main window writes the
        // settings as it goes, and the engine's profile outlives them all.
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *w : windows) {
            if (w != &Pagewarden && qobject_cast<umb::TPagewarden *>(w))
                delete w;
        }
    }
    return code;
}
