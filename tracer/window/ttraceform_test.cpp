/*
 * Exercises the trace window offscreen: its idle state, hop-count limits, graph switch, busy
 * counting, whole traces against a scripted network, and closing or destroying the window while
 * traces run. ScriptedNetwork resolves every host but one to 10.9.8.7. For each trace it opens a
 * ScriptedEcho that either answers at once or blocks on the trace's wake descriptor until stopped,
 * counting each stop in a shared atomic. traceToEnd starts a trace through the window's own
 * command and waits for one more "End trace." line and for every worker thread to be gone. main
 * installs the offscreen screen before QApplication exists, and initTestCase activates TestHome
 * before any test builds a window.
 */
#include "ttraceform.h"

#include "lampswitch.h"
#include "offscreentestscreen.h"
#include "testhome.h"
#include "reporttabstops.h"
#include "timemarks.h"
#include "tracenetwork.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <arpa/inet.h>
#include <poll.h>

#include <atomic>

using umb::TTraceForm;

namespace {

std::uint32_t ip(const char *dotted)
{
    // inet_addr gives the address in network byte order; every comparison here is against another
    // ip() result, so the order always matches.
    return inet_addr(dotted);
}

// Hops before destinationHop answer from routers 10.0.HOP.1 (the first has
// a name), that hop from the destination. With `hang`, every probe waits for
// the trace's stop signal.
class ScriptedEcho : public umb::IcmpEcho {
public:
    // The atomic counter belongs to the network that opens this echo, so every echo of one network
    // adds to the same count.
    ScriptedEcho(int wakeFd, bool hang, int destinationHop, std::atomic<int> *stopped)
        : m_wakeFd(wakeFd)
        , m_hang(hang)
        , m_destinationHop(destinationHop)
        , m_stopped(stopped)
    {
    }
    // A hanging echo never answers; otherwise the trace sees a router for each TTL below
    // m_destinationHop and the destination itself from there on.
    umb::EchoReply sendEcho(std::uint32_t destination, std::uint8_t ttl, int timeoutMs) override
    {
        umb::EchoReply reply;
        if (m_hang) {
            // poll returns above zero only when the wake descriptor becomes readable, which is the
            // trace's stop signal; a timeout (0) or an error (-1) both report TimedOut.
            pollfd p{m_wakeFd, POLLIN, 0};
            if (poll(&p, 1, timeoutMs) > 0) {
                ++*m_stopped;
                reply.status = umb::EchoReply::Status::Stopped;
            } else {
                reply.status = umb::EchoReply::Status::TimedOut;
            }
            return reply;
        }
        reply.status = umb::EchoReply::Status::Answered;
        reply.from = ttl < m_destinationHop ? ip(("10.0." + std::to_string(ttl) + ".1").c_str()) : destination;
        return reply;
    }

private:
    int m_wakeFd;
    bool m_hang;
    int m_destinationHop;
    std::atomic<int> *m_stopped;
};

class ScriptedNetwork : public umb::TraceNetwork {
public:
    explicit ScriptedNetwork(bool hang = false)
        : m_hang(hang)
    {
    }
    // The returned fields are success, address, error text and host name; only "nohost.invalid"
    // fails, and its error text is exactly what unresolvedHostLeavesWindowIdle expects in the log.
    umb::HostAddress resolveHost(const std::string &host) override
    {
        if (host == "nohost.invalid")
            return {false, 0, "Name or service not known", {}};
        return {true, ip("10.9.8.7"), {}, host};
    }
    std::optional<std::string> hostName(std::uint32_t address) override
    {
        if (address == ip("10.0.1.1"))
            return "gw1.example";
        return std::nullopt;
    }
    std::unique_ptr<umb::IcmpEcho> openEcho(int wakeFd, int &) override
    {
        // destinationHop is read when the echo opens, so changing it between traces affects only
        // traces started afterwards; the int out-parameter is left untouched.
        return std::make_unique<ScriptedEcho>(wakeFd, m_hang, destinationHop.load(), &stopped);
    }
    // Atomic because worker threads increment it while the test thread reads it.
    std::atomic<int> stopped{0};
    std::atomic<int> destinationHop{3};

private:
    bool m_hang;
};

// Runs one trace to its end through the window's own Start Trace: three
// time points per hop up to the destination.
void traceToEnd(TTraceForm &form)
{
    // Counting the existing end lines lets the helper run again on a window that already finished
    // traces.
    const int before = form.TraceEditInfo->toPlainText().count(QStringLiteral("End trace."));
    form.StartTraceExecute();
    QTRY_COMPARE_WITH_TIMEOUT(form.TraceEditInfo->toPlainText().count(QStringLiteral("End trace.")), before + 1, 10000);
    // The end line is logged before the worker thread is reaped, so this waits for the thread too.
    // A failing QTRY macro returns only from this helper, so callers check
    // QTest::currentTestFailed().
    QTRY_COMPARE(form.liveTraceThreads(), 0);
}

} // namespace

class TTraceFormTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.activate());
    }

    // A fresh window's defaults: 30 hops, graphs on, a time view of 0 to 60, three ping bars, and
    // a read-only log.
    void startsIdle()
    {
        TTraceForm form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Routelark"));
        QCOMPARE(form.size(), QSize(800, 500));
        QCOMPARE(form.HopsEdit->text(), QStringLiteral("30"));
        QCOMPARE(form.GraphSwichPanel->label()->text(), QStringLiteral("Graph ON"));
        QVERIFY(!form.DoTrace);
        QCOMPARE(form.TracePointCounter, 0.0);
        QCOMPARE(form.timeAxisMinimum(), 0.0);
        QCOMPARE(form.timeAxisMaximum(), 60.0);
        QCOMPARE(form.pingBars()->data()->size(), 3);
        QVERIFY(form.CPUTimer->isActive());
        QVERIFY(form.TraceEditInfo->isReadOnly());
        // Both logs use the suite's report tab stops, not stops of their own.
        for (const QTextEdit *log : {form.TraceEditInfo, form.AddressInfo})
            QCOMPARE(log->tabStopDistance(), umb::skin::reportTabStop(log));
    }

    // From the default 30, the count stays within 5 to 50: thirty decrements stop at 5, and two
    // increments then give 7.
    void hopCount_data()
    {
        QTest::addColumn<int>("decrements");
        QTest::addColumn<int>("increments");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one down") << 1 << 0 << "29";
        QTest::newRow("30 down stops at 5") << 30 << 0 << "5";
        QTest::newRow("30 up stops at 50") << 0 << 30 << "50";
        QTest::newRow("down then up") << 30 << 2 << "7";
    }
    void hopCount()
    {
        QFETCH(int, decrements);
        QFETCH(int, increments);
        QFETCH(QString, expected);
        TTraceForm form;
        for (int i = 0; i < decrements; ++i)
            QTest::mouseClick(form.HopsDecButton, Qt::LeftButton);
        for (int i = 0; i < increments; ++i)
            QTest::mouseClick(form.HopsIncButton, Qt::LeftButton);
        QCOMPARE(form.HopsEdit->text(), expected);
    }

    // The window must be shown, since isVisible is false for any panel of a hidden window. Graph
    // OFF hides the ping, hop and graph panels but keeps both logs.
    void graphSwitch()
    {
        TTraceForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(form.GraphSwichPanel->label(), Qt::RightButton); // any button
        QCOMPARE(form.GraphSwichPanel->label()->text(), QStringLiteral("Graph OFF"));
        QVERIFY(form.GraphSwichPanel->lamp()->isTransparent());
        QVERIFY(!form.PingPanel->isVisible());
        QVERIFY(!form.EditHopsPanel->isVisible());
        QVERIFY(!form.GraphPanel->isVisible());
        QVERIFY(form.AddressInfo->isVisible());
        QVERIFY(form.TraceEditInfo->isVisible());
        QTest::mouseClick(form.GraphSwichPanel->lamp(), Qt::LeftButton);
        QCOMPARE(form.GraphSwichPanel->label()->text(), QStringLiteral("Graph ON"));
        QVERIFY(form.PingPanel->isVisible());
        QVERIFY(form.GraphPanel->isVisible());
    }

    void clearAllKeepsScrolledAxis()
    {
        TTraceForm form;
        auto network = std::make_shared<ScriptedNetwork>();
        // 34 hops of 3 points each give 102 points, more than the 60-point view, which ends at the
        // counter: 102 - 60 = 42.
        network->destinationHop = 34;
        form.setTraceNetwork(network);
        form.HostEdit->setText(QStringLiteral("dest.example"));
        form.HopsEdit->setText(QStringLiteral("40"));
        traceToEnd(form);
        // traceToEnd cannot end this test from inside its QTRY macros, so a failure there is
        // caught here.
        if (QTest::currentTestFailed())
            return;
        // 102 points: the 60-point view has scrolled on by 42.
        QCOMPARE(form.TracePointCounter, 102.0);
        QCOMPARE(form.timeAxisMinimum(), 42.0);
        QCOMPARE(form.timeAxisMaximum(), 102.0);
        QVERIFY(!form.AddressInfo->toPlainText().isEmpty());
        form.setPingBar(1, 42);

        // Clear All zeroes the counter, reseeds the series with a single (0, 0) point, zeroes the
        // bars and empties both logs, but keeps the view's axis range.
        QTest::mouseClick(form.ClearAllBtn, Qt::LeftButton);
        QCOMPARE(form.TracePointCounter, 0.0);
        QCOMPARE(form.timeSeries()->data()->size(), 1);
        QCOMPARE(form.timeSeries()->data()->at(0)->key, 0.0);
        QCOMPARE(form.timeSeries()->data()->at(0)->value, 0.0);
        QCOMPARE(form.timeAxisMinimum(), 42.0);
        QCOMPARE(form.timeAxisMaximum(), 102.0);
        QCOMPARE(form.pingBars()->data()->at(1)->value, 0.0);
        QVERIFY(form.TraceEditInfo->toPlainText().isEmpty());
        QVERIFY(form.AddressInfo->toPlainText().isEmpty());

        // New points lie left of the visible range until the counter passes it.
        network->destinationHop = 3;
        traceToEnd(form);
        // Three hops give 9 points; with the (0, 0) seed the series holds 10.
        QCOMPARE(form.TracePointCounter, 9.0);
        QCOMPARE(form.timeSeries()->data()->size(), 10);
        QCOMPARE(form.timeAxisMinimum(), 42.0);
        QCOMPARE(form.timeAxisMaximum(), 102.0);
    }

    // enterBusyState alone makes the window busy without any trace running, so only its effects on
    // the controls are tested.
    void inertWhileTracing()
    {
        TTraceForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.enterBusyState();
        QVERIFY(form.DoTrace);
        QVERIFY(!form.IPicture->isHidden());
        QVERIFY(form.ProcessTimer->isActive());

        QTest::mouseClick(form.HopsDecButton, Qt::LeftButton);
        QTest::mouseClick(form.HopsIncButton, Qt::LeftButton);
        QCOMPARE(form.HopsEdit->text(), QStringLiteral("30"));
        QTest::mouseClick(form.GraphSwichPanel, Qt::LeftButton);
        QCOMPARE(form.GraphSwichPanel->label()->text(), QStringLiteral("Graph ON"));
        // Clicking WB002 while busy leaves the window visible.
        QTest::mouseClick(form.WB002, Qt::LeftButton);
        QVERIFY(form.isVisible());

        // While busy, hovering side button 4 does not highlight its caption, but side button 1's
        // caption stays highlighted even after the pointer leaves.
        auto *clearAll = form.sideButton(4);
        Q_EMIT clearAll->SB->entered();
        QVERIFY(!form.isCaptionHighlighted(*clearAll));
        auto *start = form.sideButton(1);
        Q_EMIT start->SB->entered();
        Q_EMIT start->SB->left();
        QVERIFY(form.isCaptionHighlighted(*start));

        // Clear All still acts.
        form.appendToLog("text");
        QTest::mouseClick(form.ClearAllBtn, Qt::LeftButton);
        QVERIFY(form.TraceEditInfo->toPlainText().isEmpty());

        // Leaving the busy state hides IPicture, stops ProcessTimer, drops button 1's highlight
        // and lets the hop buttons act again.
        form.leaveBusyState();
        QVERIFY(!form.DoTrace);
        QVERIFY(form.IPicture->isHidden());
        QVERIFY(!form.ProcessTimer->isActive());
        QVERIFY(!form.isCaptionHighlighted(*start));
        QTest::mouseClick(form.HopsIncButton, Qt::LeftButton);
        QCOMPARE(form.HopsEdit->text(), QStringLiteral("31"));
    }

    // Busy state is counted: two enters and one leave still leave the window busy, and WB002 still
    // leaves it open.
    void staysBusyWhileAnyTraceRuns()
    {
        TTraceForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.enterBusyState();
        form.enterBusyState();
        form.leaveBusyState();
        QVERIFY(form.DoTrace);
        QVERIFY(form.ProcessTimer->isActive());
        QTest::mouseClick(form.WB002, Qt::LeftButton);
        QVERIFY(form.isVisible());
        form.leaveBusyState();
        QVERIFY(!form.DoTrace);
        // The count does not drop below zero.
        form.leaveBusyState(); // unmatched: ignored
        QCOMPARE(form.runningTraces(), 0);
    }

    void enterRunsATrace()
    {
        TTraceForm form;
        auto network = std::make_shared<ScriptedNetwork>();
        form.setTraceNetwork(network);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.HostEdit->setText(QStringLiteral("dest.example"));
        // Starting a trace turns the graphs back on, which is checked after the trace ends.
        QTest::mouseClick(form.GraphSwichPanel, Qt::LeftButton); // graphs off: a start turns them on
        // Return in the host field starts a trace just as Start Trace does.
        QTest::keyClick(form.HostEdit, Qt::Key_Return);
        QTRY_VERIFY(form.TraceEditInfo->toPlainText().contains(QStringLiteral("End trace.")));
        QTRY_COMPARE(form.liveTraceThreads(), 0);
        QVERIFY(!form.DoTrace);
        QVERIFY(form.PIP001->isHidden());
        QCOMPARE(form.GraphSwichPanel->label()->text(), QStringLiteral("Graph ON"));

        const QStringList lines = form.TraceEditInfo->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0), QStringLiteral("Resolving address: \t\tdest.example"));
        QCOMPARE(lines.value(1), QStringLiteral("IP-address: \t\t10.9.8.7"));
        QCOMPARE(lines.value(2), QStringLiteral("Max hops No: \t\t30"));
        // Index 3 lies between the header and the hop lines; indexes 4 to 6 hold one line per hop,
        // each ending with the answering address.
        QVERIFY(lines.value(4).startsWith(QStringLiteral("   1: \t")));
        QVERIFY(lines.value(4).endsWith(QStringLiteral("\t ... \tgw1.example; IP: 10.0.1.1")));
        QVERIFY(lines.value(5).endsWith(QStringLiteral("\t ... \t10.0.2.1")));
        QVERIFY(lines.value(6).endsWith(QStringLiteral("\t ... \t10.9.8.7")));
        QCOMPARE(form.AddressInfo->toPlainText().trimmed(), QStringLiteral("10.0.1.1"));
        QCOMPARE(form.timeSeries()->data()->size(), 9);
        QCOMPARE(form.TracePointCounter, 9.0);

        // The next trace keeps the log and empties the address list first.
        QTest::mouseClick(form.SB001, Qt::LeftButton);
        QTRY_COMPARE(form.TraceEditInfo->toPlainText().count(QStringLiteral("End trace.")), 2);
        QTRY_COMPARE(form.liveTraceThreads(), 0);
        QCOMPARE(form.AddressInfo->toPlainText().trimmed(), QStringLiteral("10.0.1.1"));
    }

    void unresolvedHostLeavesWindowIdle()
    {
        TTraceForm form;
        form.setTraceNetwork(std::make_shared<ScriptedNetwork>());
        form.HostEdit->setText(QStringLiteral("nohost.invalid"));
        form.StartTraceExecute();
        // PIP001 is already showing when StartTraceExecute returns, before the worker resolves
        // anything.
        QVERIFY(!form.PIP001->isHidden());
        QTRY_COMPARE(form.liveTraceThreads(), 0);
        // A failed resolve logs only the error text, with no header lines or hop lines.
        QCOMPARE(form.TraceEditInfo->toPlainText().trimmed(), QStringLiteral("Name or service not known"));
        QVERIFY(form.PIP001->isHidden());
        QVERIFY(!form.DoTrace);
    }

    void closeDuringTraceStopsIt()
    {
        // With a hanging network each probe blocks until its trace is stopped, so both traces stay
        // running until the close.
        auto network = std::make_shared<ScriptedNetwork>(true);
        {
            TTraceForm form;
            form.setTraceNetwork(network);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            form.HostEdit->setText(QStringLiteral("dest.example"));
            form.StartTraceExecute();
            form.StartTraceExecute();
            QTRY_COMPARE(form.runningTraces(), 2);
            // Both headers are logged, so both workers have resolved the host and are waiting
            // inside their probes.
            QTRY_VERIFY(form.TraceEditInfo->toPlainText().count(QStringLiteral("Max hops")) == 2);
            // The window manager's close goes ahead mid-trace.
            QVERIFY(form.close());
            // close() returns only after both worker threads are joined; each echo saw the stop
            // signal (2 stops), and the running count is zero without the traces calling back.
            QCOMPARE(form.liveTraceThreads(), 0);
            QCOMPARE(network->stopped.load(), 2);
            QCOMPARE(form.runningTraces(), 0);
        }
        // A window destroyed while a worker waits on its hand-over: the worker
        // is let go, the window's destructor joins it without deadlock.
        {
            auto form = std::make_unique<TTraceForm>();
            form->setTraceNetwork(std::make_shared<ScriptedNetwork>(true));
            form->StartTraceExecute(); // no event loop runs: its first hand-over waits
            // Gives the worker time to reach its first hand-over and block there before the window
            // is destroyed.
            QTest::qSleep(50);
            form.reset();
        }
        // Delivers any calls the worker queued for the destroyed window.
        QCoreApplication::processEvents(); // queued calls for the dead window are dropped
    }

    // A trace's finished hand-over schedules its deletion; a close that
    // stops every trace before that deletion has run must leave it nothing
    // to delete twice.
    void closeBetweenFinishAndCleanup()
    {
        TTraceForm form;
        form.setTraceNetwork(std::make_shared<ScriptedNetwork>());
        form.HostEdit->setText(QStringLiteral("dest.example"));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.StartTraceExecute();
        // One pass of posted events at a time: what a handler posts waits
        // for the next pass.
        QDeadlineTimer deadline(10000);
        // Loops until the trace has logged its end and the window has left the busy state;
        // processEvents runs one pass, so each step's posted follow-up waits for the next pass.
        while (!form.TraceEditInfo->toPlainText().contains(QStringLiteral("End trace.")) || form.DoTrace) {
            QVERIFY(!deadline.hasExpired());
            QCoreApplication::processEvents();
        }
        QTest::qSleep(100); // the worker posts its finished hand-over
        QCoreApplication::processEvents(); // runs it: the cleanup is now queued
        // The finished hand-over has queued the cleanup but not run it, so one worker thread is
        // still held.
        QCOMPARE(form.liveTraceThreads(), 1);
        QVERIFY(form.close());
        QCOMPARE(form.liveTraceThreads(), 0);
        // The queued cleanup runs here and finds nothing left to delete.
        QCoreApplication::processEvents(); // the queued cleanup finds nothing left
        QCOMPARE(form.liveTraceThreads(), 0);
    }

    void restoreKeepsTheLog()
    {
        TTraceForm form;
        form.appendToLog("before the first showing");
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Text appended before the first showing is gone once the window is exposed.
        QVERIFY(form.TraceEditInfo->toPlainText().isEmpty());
        form.appendToLog("trace text");
        form.appendToAddressList("10.0.0.1");
        form.showMinimized();
        // Minimizing and restoring keeps both the log and the address list, unlike the first
        // showing.
        form.showNormal();
        QCOMPARE(form.TraceEditInfo->toPlainText(), QStringLiteral("trace text"));
        QCOMPARE(form.AddressInfo->toPlainText().trimmed(), QStringLiteral("10.0.0.1"));
    }

    // Marks round to one decimal and drop a trailing .0: 3.14159 becomes 3.1, and 2.96 rounds to
    // 3.0, shown as 3.
    void timeMarksFormat_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 12.0 << "12";
        QTest::newRow("one decimal") << 12.5 << "12.5";
        QTest::newRow("rounded") << 3.14159 << "3.1";
        QTest::newRow("rounds to whole") << 2.96 << "3";
        QTest::newRow("zero") << 0.0 << "0";
    }
    void timeMarksFormat()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(umb::TimeMarks::markText(value), text);
    }

private:
    umb::test::TestHome m_home;
};

int main(int argc, char **argv)
{
    // The offscreen screen is set up before QApplication is constructed, so the application starts
    // on a 1280×1024 screen.
    umb::test::useOffscreenScreen(QSize(1280, 1024));
    QApplication app(argc, argv);
    TTraceFormTest test;
    // qExec runs each private slot in turn, and each data-driven test once per row of its _data
    // table.
    return QTest::qExec(&test, argc, argv);
}

#include "ttraceform_test.moc"
