/*
 * Runs the trace window's IP Information and Who Is Info commands. Each command switches the
 * window to the information layout, runs its network work on a worker through m_window while the
 * event loop keeps going, and writes the result into the log control. Worker output reaches the
 * controls only through m_window's blocking hand-over: ReceiverThreadSink for the RIPE text,
 * runAndWait for the whois traffic. m_running is held true around the worker run. While it is
 * true, both commands return at once and a close of the form is refused. A successful whois reply
 * is rewritten with ReplaceAllText for each entry of WhoisReplacements.
 */
#include "tracelookups.h"

#include "dialogstyle.h"
#include "lampswitch.h"
#include "receiverthreadsink.h"
#include "texteditsink.h"
#include "ttraceform.h"
#include "whoisclient.h"
#include "whoisreformat.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>


namespace umb {

namespace {

constexpr Rgb TrafficColor{128, 128, 128};
constexpr Rgb LogColor{98, 98, 49};

// The address list's lines as the control holds them: the break after the
// last address does not make an empty line of its own.
std::vector<std::string> documentLines(const QTextDocument *doc)
{
    std::vector<std::string> lines;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        lines.push_back(b.text().toStdString());
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

std::string utf8(const QString &s)
{
    return s.toStdString();
}

} // namespace

TraceLookups::TraceLookups(TTraceForm *form)
    : QObject(form)
    , m_form(form)
    , m_whoisHost(WhoisClient::DefaultHost)
    , m_whoisPort(WhoisClient::DefaultPort)
    , m_log(std::make_unique<TextEditSink>(form->TraceEditInfo))
    , m_addresses(std::make_unique<TextEditSink>(form->AddressInfo))
{
    // The default report is a modal critical box parented to the form and styled like the window's
    // dialogs, and exec blocks until it is dismissed. setErrorHandler replaces it.
    m_showError = [form](const QString &text) {
        QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text, QMessageBox::Ok, form);
        skin::styleDialog(&box);
        box.exec();
    };
    // The filter sees the form's events before the form does, which lets eventFilter refuse a
    // close while a lookup runs.
    form->installEventFilter(this);
}

TraceLookups::~TraceLookups() = default;

void TraceLookups::setWhoisServer(const std::string &host, int port)
{
    m_whoisHost = host;
    m_whoisPort = port;
}

bool TraceLookups::eventFilter(QObject *watched, QEvent *event)
{
    // The window cannot close under a running lookup.
    if (watched == m_form && event->type() == QEvent::Close && m_running) {
        // Ignoring the event keeps the window open, and returning true keeps it from reaching the
        // form's closeEvent, which would stop the traces.
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void TraceLookups::runBlocking(const std::function<void()> &work)
{
    // The flag stays set for the whole worker run. The window's events keep being handled
    // meanwhile, so the close filter and the early returns of both commands see it.
    m_running = true;
    m_window.runAside(work);
    m_running = false;
}

void TraceLookups::enterInformationLayout(const QString &title)
{
    TTraceForm *f = m_form;
    for (QWidget *w : {f->AddressListPanel, f->PingPanel, f->EditHopsPanel, f->GraphPanel})
        w->hide();
    if (f->EditorsInfoPanel)
        f->EditorsInfoPanel->show();
    f->TracertLabel->setText(title);
    f->GraphSwichPanel->setOn(false);
}

void TraceLookups::IPInfoExecute()
{
    // Because the event loop runs during a lookup, a second click can arrive; it is dropped rather
    // than starting a nested lookup.
    if (m_running)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_form->PIP001->show();
    m_form->startProgress();
    enterInformationLayout(QStringLiteral("IP Detail Information:"));
    m_log->clear();

    const std::vector<std::string> addresses = documentLines(m_form->AddressInfo->document());
    // With no addresses, only the layout changes and the log is left empty.
    if (!addresses.empty()) {
        // The sink lives in this frame and is used only by the worker inside runBlocking, which
        // returns after the worker has finished, so it outlives every use.
        ReceiverThreadSink sink(m_window, *m_log);
        runBlocking([&] { m_ripe.writeIpInformation(addresses, sink); });
    }

    m_form->stopProgress();
    m_form->PIP001->hide();
    QApplication::restoreOverrideCursor();
}

void TraceLookups::WhoIsInfoExecute()
{
    if (m_running)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    enterInformationLayout(QStringLiteral("Who Is Information:"));
    m_log->clear();
    m_addresses->clear();

    WhoisClient client(m_whoisHost, m_whoisPort);
    // Runs on the worker. The text is built there, and the append is handed to the window thread
    // while the worker waits, so the captured reference to text stays valid.
    client.onSent = [this](std::string_view data) {
        const QString text = QString::fromStdString(whoisReplyText(data));
        m_window.runAndWait([&] { LogEventSent(this, text, text); });
    };
    // A character cut between two reads is shown whole with the next one.
    std::string pending;
    // pending carries the bytes left over between reads. The complete prefix is shown and erased,
    // and a trailing partial character waits for the next read.
    client.onReceived = [this, &pending](std::string_view data) {
        pending += data;
        const size_t complete = completeUtf8Prefix(pending);
        const QString text = QString::fromStdString(whoisReplyText(std::string_view(pending).substr(0, complete)));
        pending.erase(0, complete);
        m_window.runAndWait([&] { LogEventReceived(this, text, text); });
    };
    const std::string query = utf8(m_form->HostEdit->text());
    WhoisClient::Result result;
    runBlocking([&] { result = client.query(query); });
    // Bytes still pending after the query ends are written directly, because the worker is done
    // and this is the window thread.
    if (!pending.empty()) {
        const QString rest = QString::fromStdString(whoisReplyText(pending));
        LogEventReceived(this, rest, rest);
    }

    // The wait cursor is popped before the modal box so the box is not shown under it. The log
    // stays cleared.
    if (!result.ok) {
        // The log stays empty; what did arrive is in the traffic.
        QApplication::restoreOverrideCursor();
        m_showError(QString::fromStdString(result.error));
        return;
    }
    // The reply is appended in one piece, and the replacements then run over the whole log in
    // table order.
    m_log->setColor(LogColor);
    m_log->setBold(false);
    m_log->appendPiece(whoisReplyText(result.reply));
    for (const WhoisReplacement &r : WhoisReplacements)
        ReplaceAllText(m_form->TraceEditInfo, QString::fromLatin1(r.find), QString::fromLatin1(r.replacement));
    QApplication::restoreOverrideCursor();
}

void TraceLookups::ReplaceAllText(QTextEdit *edit, const QString &find, const QString &replacement)
{
    // Pushed here and popped at the end, so a call nested inside a caller's own wait cursor leaves
    // the cursor stack as it found it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QTextDocument *doc = edit->document();
    // A line break is one paragraph break in the control, not two.
    QString insert = replacement;
    // Without this a "\r\n" in the replacement becomes two paragraph breaks. "\r\nNOTICE:\r\n\r\n"
    // gives three, turning "a Notice: b" into the lines "a ", "NOTICE:", "", " b".
    insert.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Program text stays off the undo stack.
    const bool undo = doc->isUndoRedoEnabled();
    // The previous undo setting is put back after the loop.
    doc->setUndoRedoEnabled(false);
    // All replacements in one edit block: the view lays the text out once,
    // not once per match (per match it turns quadratic on a long reply).
    QTextCursor editor(doc);
    editor.beginEditBlock();
    QTextCursor last;
    // With default flags QTextDocument::find matches case-insensitively and inside words.
    QTextCursor match = doc->find(find, 0);
    while (!match.isNull()) {
        const int position = match.selectionStart();
        match.insertText(insert);
        last = match;
        // last selects the text just inserted, with the anchor at its start and the cursor at its
        // end.
        last.setPosition(position);
        last.setPosition(position + static_cast<int>(insert.size()), QTextCursor::KeepAnchor);
        // The search resumes after the inserted text. A replacement that contains find, such as
        // "NOTICE: NOTICE:" for "notice:", is therefore not matched again, and the loop ends.
        match = doc->find(find, position + static_cast<int>(insert.size()));
    }
    editor.endEditBlock();
    doc->setUndoRedoEnabled(undo);
    // When nothing matched, the focus and the cursor of edit are left untouched.
    if (!last.isNull()) {
        // Focus and selection end on the last replacement, as after
        // replacing match by match.
        edit->setFocus();
        edit->setTextCursor(last);
    }
    QApplication::restoreOverrideCursor();
}

void TraceLookups::LogEventSent(QObject *, const QString &, const QString &data)
{
    m_addresses->setColor(TrafficColor);
    // A sent block is framed by a header line and a trailing "..." line.
    m_addresses->addLine("\r\nCLIENT SENT:\r\n");
    m_addresses->setColor(TrafficColor);
    m_addresses->addLine(utf8(data));
    m_addresses->setColor(TrafficColor);
    m_addresses->addLine("\r\n...\r\n");
}

void TraceLookups::LogEventReceived(QObject *, const QString &, const QString &data)
{
    // Each read is logged as its own header and text, so a reply arriving in several reads shows
    // several blocks.
    m_addresses->addLine("\r\nSERVER RESEIVED:\r\n");
    m_addresses->addLine(utf8(data));
}

} // namespace umb
