#pragma once

#include "historystore.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QWebEnginePage;
class QWebEngineProfile;

namespace umb {

// The one history store of the program and what feeds it: every organizer
// window hands its page to attach(), so each finished page load is a visit
// and each title the page gets is kept with it.
class HistoryService : public QObject {
    Q_OBJECT
public:
    // The program's service, created at first use over the store in the
    // data folder (or the path set before).
    static HistoryService &instance();
    // Where instance() keeps its store; call before the first instance().
    static void setStorePath(const std::string &path);
    // How the store's messages (a damaged file moved aside) reach the user:
    // a message box unless set.
    static void setMessageHandler(std::function<void(const QString &)> handler);

    explicit HistoryService(const std::string &storePath, QObject *parent = nullptr);
    ~HistoryService() override;

    HistoryStore &store() { return *m_store; }

    // Pages worth a history entry: web and local files, not about:, data:
    // and the like.
    static bool recordable(const QUrl &url);
    // The form an address is kept in: no password, as the address box shows it.
    static QString historyAddress(const QUrl &url);

    void attach(QWebEnginePage *page);
    void recordVisit(const QUrl &url, const QString &title);
    // Empties our store and the engine's record of visited links.
    void clearAll(QWebEngineProfile *profile);

Q_SIGNALS:
    // The store changed: a visit, a new title, clearing.
    void changed();

private:
    void report();

    std::unique_ptr<HistoryStore> m_store;
};

} // namespace umb
