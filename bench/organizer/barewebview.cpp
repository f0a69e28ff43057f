// The peer of pagewarden's start benchmark: a program that does nothing but
// show a QWebEngineView of the same size on the address it is given, with
// the engine set up as the suite sets it up (shared GL contexts, no sandbox
// as root).

#include <QApplication>
#include <QUrl>
#include <QWebEngineView>

#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    QWebEngineView view;
    view.resize(800, 500);
    view.setUrl(QUrl::fromUserInput(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("about:blank")));
    view.show();
    return app.exec();
}
