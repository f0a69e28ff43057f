/*
 * Tests TraceLookups and the log editor on a real, shown TTraceForm. The cases cover the status
 * strip on an empty log, the layout and hint after a lookup, the Edit switch during a trace, IP
 * Information against a loopback HTTP server, the running event loop and the refused close during
 * a slow lookup, whois reformatting and traffic, a whois connection failure, and the
 * ReplaceAllText cases. Each test builds its own Form, whose error handler collects messages
 * instead of opening a modal box that would stall the run.
 */
#include "lampswitch.h"
#include "logeditorpanel.h"
#include "loopbackport.h"
#include "testhttpserver.h"
#include "testwhoisserver.h"
#include "tracelookups.h"
#include "ttraceform.h"

#include <QAbstractButton>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <thread>

using namespace umb;

namespace {

// Uses the same rule as the lookups' own line reading: a trailing empty block is not a line.
QStringList lines(QTextEdit *edit)
{
    QStringList out;
    for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next())
        out << b.text();
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

// Holds two objects, an inetnum and a route. The IP Information test expects their attributes in
// the log, except source.
std::string ripeXml()
{
    return "<?xml version=\"1.0\"?><whois-resources><objects>"
           "<object type=\"inetnum\"><link/><source id=\"ripe\"/><primary-key/><attributes>"
           "<attribute name=\"inetnum\" value=\"10.0.0.0 - 10.0.0.255\"/>"
           "<attribute name=\"language\" value=\"EN\"/>"
           "<attribute name=\"source\" value=\"RIPE\"/></attributes></object>"
           "<object type=\"route\"><link/><source id=\"ripe\"/><primary-key/><attributes>"
           "<attribute name=\"route\" value=\"10.0.0.0/24\"/>"
           "<attribute name=\"source\" value=\"RIPE\"/></attributes></object>"
           "</objects></whois-resources>";
}

struct Form {
    // The form is shown and exposed first, so the isVisible checks in the tests mean something.
    // The editor and lookups are the children the form attached for itself in its constructor.
    Form()
    {
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        editor = form.findChild<LogEditorPanel *>();
        lookups = form.findChild<TraceLookups *>();
        QVERIFY(editor);
        QVERIFY(lookups);
        // Errors go into errors rather than a message box, whose exec would block the test.
        lookups->setErrorHandler([this](const QString &text) { errors << text; });
    }
    void hover(int index, bool enter)
    {
        // Enter and leave events are sent straight to the editor's button, because the hint label
        // in TracertLabel reacts to them.
        QWidget *b = editor->button(index);
        if (enter) {
            QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
            QApplication::sendEvent(b, &e);
        } else {
            QEvent e(QEvent::Leave);
            QApplication::sendEvent(b, &e);
        }
    }
    TTraceForm form;
    LogEditorPanel *editor = nullptr;
    TraceLookups *lookups = nullptr;
    QStringList errors;
};

} // namespace

class TraceLookupsTest : public QObject {
    Q_OBJECT
private slots:
    void statusStripOnEmptyLog();
    void hintRestoredAfterLookup();
    void editSwitchInertWhileTraceRuns();
    void ipInformationWritesEveryAddress();
    void windowKeepsRunningAndCannotCloseDuringLookup();
    void whoisShowsReformattedReplyAndTraffic();
    void whoisFailureLeavesLogEmpty();
    void replaceAllText_data();
    void replaceAllText();
};

void TraceLookupsTest::statusStripOnEmptyLog()
{
    Form f;
    // An emptied document must still report 0 total lines at row 1, column 1.
    f.form.TraceEditInfo->clear();
    f.editor->TraceEditInfoSelectionChange();
    QCOMPARE(f.editor->totalLinesLabel()->text(), QStringLiteral("Total Lines: 0"));
    QCOMPARE(f.editor->rowLabel()->text(), QStringLiteral("Row: 1"));
    QCOMPARE(f.editor->columnsLabel()->text(), QStringLiteral("Column: 1"));
}

void TraceLookupsTest::hintRestoredAfterLookup()
{
    Form f;
    f.form.AddressInfo->clear();
    f.lookups->IPInfoExecute(); // no addresses: only the layout changes
    QCOMPARE(f.form.TracertLabel->text(), QStringLiteral("IP Detail Information:"));
    QVERIFY(f.form.EditorsInfoPanel->isVisible());
    QVERIFY(!f.form.GraphPanel->isVisible());
    QCOMPARE(f.form.GraphSwichPanel->label()->text(), QStringLiteral("Graph OFF"));
    // Button 0 shows its hint in TracertLabel. Leaving it puts back "Tracert log:", not the
    // lookup's title.
    f.hover(0, true);
    QCOMPARE(f.form.TracertLabel->text(), QStringLiteral("Save result as RTF file ..."));
    f.hover(0, false);
    QCOMPARE(f.form.TracertLabel->text(), QStringLiteral("Tracert log:"));
}

void TraceLookupsTest::editSwitchInertWhileTraceRuns()
{
    Form f;
    LampSwitch *sw = f.editor->editSwitch();
    QVERIFY(sw);
    // Setting DoTrace directly makes the Edit switch inert: a click leaves it off and the log
    // read-only. Once cleared, the same click turns editing on.
    f.form.DoTrace = true;
    QTest::mouseClick(sw, Qt::LeftButton);
    QCOMPARE(sw->label()->text(), QStringLiteral("Edit OFF"));
    QVERIFY(f.form.TraceEditInfo->isReadOnly());
    f.form.DoTrace = false;
    QTest::mouseClick(sw, Qt::LeftButton);
    QCOMPARE(sw->label()->text(), QStringLiteral("Edit ON"));
    QVERIFY(!f.form.TraceEditInfo->isReadOnly());
}

void TraceLookupsTest::ipInformationWritesEveryAddress()
{
    test::TestHttpServer server([](const test::HttpRequest &r) {
        test::HttpReply reply;
        if (r.target.find("10.0.0.2") != std::string::npos) {
            reply.status = 404;
            reply.reason = "Not Found";
        }
        reply.body = ripeXml();
        return reply;
    });
    Form f;
    f.lookups->setRipeServiceUrl(server.url("/whois/search"));
    f.form.appendToAddressList("10.0.0.1");
    f.form.appendToAddressList("10.0.0.2");
    f.form.TraceEditInfo->setPlainText(QStringLiteral("an earlier trace"));
    // The click goes through the connection made by attachTraceTools, not a direct call.
    f.form.SB002->click();

    // The earlier text is gone. Each address gets a numbered heading, tab-indented attributes and
    // blank lines between objects, 13 lines in all.
    QCOMPARE(lines(f.form.TraceEditInfo),
             (QStringList{"1. IP [10.0.0.1] INFORMATION:", "", "\tinetnum:\t\t10.0.0.0 - 10.0.0.255",
                          "\tlanguage:\tEN", "", "\troute:\t\t10.0.0.0/24", "", "",
                          "2. IP [10.0.0.2] INFORMATION:", "", " Error ...", "", ""}));
    QCOMPARE(server.requests().size(), size_t(2)); // no phantom line after the last address
    QTextCursor c(f.form.TraceEditInfo->document()->findBlockByNumber(0));
    c.movePosition(QTextCursor::NextCharacter);
    // Checks the colour of a character of the first heading.
    QCOMPARE(c.charFormat().foreground().color(), QColor(128, 128, 64));
    QVERIFY(!f.form.PIP001->isVisible());
    QVERIFY(!f.form.AddressListPanel->isVisible());
    QVERIFY(!f.lookups->isRunning());
    // What the program wrote is not the user's to undo.
    f.editor->setEditing(true);
    f.editor->EditUndoCmdExecute();
    // The count is the same 13 as before the undo.
    QCOMPARE(lines(f.form.TraceEditInfo).size(), qsizetype(13));
}

void TraceLookupsTest::windowKeepsRunningAndCannotCloseDuringLookup()
{
    test::TestHttpServer server([](const test::HttpRequest &) {
        // Each request takes 600 ms, so the lookup spans several 50 ms timer ticks.
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        test::HttpReply reply;
        reply.body = ripeXml();
        return reply;
    });
    Form f;
    f.lookups->setRipeServiceUrl(server.url("/whois/search"));
    f.form.appendToAddressList("10.0.0.1");
    int ticks = 0;
    bool wasRunning = false;
    QTimer timer;
    // The timer fires only if the event loop runs inside IPInfoExecute. Each tick records whether
    // the lookup was running and tries to close the form.
    connect(&timer, &QTimer::timeout, this, [&] {
        ++ticks;
        wasRunning = wasRunning || f.lookups->isRunning();
        f.form.close();
    });
    timer.start(50);
    f.lookups->IPInfoExecute();
    timer.stop();
    // About 600 ms at 50 ms allows roughly a dozen ticks, so three is a loose lower bound.
    QVERIFY(ticks >= 3);
    QVERIFY(wasRunning);
    // Every close during the lookup was refused, and none came after it, since the timer is
    // stopped first.
    QVERIFY(f.form.isVisible());
    QCOMPARE(lines(f.form.TraceEditInfo).first(), QStringLiteral("1. IP [10.0.0.1] INFORMATION:"));
}

void TraceLookupsTest::whoisShowsReformattedReplyAndTraffic()
{
    // The reply mixes a heading that is already upper case, a lower-case "notice:" and numbered
    // clauses, so the expected log shows what WhoisReplacements make of each.
    const std::string reply = "Domain Name: EXAMPLE.COM\r\nnotice: The expiration date\r\n"
                              "TERMS OF USE: You may not (1) allow or (2) enable\r\n";
    test::TestWhoisServer server(test::TestWhoisServer::Mode::Answer, reply);
    Form f;
    f.lookups->setWhoisServer("127.0.0.1", server.port());
    f.form.HostEdit->setText(QStringLiteral("example.com"));
    // This entry must vanish, because the command clears the address list before writing the
    // traffic.
    f.form.appendToAddressList("10.0.0.1");
    f.form.SB003->click();

    QVERIFY(f.errors.isEmpty());
    // The query is the host text followed by CRLF.
    QCOMPARE(server.received(), std::string("example.com\r\n"));
    QCOMPARE(f.form.TracertLabel->text(), QStringLiteral("Who Is Information:"));
    QCOMPARE(lines(f.form.TraceEditInfo),
             (QStringList{"Domain Name: EXAMPLE.COM", "", "NOTICE:", "", " The expiration date", "",
                          "TERMS OF USE:", "", " You may not ", "", "(1)  allow or ", "", "(2)  enable"}));
    const QStringList traffic = lines(f.form.AddressInfo);
    QVERIFY(!traffic.contains(QStringLiteral("10.0.0.1")));
    // The traffic must appear in order: the sent header, then the query, then the received header,
    // then the reply.
    const qsizetype sent = traffic.indexOf(QStringLiteral("CLIENT SENT:"));
    const qsizetype received = traffic.indexOf(QStringLiteral("SERVER RESEIVED:"));
    QVERIFY(sent >= 0);
    QVERIFY(received > sent);
    QVERIFY(traffic.indexOf(QStringLiteral("example.com")) > sent);
    QVERIFY(traffic.indexOf(QStringLiteral("Domain Name: EXAMPLE.COM")) > received);
}

void TraceLookupsTest::whoisFailureLeavesLogEmpty()
{
    // A port that was just free: nothing listens there.
    const int port = test::freeLoopbackPort();
    QVERIFY(port != 0);
    Form f;
    f.lookups->setWhoisServer("127.0.0.1", port);
    f.form.TraceEditInfo->setPlainText(QStringLiteral("old log"));
    f.form.HostEdit->setText(QStringLiteral("example.com"));
    f.lookups->WhoIsInfoExecute();
    // Exactly one error reaches the handler, carrying the client's own text.
    QCOMPARE(f.errors, QStringList{QStringLiteral("127.0.0.1:%1: Connection refused").arg(port)});
    // On failure the log stays cleared; "old log" is not kept and nothing is written.
    QCOMPARE(f.form.TraceEditInfo->toPlainText(), QString());
    // The early return must still have popped the wait cursor.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TraceLookupsTest::replaceAllText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QStringList>("expected");
    // A mixed-case match is replaced, and the CRLFs in the replacement become single breaks.
    QTest::newRow("mixed case notice") << "a Notice: b" << "NOTICE:" << "\r\nNOTICE:\r\n\r\n"
                                       << QStringList{"a ", "NOTICE:", "", " b"};
    QTest::newRow("every occurrence") << "(1)x(1)" << "(1)" << "[1]" << QStringList{"[1]x[1]"};
    // Checks that the loop ends when the replacement contains the text searched for.
    QTest::newRow("replacement holds find") << "NOTICE:" << "notice:" << "NOTICE: NOTICE:"
                                            << QStringList{"NOTICE: NOTICE:"};
}

void TraceLookupsTest::replaceAllText()
{
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QTextEdit edit;
    edit.setPlainText(text);
    TraceLookups::ReplaceAllText(&edit, find, replacement);
    QTEST(lines(&edit), "expected");
    // Checks that ReplaceAllText pops every cursor it pushes.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

QTEST_MAIN(TraceLookupsTest)
#include "tracelookups_test.moc"
