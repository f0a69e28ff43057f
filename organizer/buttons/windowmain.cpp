// The umbbuttons window module: loaded by the program when it runs without
// arguments.

#include "tbuttonseditor.h"
#include "windowmodule.h"
#include "windowprogram.h"

#include <QApplication>

extern "C" int umbWindowMain(int argc, char **argv)
{
    return umb::runWindowProgram(argc, argv, {QStringLiteral("Buttons Editor"), QStringLiteral("umbbuttons"),
                                              umb::skin::Glyph::Plus},
                                 [](QApplication &app) {
                                     umb::TButtonsEditor editor;
                                     editor.show();
                                     return app.exec();
                                 });
}
