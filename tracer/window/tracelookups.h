#pragma once

#include "guireceiverthread.h"
#include "ripelookup.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QTextEdit;

namespace umb {

class TTraceForm;
class TextEditSink;

// IP Information and Who Is Info of the trace window. The network work runs
// on a worker thread while the window's event loop keeps going without user
// input: the window repaints and animates, its commands and its close stay
// inert until the lookup ends.
class TraceLookups : public QObject {
    Q_OBJECT
public:
    explicit TraceLookups(TTraceForm *form);
    ~TraceLookups() override;

    // The RIPE search service and the whois server (tests point them at
    // servers of their own).
    void setRipeServiceUrl(const std::string &url) { m_ripe = RipeLookup(url); }
    void setWhoisServer(const std::string &host, int port);
    // Failures that end a command (whois connection errors): a message box
    // with the system's text, unless replaced (tests record).
    void setErrorHandler(std::function<void(const QString &)> handler) { m_showError = std::move(handler); }

    bool isRunning() const { return m_running; }

    void IPInfoExecute();
    void WhoIsInfoExecute();

    // Replaces every occurrence of find in edit, ignoring case and matching
    // inside words, going on after each inserted replacement.
    static void ReplaceAllText(QTextEdit *edit, const QString &find, const QString &replacement);

    // The whois traffic, shown in the address list.
    void LogEventSent(QObject *sender, const QString &text, const QString &data);
    void LogEventReceived(QObject *sender, const QString &text, const QString &data);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void enterInformationLayout(const QString &title);
    // Runs work on a worker thread; returns when it has finished.
    void runBlocking(const std::function<void()> &work);

    TTraceForm *m_form;
    RipeLookup m_ripe;
    std::string m_whoisHost;
    int m_whoisPort;
    std::unique_ptr<TextEditSink> m_log;
    std::unique_ptr<TextEditSink> m_addresses;
    std::function<void(const QString &)> m_showError;
    bool m_running = false;
    // The worker's way into the window; shut down with this object.
    GuiReceiverThread m_window;
};

} // namespace umb
