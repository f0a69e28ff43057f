// The window half of flowmere, loaded by the program when it has no arguments.

#include "tnetcontrolform.h"
#include "windowmodule.h"
#include "windowprogram.h"

#include <QApplication>

extern "C" int umbWindowMain(int argc, char **argv)
{
    return umb::runWindowProgram(argc, argv, {QStringLiteral("Flowmere"), QStringLiteral("flowmere"),
                                              umb::skin::Glyph::Monitor},
                                 [](QApplication &app) {
                                     umb::TNetControlForm NetControlForm;
                                     NetControlForm.show();
                                     return app.exec();
                                 });
}
