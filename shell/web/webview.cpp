/*
 * Prepares the web engine for the whole process and builds the shared browser view. The view's
 * page gets its profile, user agent and canvas colour before anything loads.
 */
#include "webview.h"

#include <QCoreApplication>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include <unistd.h>

namespace umb {

void prepareWebEngine()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // A non-empty QTWEBENGINE_DISABLE_SANDBOX already in the environment is kept. Only root with
    // no value set gets 1.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

WebView::WebView(QWebEngineProfile *profile, QWidget *parent)
    : QWebEngineView(parent)
{
    auto *page = new QWebEnginePage(profile ? profile : QWebEngineProfile::defaultProfile(), this);
    // The user agent is set on the profile, so it applies to every page using that profile,
    // including the default profile when none is given.
    page->profile()->setHttpUserAgent(QString::fromLatin1(UserAgent));
    page->setBackgroundColor(canvasColor());
    setPage(page);
    setAcceptDrops(false);
}

WebView::~WebView() = default;

} // namespace umb
