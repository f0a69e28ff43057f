/*
 * Wraps a HistoryStore in a QObject. attach turns page signals into store writes, and writes that
 * change something emit changed. Messages from the store go to a handler that can be replaced.
 * instance() builds one service lazily, parented to the application, over the path set by
 * setStorePath or, if none was set, the store's default path.
 */
#include "historyservice.h"

#include "dialogstyle.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>

namespace umb {

namespace {

// A function-local static, so the path exists at first use whatever the order of static
// initialisation.
std::string &configuredPath()
{
    static std::string path;
    return path;
}

std::function<void(const QString &)> &messageHandler()
{
    static std::function<void(const QString &)> handler = [](const QString &text) {
        // The default handler is a modal warning box in the skin's dialog style.
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Pagewarden"), text, QMessageBox::Ok);
        skin::styleDialog(&box);
        box.exec();
    };
    return handler;
}

qint64 now()
{
    return QDateTime::currentSecsSinceEpoch();
}

} // namespace

HistoryService &HistoryService::instance()
{
    // The QPointer becomes null if the service is destroyed, so a later call builds a new one
    // instead of returning a dangling reference.
    static QPointer<HistoryService> service;
    if (!service) {
        // An empty configured path means the store's default path.
        const std::string path = configuredPath().empty() ? HistoryStore::defaultPath() : configuredPath();
        service = new HistoryService(path, QCoreApplication::instance());
    }
    return *service;
}

void HistoryService::setStorePath(const std::string &path)
{
    configuredPath() = path;
}

void HistoryService::setMessageHandler(std::function<void(const QString &)> handler)
{
    messageHandler() = std::move(handler);
}

HistoryService::HistoryService(const std::string &storePath, QObject *parent)
    : QObject(parent)
    , m_store(std::make_unique<HistoryStore>(storePath))
{
    // Told once the window is up, not in the middle of building it.
    if (!m_store->message().empty())
        QTimer::singleShot(0, this, &HistoryService::report);
}

HistoryService::~HistoryService() = default;

void HistoryService::report()
{
    const std::string text = m_store->takeMessage();
    // An empty message, or a handler that was set to an empty function, shows nothing.
    if (!text.empty() && messageHandler())
        messageHandler()(QString::fromStdString(text));
}

bool HistoryService::recordable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // The scheme is compared in lower case. For example, http, https, ftp and file addresses pass,
    // while about:blank and data: addresses do not.
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                             scheme == QLatin1String("ftp") || scheme == QLatin1String("file"));
}

QString HistoryService::historyAddress(const QUrl &url)
{
    return url.adjusted(QUrl::RemovePassword).toString();
}

void HistoryService::attach(QWebEnginePage *page)
{
    connect(page, &QWebEnginePage::loadFinished, this, [this, page](bool ok) {
        const QUrl url = page->url();
        if (!ok || !recordable(url))
            return;
        recordVisit(url, page->title());
        // The page's own last change: the server's Last-Modified, else the
        // time it was loaded (document.lastModified, in local time).
        const QString key = historyAddress(url);
        // The key is computed now and captured by value, because the page may have moved on before
        // the callback runs. The QPointer drops the result if the service is gone by then. The
        // date is read as local time.
        page->runJavaScript(QStringLiteral("document.lastModified"), QWebEngineScript::ApplicationWorld,
                            [self = QPointer<HistoryService>(this), key](const QVariant &value) {
                                const QDateTime when = QDateTime::fromString(value.toString(),
                                                                             QStringLiteral("MM/dd/yyyy HH:mm:ss"));
                                if (!self || !when.isValid())
                                    return;
                                // changed is emitted only when the store reports that the date
                                // actually changed.
                                if (self->m_store->setLastUpdated(key.toStdString(), when.toSecsSinceEpoch()))
                                    emit self->changed();
                            });
    });
    connect(page, &QWebEnginePage::titleChanged, this, [this, page](const QString &title) {
        const QUrl url = page->url();
        if (title.isEmpty() || !recordable(url))
            return;
        if (m_store->setTitle(historyAddress(url).toStdString(), title.toStdString()))
            emit changed();
        // report shows any message the store raised while writing the title.
        report();
    });
}

void HistoryService::recordVisit(const QUrl &url, const QString &title)
{
    m_store->recordVisit(historyAddress(url).toStdString(), title.toStdString(), now());
    report();
    emit changed();
}

void HistoryService::clearAll(QWebEngineProfile *profile)
{
    m_store->clear();
    // With a null profile, only the store is cleared.
    if (profile)
        profile->clearAllVisitedLinks();
    report();
    emit changed();
}

} // namespace umb
