// The pagewarden window module: loaded by the program when it opens its
// window (no arguments, or an address to open).

#include "tpagewarden.h"
#include "webview.h"
#include "windowmodule.h"
#include "windowprogram.h"

#include <QApplication>

extern "C" int umbWindowMain(int argc, char **argv)
{
    const umb::WindowProgram program{QStringLiteral("Pagewarden"), QStringLiteral("pagewarden"),
                                     umb::skin::Glyph::Network, &umb::prepareWebEngine};
    const QString address = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    return umb::runWindowProgram(argc, argv, program, [&address](QApplication &app) {
        // The program ends with its main window, even while windows opened
        // for pages are still up.
        QApplication::setQuitOnLastWindowClosed(false);
        umb::TPagewarden Pagewarden(umb::PagewardenPaths::standard(), address);
        if (Pagewarden.creationFailed())
            return 1;
        QObject::connect(&Pagewarden, &umb::TPagewarden::closed, &app, &QApplication::quit, Qt::QueuedConnection);
        Pagewarden.show();
        const int code = app.exec();
        // The windows opened for pages go first; the main window writes the
        // settings as it goes, and the engine's profile outlives them all.
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *w : windows) {
            if (w != &Pagewarden && qobject_cast<umb::TPagewarden *>(w))
                delete w;
        }
        return code;
    });
}
