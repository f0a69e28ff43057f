// The window half of flowmere, loaded by the program when it has no arguments.

#include "tnetcontrolform.h"
#include "windowmodule.h"

#include <QApplication>

extern "C" int umbWindowMain(int argc, char **argv)
{
    // Window masks need X11; under Wayland the xcb platform runs through XWayland.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Flowmere"));
    QApplication::setApplicationDisplayName(QStringLiteral("Flowmere"));
    umb::TNetControlForm NetControlForm;
    NetControlForm.show();
    return app.exec();
}
