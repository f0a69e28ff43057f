/*
 * Adapts the web view to the preview browser interface: navigation calls go straight to the view,
 * and the view's address and load signals become the back and forward command states the window
 * listens for. Pages that ask for a new window open in a preview that the handler supplies.
 */
#include "webpreview.h"

#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>

namespace umb {

namespace {

QUrl addressUrl(const QString &address)
{
    // Typed text: "example.org" means a web address, not a relative file.
    return QUrl::fromUserInput(address.trimmed());
}

} // namespace

WebPreview::WebPreview(QWidget *parent)
    : PreviewBrowser(parent)
    , m_view(new WebView(nullptr, this))
{
    setObjectName(QStringLiteral("WB"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    // A new address and a finished load both re-emit the history states, so the back and forward
    // commands also follow navigation made inside the page.
    connect(m_view, &QWebEngineView::urlChanged, this, &WebPreview::reportCommandStates);
    connect(m_view, &QWebEngineView::loadFinished, this, [this](bool ok) {
        reportCommandStates();
        Q_EMIT loadFinished(ok);
    });
    connect(m_view->page(), &QWebEnginePage::newWindowRequested, this, &WebPreview::newWindowRequested);
}

WebPreview::~WebPreview() = default;

void WebPreview::reportCommandStates()
{
    QWebEngineHistory *history = m_view->history();
    Q_EMIT commandStateChange(NavigateForward, history->canGoForward());
    Q_EMIT commandStateChange(NavigateBack, history->canGoBack());
}

void WebPreview::newWindowRequested(QWebEngineNewWindowRequest &request)
{
    // Without a handler, or when it yields something other than a WebPreview, openIn is never
    // called for the request.
    if (!newWindowHandler)
        return;
    auto *target = qobject_cast<WebPreview *>(newWindowHandler());
    if (target)
        request.openIn(target->m_view->page());
}

void WebPreview::Navigate(const QString &address)
{
    m_view->setUrl(addressUrl(address));
}

void WebPreview::GoBack()
{
    m_view->back();
}

void WebPreview::GoForward()
{
    m_view->forward();
}

void WebPreview::Refresh()
{
    m_view->reload();
}

QString WebPreview::locationUrl() const
{
    return m_view->url().toString();
}

} // namespace umb
