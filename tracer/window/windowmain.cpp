// The routelark window module: loaded by the program when it runs without
// arguments.

#include "ttraceform.h"
#include "windowmodule.h"
#include "windowprogram.h"

#include <QApplication>

extern "C" int umbWindowMain(int argc, char **argv)
{
    return umb::runWindowProgram(argc, argv, {QStringLiteral("Routelark"), QStringLiteral("routelark"),
                                              umb::skin::Glyph::Start},
                                 [](QApplication &app) {
                                     umb::TTraceForm form;
                                     form.show();
                                     return app.exec();
                                 });
}
