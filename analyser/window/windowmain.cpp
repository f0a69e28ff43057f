// The tagsifter window module: loaded by the program when it runs without
// arguments.

#include "tumbparser.h"
#include "webpreview.h"
#include "windowmodule.h"
#include "windowprogram.h"

#include <QApplication>

extern "C" int umbWindowMain(int argc, char **argv)
{
    const umb::WindowProgram program{QStringLiteral("Tagsifter"), QStringLiteral("tagsifter"),
                                     umb::skin::Glyph::Page, &umb::prepareWebEngine};
    return umb::runWindowProgram(argc, argv, program, [](QApplication &app) {
        // The program ends with its main window, even while windows opened
        // for the preview browser are still up.
        QApplication::setQuitOnLastWindowClosed(false);
        umb::TUmbParser UmbParser;
        QObject::connect(&UmbParser, &umb::TUmbParser::closed, &app, &QApplication::quit, Qt::QueuedConnection);
        UmbParser.show();
        const int code = app.exec();
        // The other windows and their browsers go before the main window and
        // the application (the web engine's profile must outlive its pages).
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *w : windows) {
            if (w != &UmbParser && qobject_cast<umb::TUmbParser *>(w))
                delete w;
        }
        return code;
    });
}
