// The "History" tab driven as a user drives it, over a store of the test;
// and the service fed by a real engine page loading pages of a loopback server.
#include "bitmapbutton.h"
#include "browserhost.h"
#include "historypane.h"
#include "historyservice.h"
#include "lampswitch.h"
#include "testhttpserver.h"
#include "webview.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineProfile>

namespace umb {
namespace {

// Records each navigation and the last process text so tests can check what the pane asked for.
// With no profile, clearAll clears only the store.
class FakeHost : public BrowserHost {
public:
    void navigate(const QString &address) override { navigated << address; }
    QUrl currentUrl() const override { return {}; }
    QString currentTitle() const override { return {}; }
    void showProcessText(const QString &text) override { processText = text; }
    QWebEnginePage *page() const override { return nullptr; }
    QWebEngineProfile *profile() const override { return nullptr; }

    QStringList navigated;
    QString processText;
};

// Whole seconds, the same clock the service and the pane use.
qint64 now()
{
    return QDateTime::currentSecsSinceEpoch();
}

// Reads one grid column through the model's display role, from top to bottom.
QStringList gridColumn(const QTableView *grid, int column)
{
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, column).data().toString();
    return out;
}

} // namespace

class HistoryPaneTest : public QObject {
    Q_OBJECT

private:
    // Each test gets a fresh service from init, with its store file under History inside this
    // temporary folder.
    QTemporaryDir m_dir;
    std::unique_ptr<HistoryService> m_service;

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_service = std::make_unique<HistoryService>(m_dir.filePath(QStringLiteral("History/history.sqlite")).toStdString());
    }
    void cleanup()
    {
        // The service and its store are destroyed before their folder is removed, so the next test
        // starts on an empty store.
        m_service.reset();
        QDir(m_dir.filePath(QStringLiteral("History"))).removeRecursively();
    }

    void switchesStartOffAndSayOff()
    {
        FakeHost host;
        HistoryPane pane(host, *m_service);
        // The label shows the switch's caption followed by its state.
        QCOMPARE(pane.HL001->text(), QStringLiteral("Delete history on exit OFF"));
        QCOMPARE(pane.HL002->text(), QStringLiteral("Only sites visited today OFF"));
        QVERIFY(!pane.DeleteHistory && !pane.VisitedToday);
        QVERIFY(pane.HGrid->isHidden());

        // The first click turns a switch on, the caption follows.
        QTest::mouseClick(pane.HL001, Qt::LeftButton);
        QVERIFY(pane.DeleteHistory);
        QCOMPARE(pane.HL001->text(), QStringLiteral("Delete history on exit ON"));
        // Two calls bring the switch back to off, and the caption follows each time.
        pane.HB004Click();
        QVERIFY(pane.VisitedToday);
        QCOMPARE(pane.HL002->text(), QStringLiteral("Only sites visited today ON"));
        pane.HB004Click();
        QVERIFY(!pane.VisitedToday);
        QCOMPARE(pane.HL002->text(), QStringLiteral("Only sites visited today OFF"));
    }

    void theButtonStripIsLightInsideTheDarkFrame()
    {
        // The frame is black with a style sheet of its own; the pane carries one too.
        QWidget frame;
        QPalette dark = frame.palette();
        dark.setColor(QPalette::Window, Qt::black);
        frame.setPalette(dark);
        frame.setAutoFillBackground(true);
        frame.setStyleSheet(QStringLiteral("QScrollBar { background: #000000; }"));
        FakeHost host;
        auto *pane = new HistoryPane(host, *m_service, &frame);
        QPalette light = pane->palette();
        light.setColor(QPalette::Window, QColor(244, 244, 244));
        light.setColor(QPalette::Base, Qt::white);
        pane->setPalette(light);
        pane->setStyleSheet(QStringLiteral("QLineEdit { background: #ffffff; }"
                                           "QScrollArea, QScrollArea > QWidget > QWidget { background: #ffffff; }"));
        frame.resize(398, 300);
        pane->resize(398, 300);
        const QImage image = frame.grab().toImage();
        QCOMPARE(QColor(image.pixel(120, 40)), QColor(244, 244, 244));
    }

    void theGridShowsTheStoreAndFiltersWhenFilled()
    {
        // The visits are 25 h and 23 h old, so the today filter is expected to keep only the newer
        // one, as checked further down.
        m_service->store().recordVisit("http://old.test/", "Old", now() - 25 * 3600);
        m_service->store().recordVisit("http://new.test/", "New", now() - 23 * 3600);
        FakeHost host;
        HistoryPane pane(host, *m_service);

        // An empty grid at first use has no header either.
        QCOMPARE(pane.HGrid->model()->headerData(0, Qt::Horizontal).toString(), QString());

        // Switching to the grid fills it, so the header appears and the rows come in store order,
        // oldest first.
        QTest::mouseClick(pane.HB001, Qt::LeftButton);
        QVERIFY(!pane.HGrid->isHidden() && pane.HView->isHidden());
        QCOMPARE(pane.HL002->text(), QStringLiteral("View history information ..."));
        QCOMPARE(pane.HGrid->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Url"));
        QCOMPARE(gridColumn(pane.HGrid, 2), (QStringList{QStringLiteral("http://old.test/"), QStringLiteral("http://new.test/")}));
        QCOMPARE(pane.HGrid->horizontalHeader()->defaultSectionSize(), 100);
        QCOMPARE(pane.HGrid->verticalHeader()->defaultSectionSize(), 16);
        // The times are whole: their columns are as wide as a time needs.
        const QString shown = pane.HGrid->model()->index(0, 0).data().toString();
        for (int column : {0, 3, 4})
            QVERIFY2(pane.HGrid->columnWidth(column) > pane.HGrid->fontMetrics().horizontalAdvance(shown),
                     qPrintable(QStringLiteral("column %1 is %2 wide for \"%3\"")
                                    .arg(column).arg(pane.HGrid->columnWidth(column)).arg(shown)));

        // The switch changes nothing until the grid is shown again; its
        // state is kept while the caption says something else.
        pane.HB004Click();
        QVERIFY(pane.VisitedToday);
        QCOMPARE(pane.gridModel().rowCount(), 2);
        // Back to the list and then to the grid again, which refills it with the filter on.
        QTest::mouseClick(pane.HB001, Qt::LeftButton);
        QCOMPARE(pane.HL002->text(), QStringLiteral("View history time analyzer ..."));
        QVERIFY(pane.VisitedToday);
        QTest::mouseClick(pane.HB001, Qt::LeftButton);
        QCOMPARE(gridColumn(pane.HGrid, 2), QStringList{QStringLiteral("http://new.test/")});

        // Choosing a row opens it.
        emit pane.HGrid->activated(pane.HGrid->model()->index(0, 1));
        QCOMPARE(host.navigated, QStringList{QStringLiteral("http://new.test/")});
    }

    void theListGroupsByDayAndSiteAndOpensPages()
    {
        // The two visits, with and without www, are expected to group under one site, and one of
        // them has no title.
        m_service->store().recordVisit("http://www.site.test/a", "A", now());
        m_service->store().recordVisit("http://site.test/b", "", now());
        FakeHost host;
        HistoryPane pane(host, *m_service);
        pane.resize(398, 300);
        // Showing the pane builds the list, because the list starts out dirty.
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        QCOMPARE(pane.HView->topLevelItemCount(), 1);
        QTreeWidgetItem *today = pane.HView->topLevelItem(0);
        QCOMPARE(today->text(0), QStringLiteral("Today"));
        QCOMPARE(today->childCount(), 1);
        QTreeWidgetItem *site = today->child(0);
        QCOMPARE(site->text(0), QStringLiteral("site.test"));
        QCOMPARE(site->childCount(), 2);
        // The pages must be expanded to have rectangles that can be clicked.
        pane.HView->expandAll();
        // The order of the pages within a site is not assumed.
        QTreeWidgetItem *untitled = site->child(0)->text(0) == QStringLiteral("A") ? site->child(1) : site->child(0);
        QCOMPARE(untitled->text(0), QStringLiteral("http://site.test/b")); // no title: the address
        // A single click on a page navigates to it.
        QTest::mouseClick(pane.HView->viewport(), Qt::LeftButton, {}, pane.HView->visualItemRect(untitled).center());
        QCOMPARE(host.navigated, QStringList{QStringLiteral("http://site.test/b")});

        // A new visit shows up by itself.
        m_service->recordVisit(QUrl(QStringLiteral("http://other.test/")), QStringLiteral("Other"));
        QTRY_COMPARE(pane.HView->topLevelItem(0)->childCount(), 2);
    }

    void clearingEmptiesTheStoreAndExitClearsWhenAsked()
    {
        m_service->store().recordVisit("http://a.test/", "A", now());
        FakeHost host;
        {
            HistoryPane pane(host, *m_service);
            // Emitting entered sets the host's process text to the hover string, misspelling
            // included.
            emit pane.HB002->entered();
            QCOMPARE(host.processText, QStringLiteral("Delete brousing history ..."));
            // The host has no profile, so clicking clears only the store.
            QTest::mouseClick(pane.HB002, Qt::LeftButton);
            QVERIFY(m_service->store().entries(now()).empty());
        }

        m_service->store().recordVisit("http://b.test/", "B", now());
        HistoryPane keep(host, *m_service);
        // Leaving the event loop emits aboutToQuit, which runs the pane's deletion check.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        qApp->exec(); // leaving the event loop: the switch is off, the history stays
        QCOMPARE(m_service->store().entries(now()).size(), size_t(1));

        // With the switch on, the next exit empties the store.
        keep.HB003Click();
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        qApp->exec();
        QVERIFY(m_service->store().entries(now()).empty());
    }

    void everyPageLoadOfTheEngineIsAVisitWithItsTitle()
    {
        // Serves a titled page for each path, so /one is titled "Loopback one", and every reply
        // carries the same Last-Modified header.
        test::TestHttpServer server([](const test::HttpRequest &r) {
            test::HttpReply reply;
            reply.headers = {{"Content-Type", "text/html"}, {"Last-Modified", "Tue, 05 Jan 2027 10:20:30 GMT"}};
            reply.body = "<html><head><title>Loopback " + r.target.substr(1) + "</title></head><body>x</body></html>";
            return reply;
        });
        // A profile built without a name is off the record, so the test writes nothing to disk.
        QWebEngineProfile profile; // off the record
        QWebEnginePage page(&profile);
        // Attaching hooks the page's load and title signals into the service.
        m_service->attach(&page);
        for (const char *path : {"/one", "/two"}) {
            QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
            page.load(QUrl(QString::fromStdString(server.url(path))));
            QVERIFY(loaded.wait(30000));
        }
        // lastUpdated is written by an asynchronous JavaScript callback after the load, so the
        // test polls for up to 10 s.
        QTRY_VERIFY_WITH_TIMEOUT(m_service->store().entries(now()).size() == 2 &&
                                     m_service->store().entries(now())[1].lastUpdated == 1799144430,
                                 10000);
        const auto entries = m_service->store().entries(now());
        QCOMPARE(QString::fromStdString(entries[0].url), QString::fromStdString(server.url("/one")));
        QCOMPARE(QString::fromStdString(entries[0].title), QStringLiteral("Loopback one"));
        QCOMPARE(QString::fromStdString(entries[1].title), QStringLiteral("Loopback two"));

        // about:blank and data: pages are no visits.
        QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
        // Inline HTML does not load over http, https, ftp or file, so recordable rejects it and
        // the count stays at 2.
        page.setHtml(QStringLiteral("<title>inline</title>"));
        QVERIFY(loaded.wait(30000));
        QCOMPARE(m_service->store().entries(now()).size(), size_t(2));
    }
};

} // namespace umb

int main(int argc, char **argv)
{
    // prepareWebEngine runs before the QApplication is constructed.
    umb::prepareWebEngine();
    QApplication app(argc, argv);
    umb::HistoryPaneTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "historypane_test.moc"
