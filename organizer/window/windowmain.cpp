// The pagewarden window module: loaded by the program when it opens its
// window (no arguments, or an address to open).

#include "tpagewarden.h"
#include "webview.h"
#include "windowmodule.h"
#include "windowprogram.h"

#include <QApplication>
#include <QFileInfo>
#include <QUrl>

extern "C" int umbWindowMain(int argc, char **argv)
{
    const umb::WindowProgram program{QStringLiteral("Pagewarden"), QStringLiteral("pagewarden"),
                                     umb::skin::Glyph::Network, &umb::prepareWebEngine};
    // An existing file named on the command line (a file manager's "open
    // with", "pagewarden page.html") is that file, not a web host.
    QString address = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (const QFileInfo file(address); !address.isEmpty() && file.exists())
        address = QUrl::fromLocalFile(file.absoluteFilePath()).toString();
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
