// The tagsifter window module: loaded by the program when it runs without
// arguments.

#include "skinart.h"
#include "tumbparser.h"
#include "webpreview.h"
#include "windowmodule.h"

#include <QApplication>
#include <QIcon>
#include <QPointer>

extern "C" int umbWindowMain(int argc, char **argv)
{
    // The frame is a shaped window placed by the program: X11 does both,
    // Wayland neither, so prefer X11 (XWayland) unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    umb::prepareWebEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tagsifter"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tagsifter"));
    QApplication::setDesktopFileName(QStringLiteral("tagsifter"));
    QApplication::setWindowIcon(QIcon::fromTheme(
        QStringLiteral("tagsifter"),
        QIcon(umb::skin::buttonFace(umb::skin::Glyph::Page, QSize(64, 64), umb::skin::ButtonState::Hot))));
    // The program ends with its main window, even while windows opened for
    // the preview browser are still up.
    QApplication::setQuitOnLastWindowClosed(false);
    int code = 0;
    {
        umb::TUmbParser UmbParser;
        QObject::connect(&UmbParser, &umb::TUmbParser::closed, &app, &QApplication::quit, Qt::QueuedConnection);
        UmbParser.show();
        code = app.exec();
        // The other windows and their browsers go before the main window and
        // the application (the web engine's profile must outlive its pages).
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *w : windows) {
            if (w != &UmbParser && qobject_cast<umb::TUmbParser *>(w))
                delete w;
        }
    }
    return code;
}
