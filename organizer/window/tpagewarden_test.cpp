// The browser window on the offscreen platform with the real engine and pages
// served on 127.0.0.1.

#include "tpagewarden.h"

#include "browserglyphs.h"
#include "browserregistry.h"
#include "downloadtarget.h"
#include "inifile.h"
#include "testhttpserver.h"
#include "webview.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineHistory>
#include <QWebEnginePage>

#include <functional>
#include <memory>

using namespace umb;
using umb::test::HttpReply;
using umb::test::HttpRequest;
using umb::test::TestHttpServer;

namespace {

// Wraps body in a minimal HTML document whose title is what the window title and status line are
// later compared with.
std::string page(const std::string &title, const std::string &body = {})
{
    return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

// Handler for the test server: picks the reply by the exact request target. Any target not listed,
// including one with a query string, gets a 404 reply whose page is titled "Missing".
HttpReply serve(const HttpRequest &req)
{
    HttpReply r;
    r.headers = {{"Content-Type", "text/html; charset=utf-8"}};
    // Page A links to /b by an anchor with id "b"; the tests navigate by address rather than by
    // clicking it.
    if (req.target == "/a") {
        r.body = page("Page A", "<a id='b' href='/b'>to b</a>");
    } else if (req.target == "/b") {
        r.body = page("Page B");
    } else if (req.target == "/popup") {
        // The script asks for a second window at load time, which is what makes the engine raise a
        // new-window request in the new-window test.
        r.body = page("Opener", "<script>window.open('/child')</script>");
    } else if (req.target == "/child") {
        r.body = page("Child Title");
    } else if (req.target == "/slow") {
        // Half a page, then the server holds the connection: the engine stays busy.
        r.body = page("Slow", std::string(4096, ' ') + "<p>never ends</p>");
        // The busy state this produces is what the refused-close test waits for before it tries to
        // close.
        r.stallAfter = 100;
    } else if (req.target == "/file.bin") {
        // The attachment disposition turns the reply into a download instead of a page, suggesting
        // the name file.bin that the overwrite test has already taken.
        r.headers = {{"Content-Type", "application/octet-stream"},
                     {"Content-Disposition", "attachment; filename=\"file.bin\""}};
        r.body = "new download bytes";
    } else {
        // Status and reason are set together, so the reply line reads "404 Not Found".
        r.status = 404;
        r.reason = "Not Found";
        r.body = page("Missing");
    }
    return r;
}

// A window's own folders under a temporary folder: the suite tree, the
// delivered defaults, the browser's state file and the download folder.
struct Sandbox {
    // Removes the whole tree when the Sandbox goes out of scope, so each test starts with no
    // settings, no state file and no downloads.
    QTemporaryDir dir;
    PagewardenPaths paths;

    // withDefaults copies the delivered WebTools.ini into share/Config; withCatalogues copies
    // every catalogue named in OrganizerFiles::Catalogues from the build's share folder into
    // share/MDB.
    explicit Sandbox(bool withDefaults = false, bool withCatalogues = true)
    {
        const std::string base = dir.path().toStdString();
        const std::string delivered = base + "/share/";
        // The delivered MDB folder exists in every sandbox, and stays empty when withCatalogues is
        // false.
        QDir().mkpath(QString::fromStdString(delivered + "MDB"));
        if (withCatalogues) {
            for (const char *name : OrganizerFiles::Catalogues)
                QFile::copy(QStringLiteral(UMB_ORGANIZER_SHARE_DIR "/MDB/") + QLatin1String(name),
                            QString::fromStdString(delivered + "MDB/" + name));
        }
        if (withDefaults) {
            QDir().mkpath(QString::fromStdString(delivered + "Config"));
            QFile::copy(QStringLiteral(UMB_ORGANIZER_SHARE_DIR "/Config/WebTools.ini"),
                        QString::fromStdString(delivered + "Config/WebTools.ini"));
        }
        // The delivered path ends in a slash because file names are appended to it by plain string
        // concatenation.
        paths.files = OrganizerFiles(SuiteFolders(base + "/docs"), delivered);
        paths.registryFile = base + "/BrowserState.ini";
        // The download folder is only named here, not created; the overwrite test makes it itself
        // before placing a file in it.
        paths.downloadFolder = dir.filePath(QStringLiteral("Downloads"));
    }
    std::string settingsFile() const { return paths.files.settingsFile(); }
    // Creates the configuration folder first, since QFile does not create missing folders. A
    // failed open is recorded by QVERIFY but ends only this helper; the calling test goes on.
    void writeSettings(const std::string &text) const
    {
        QDir().mkpath(QString::fromStdString(paths.files.folders().config()));
        QFile f(QString::fromStdString(settingsFile()));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text.c_str());
    }
};

// The spy only sees loads that finish after it exists, so a load that has already finished before
// the call makes this wait run into its timeout.
bool waitLoaded(TPagewarden &w, int timeout = 20000)
{
    QSignalSpy spy(w.WB, &QWebEngineView::loadFinished);
    return spy.wait(timeout);
}

// Runs action (nothing: a load already asked for) and waits until a load has
// finished with the window at url.
bool showsPage(TPagewarden &w, const QString &url, const std::function<void()> &action = {})
{
    // The spy is made before the action runs, so a load that the action starts and finishes
    // quickly is still counted.
    QSignalSpy finished(w.WB, &QWebEngineView::loadFinished);
    if (action)
        action();
    QElapsedTimer t;
    t.start();
    // Polls every 20 ms for up to 20 s. All three conditions are needed: the address can change
    // before its load ends, and a finished signal may belong to an earlier page.
    while (t.elapsed() < 20000) {
        if (!finished.isEmpty() && w.WB->url().toString() == url && !w.isBusy())
            return true;
        QTest::qWait(20);
    }
    // On timeout this logs what was actually seen, e.g. the finished count and the address at that
    // moment, to show which condition failed.
    qWarning() << "not shown:" << url << "finished" << finished.count() << "at" << w.WB->url() << "busy" << w.isBusy();
    return false;
}

// A web page catalogue of one row; the buttons past it repeat it.
void writePageCatalogue(const std::string &file, const QString &address)
{
    // One 48x48 solid picture, saved as BMP and then base64-encoded, serves as the Up, Hot and
    // Down pictures of the single row.
    QImage picture(48, 48, QImage::Format_RGB888);
    picture.fill(QColor(98, 98, 49));
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    const QByteArray blob = bmp.toBase64();
    QFile f(QString::fromStdString(file));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The datapacket declares seven fields and holds one row numbered 1. The address is written
    // unchanged between quotes; the test addresses are plain server URLs.
    f.write("<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
            "<FIELD attrname=\"No\" fieldtype=\"i4\"/>"
            "<FIELD attrname=\"Up\" fieldtype=\"bin.hex\" SUBTYPE=\"Graphics\"/>"
            "<FIELD attrname=\"Hot\" fieldtype=\"bin.hex\" SUBTYPE=\"Graphics\"/>"
            "<FIELD attrname=\"Down\" fieldtype=\"bin.hex\" SUBTYPE=\"Graphics\"/>"
            "<FIELD attrname=\"Address\" fieldtype=\"string.uni\" WIDTH=\"2048\"/>"
            "<FIELD attrname=\"Hint\" fieldtype=\"string.uni\" WIDTH=\"256\"/>"
            "<FIELD attrname=\"Name\" fieldtype=\"string.uni\" WIDTH=\"256\"/>"
            "</FIELDS><PARAMS/></METADATA><ROWDATA><ROW No=\"1\" Up=\"" + blob + "\" Hot=\"" + blob + "\" Down=\"" + blob
            + "\" Address=\"" + address.toUtf8() + "\" Hint=\"Hint B\" Name=\"Name B\"/></ROWDATA></DATAPACKET>");
}

// Counts every request in the server's whole history whose target matches exactly; because that
// history is shared by all tests, callers compare counts taken before and after.
int requestsFor(const TestHttpServer &server, const std::string &target)
{
    int n = 0;
    for (const HttpRequest &r : server.requests())
        n += r.target == target;
    return n;
}

} // namespace

// Each private slot is one test; the ones with a _data partner run once per row of their table.
class TPagewardenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void startState_data();
    void startState();
    void navigationTrimsAndRemembersTypedAddresses();
    void backAndForwardFollowTheHistory();
    void progressAndStatusTexts_data();
    void progressAndStatusTexts();
    void secureLevels_data();
    void secureLevels();
    void hoverTexts_data();
    void hoverTexts();
    void newWindowIsACopyAndRenamesTheMainWindow();
    void closeIsRefusedWhileBusy();
    void exitWritesEverySettingAndClearsTypedAddresses();
    void downloadsNeverOverwrite();
    void downloadNames_data();
    void downloadNames();
    void catalogueButtonsNavigate();
    void certificateErrorsAreRefused();
    void missingCataloguesLeaveButtonsEmpty();

private:
    // One server serves every test; it is made once in initTestCase, and requests() accumulates
    // across tests.
    std::unique_ptr<TestHttpServer> m_server;
    // Turns a path such as "/a" into an absolute address on the test server.
    QString url(const char *path) const { return QString::fromStdString(m_server->url(path)); }
};

void TPagewardenTest::initTestCase()
{
    m_server = std::make_unique<TestHttpServer>(serve);
}

void TPagewardenTest::startState_data()
{
    QTest::addColumn<QString>("settings");      // "-": no file and no default
    QTest::addColumn<QString>("lastVisited");   // in the browser's state file
    QTest::addColumn<QString>("startAddress");  // the command line
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("systemPanel");
    QTest::addColumn<bool>("speedButtons");
    QTest::addColumn<bool>("ecoMode");
    QTest::addColumn<QString>("startsAt");      // "home", or a path on the server
    QTest::addColumn<bool>("startSwitchOn");

    // With no file at all the window comes up 800x500, shows only the speed buttons and opens the
    // home page with the start switch off.
    QTest::newRow("first run without any file") << "-" << "" << "" << QSize(800, 500) << false << true
                                                << false << "home" << false;
    // A stored width of 700 comes back as 800 while the height of 620 is kept; the panel and eco
    // keys switch the system panel and eco mode on and the speed buttons off.
    QTest::newRow("width 700 is read as 800")
        << "[SIZE]\nWidth=700\nHeight=620\n[PANELS VISIBLE]\nSystem Panel=1\nSpeed Buttons=0\n[ECO MODE]\nEco Mode=1\n"
        << "" << "" << QSize(800, 620) << true << false << true << "home" << false;
    // A POSITION section before SIZE must not disturb reading the size of 1000x600.
    QTest::newRow("POSITION and SIZE in capitals") << "[POSITION]\nLeft=5\n[SIZE]\nWidth=1000\nHeight=600\n" << ""
                                                   << "" << QSize(1000, 600) << false << true << false << "home"
                                                   << false;
    // With the switch on and an http address in the state file, the window opens that address and
    // shows the start switch on.
    QTest::newRow("last visited page opens") << "[WEB PAGE]\nLast Visited Page=1\n" << "/a" << "" << QSize(800, 500)
                                             << false << true << false << "/a" << true;
    // A last visited address that is not http falls back to the home page and leaves the switch
    // off.
    QTest::newRow("last visited page without http is not opened")
        << "[WEB PAGE]\nLast Visited Page=1\n" << "file:///tmp/page.html" << "" << QSize(800, 500) << false << true
        << false << "home" << false;
    QTest::newRow("switch off keeps the home page") << "[WEB PAGE]\nLast Visited Page=0\n" << "/a" << ""
                                                    << QSize(800, 500) << false << true << false << "home" << false;
    // The command-line address wins over the last visited page, after its surrounding spaces are
    // trimmed, while the switch still reads on.
    QTest::newRow("address on the command line") << "[WEB PAGE]\nLast Visited Page=1\n" << "/a" << "  /b  "
                                                 << QSize(800, 500) << false << true << false << "/b" << true;
}

void TPagewardenTest::startState()
{
    QFETCH(QString, settings);
    QFETCH(QString, lastVisited);
    QFETCH(QString, startAddress);
    QFETCH(QSize, size);
    QFETCH(bool, systemPanel);
    QFETCH(bool, speedButtons);
    QFETCH(bool, ecoMode);
    QFETCH(QString, startsAt);
    QFETCH(bool, startSwitchOn);

    Sandbox box;
    if (settings != QLatin1String("-"))
        box.writeSettings(settings.toStdString());
    auto onServer = [this](const QString &s) { return s.startsWith(QLatin1Char('/')) ? url(s.toLatin1()) : s; };
    if (!lastVisited.isEmpty())
        BrowserRegistry(box.paths.registryFile).setLastVisitedPage(onServer(lastVisited).toStdString());

    // A non-empty start address is padded with two spaces on each side so that the window's
    // trimming is exercised; an empty cell passes a null QString, meaning no command-line address.
    TPagewarden w(box.paths, startAddress.isEmpty() ? QString() : QStringLiteral("  ") + onServer(startAddress.trimmed()) + QStringLiteral("  "));
    // "home" is resolved through the window itself, since the home page depends on the registry
    // and the delivered start page.
    const QString expected = startsAt == QLatin1String("home") ? w.homePage() : url(startsAt.toLatin1());
    QVERIFY(showsPage(w, expected, [&] { w.show(); }));

    QCOMPARE(w.size(), size);
    // The outline follows the restored size.
    QCOMPARE(w.P[2], QPoint(780 + size.width() - 800, 0));
    QCOMPARE(w.P[8], QPoint(535 + size.width() - 800, 499 + size.height() - 500));
    QCOMPARE(!w.SystemPanel->isHidden(), systemPanel);
    QCOMPARE(!w.SpeedBtnPanel->isHidden(), speedButtons);
    QCOMPARE(!w.ECOModePanel->isHidden(), ecoMode);
    // The caption keeps its leading space in both states.
    QCOMPARE(w.WBL002->text(), ecoMode ? QStringLiteral(" ECO Mode ON") : QStringLiteral(" ECO Mode OFF"));
    QCOMPARE(w.StartPageSwitchOn, startSwitchOn);
    // None of the rows sets an interface option, so all of them must read false.
    for (bool option : w.webToolsSettings().interfaceOptions)
        QVERIFY(!option);
    // Forward and back start disabled because the history holds only the first page.
    QVERIFY(!w.WBB001->isEnabled());
    QVERIFY(!w.WBB002->isEnabled());
    // A disabled browser button shows its disabled picture.
    QCOMPARE(w.WBB001->currentPicture().toImage(),
             browserFace(BrowserGlyph::Forward, {34, 34}, skin::ButtonState::Disabled).toImage());

    // The tool tabs are checked by count and by the first and last captions.
    QCOMPARE(w.PageControl->count(), 4);
    QCOMPARE(w.PageControl->tabText(0), QStringLiteral("Web Pages"));
    QCOMPARE(w.PageControl->tabText(3), QStringLiteral("Information"));
}

void TPagewardenTest::navigationTrimsAndRemembersTypedAddresses()
{
    Sandbox box;
    TPagewarden w(box.paths, url("/b"));
    QVERIFY(showsPage(w, url("/b"), [&] { w.show(); }));

    // Taken before typing, so that only the request caused by this Enter is counted.
    const int firstBefore = requestsFor(*m_server, "/a");
    w.URLEdit->setFocus();
    // Spaces on both sides of the typed address must be trimmed before navigating and before it is
    // remembered.
    w.URLEdit->setEditText(QStringLiteral("   ") + url("/a") + QStringLiteral("  "));
    QVERIFY(showsPage(w, url("/a"), [&] { QTest::keyClick(w.URLEdit->lineEdit(), Qt::Key_Return); }));
    QCOMPARE(w.URLEdit->currentText(), url("/a"));
    QTRY_COMPARE(w.windowTitle(), QStringLiteral("Page A"));
    QCOMPARE(w.ProcessEdit->text(), QStringLiteral("Page A"));
    // Exactly one more request proves that a single Enter navigates once.
    QCOMPARE(requestsFor(*m_server, "/a"), firstBefore + 1);
    // The state file holds the trimmed address as the only typed address, and the box lists it
    // first.
    QCOMPARE(BrowserRegistry(box.paths.registryFile).typedUrls(), std::vector<std::string>{url("/a").toStdString()});
    QCOMPARE(w.URLEdit->itemText(0), url("/a"));

    // Enter on an address that is in the list already still navigates once.
    const int before = requestsFor(*m_server, "/a");
    // Typing an address the list already holds must still navigate, and only once.
    w.URLEdit->setEditText(url("/a"));
    QTest::keyClick(w.URLEdit->lineEdit(), Qt::Key_Return);
    QVERIFY(waitLoaded(w));
    // Gives a second, duplicate request time to arrive before counting.
    QTest::qWait(300);
    QCOMPARE(requestsFor(*m_server, "/a"), before + 1);

    // Go with the text of the box, typed without a scheme.
    w.URLEdit->setEditText(url("/b").mid(int(qstrlen("http://"))));
    QVERIFY(showsPage(w, url("/b"), [&] { w.GB001->click(); }));
}

// WBB002 goes back, WBB001 goes forward, and WBB004 is the stop button, which stays disabled while
// no load is running.
void TPagewardenTest::backAndForwardFollowTheHistory()
{
    Sandbox box;
    TPagewarden w(box.paths, url("/a"));
    QVERIFY(showsPage(w, url("/a"), [&] { w.show(); }));
    QVERIFY(!w.WBB002->isEnabled());
    QVERIFY(!w.WBB004->isEnabled());

    QVERIFY(showsPage(w, url("/b"), [&] { w.navigate(url("/b")); }));
    // Polled rather than checked once, because the history buttons may update after loadFinished
    // has been seen.
    QTRY_VERIFY(w.WBB002->isEnabled());
    QVERIFY(!w.WBB001->isEnabled());

    // Going back to /a must enable forward and disable back, since /a is the first history entry.
    QVERIFY(showsPage(w, url("/a"), [&] { w.WBB002->click(); }));
    QTRY_VERIFY(w.WBB001->isEnabled());
    QVERIFY(!w.WBB002->isEnabled());

    QVERIFY(showsPage(w, url("/b"), [&] { w.WBB001->click(); }));
    QTRY_VERIFY(!w.WBB001->isEnabled());
    QVERIFY(w.WBB002->isEnabled());
    QVERIFY(!w.WBB004->isEnabled());
}

// Percent is progress times 100 divided by maximum, cut toward zero: 1 of 3 gives 33. Rows with
// progress 0, maximum 1 or maximum 0 expect 0 and an empty status line.
void TPagewardenTest::progressAndStatusTexts_data()
{
    QTest::addColumn<int>("progress");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("status");
    QTest::newRow("half") << 50 << 100 << 50 << "Download Progress ... ";
    QTest::newRow("one of three") << 1 << 3 << 33 << "Download Progress ... ";
    QTest::newRow("nothing yet") << 0 << 100 << 0 << "";
    QTest::newRow("maximum 1") << 1 << 1 << 0 << "";
    QTest::newRow("maximum 0") << 5 << 0 << 0 << "";
}

void TPagewardenTest::progressAndStatusTexts()
{
    QFETCH(int, progress);
    QFETCH(int, maximum);
    QFETCH(int, percent);
    QFETCH(QString, status);
    Sandbox box;
    TPagewarden w(box.paths, QStringLiteral("about:blank"));
    // Preset to 77 and "before", so the rows expecting 0 and an empty text prove that both were
    // overwritten.
    w.ProgressBar->setValue(77);
    w.showProcessText(QStringLiteral("before"));
    // Called directly, without the engine, so each row controls the exact numbers.
    w.WBProgressChange(progress, maximum);
    QCOMPARE(w.ProgressBar->value(), percent);
    QCOMPARE(w.ProcessEdit->text(), status);
}

// Levels 0, 1, 2, 5 and 6 have names; 7 and -1 leave only the prefix.
void TPagewardenTest::secureLevels_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("caption");
    QTest::newRow("0") << 0 << "Secure Level: UnSecure";
    QTest::newRow("1") << 1 << "Secure Level: Mixed";
    QTest::newRow("2") << 2 << "Secure Level: Unknown Bits";
    QTest::newRow("5") << 5 << "Secure Level: Fortezza";
    QTest::newRow("6") << 6 << "Secure Level: 128 Bit";
    QTest::newRow("7") << 7 << "Secure Level: ";
    QTest::newRow("-1") << -1 << "Secure Level: ";
}

void TPagewardenTest::secureLevels()
{
    QFETCH(int, level);
    QFETCH(QString, caption);
    Sandbox box;
    TPagewarden w(box.paths, QStringLiteral("about:blank"));
    w.WBSetSecureLockIcon(level);
    QCOMPARE(w.SecurityLabel->text(), caption);
    // The label keeps a width of 200 whatever caption it shows.
    QCOMPARE(w.SecurityLabel->width(), 200);
    // Only the scheme decides the level: https in either case gives 6 and http gives 0.
    QCOMPARE(TPagewarden::secureLockLevel(QUrl(QStringLiteral("https://example.org/"))), 6);
    QCOMPARE(TPagewarden::secureLockLevel(QUrl(QStringLiteral("HTTPS://example.org/"))), 6);
    QCOMPARE(TPagewarden::secureLockLevel(QUrl(QStringLiteral("http://example.org/"))), 0);
}

// WBB006's text depends on whether the system panel is shown; every other control has one fixed
// text.
void TPagewardenTest::hoverTexts_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("systemPanel");
    QTest::addColumn<QString>("text");
    QTest::newRow("GB001") << "GB001" << false << "Go to selected page ...";
    QTest::newRow("WBL001") << "WBL001" << false << "Go to selected page ...";
    QTest::newRow("WBB001") << "WBB001" << false << "Page Forward ...";
    QTest::newRow("WBB002") << "WBB002" << false << "Page Back ...";
    QTest::newRow("WBB003") << "WBB003" << false << "Refresh selected web-page ... [F5]";
    QTest::newRow("WBB004") << "WBB004" << false << "Stop ... [Ecs]";
    QTest::newRow("WBB005") << "WBB005" << false << "Start buttons editor ...";
    QTest::newRow("WBB006 panel shown") << "WBB006" << true << "Set system panel > OFF";
    QTest::newRow("WBB006 panel hidden") << "WBB006" << false << "Set system panel > ON";
    QTest::newRow("MB003") << "MB003" << false << "Minimize window ...";
    QTest::newRow("MB004") << "MB004" << false << "Close Pagewarden ...";
}

void TPagewardenTest::hoverTexts()
{
    QFETCH(QString, control);
    QFETCH(bool, systemPanel);
    QFETCH(QString, text);
    Sandbox box;
    TPagewarden w(box.paths, QStringLiteral("about:blank"));
    w.SystemPanel->setVisible(systemPanel);
    // Controls are found by object name, so each one must carry its field's name as objectName.
    auto *target = w.findChild<QWidget *>(control);
    QVERIFY(target);
    // Enter and Leave are sent directly, because the offscreen platform has no real pointer to
    // move.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(target, &enter);
    QCOMPARE(w.ProcessEdit->text(), text);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(target, &leave);
    // Leaving a control clears the status line again.
    QCOMPARE(w.ProcessEdit->text(), QString());
}

void TPagewardenTest::newWindowIsACopyAndRenamesTheMainWindow()
{
    Sandbox box;
    // The main window is 1000 wide with eco mode and the system panel on; the new window must keep
    // the panels but still be 800x500.
    box.writeSettings("[SIZE]\nWidth=1000\n[ECO MODE]\nEco Mode=1\n[PANELS VISIBLE]\nSystem Panel=1\n");
    TPagewarden w(box.paths, url("/b"));
    // Both changes come after creation: the new window must take over ELP[0]'s text but come out
    // with an empty URLAddress[0].
    w.URLAddress[0] = QStringLiteral("http://example.org/");
    w.ELP[0]->setText(QStringLiteral("Tracer"));
    QVERIFY(showsPage(w, url("/b"), [&] { w.show(); }));
    QTRY_COMPARE(w.windowTitle(), QStringLiteral("Page B"));

    QSignalSpy opened(&w, &TPagewarden::newWindowOpened);
    w.navigate(url("/popup"));
    QVERIFY(opened.wait(20000));
    // The signal carries the new window; unique_ptr takes it, so it is deleted when the test ends.
    std::unique_ptr<TPagewarden> child(opened.first().first().value<TPagewarden *>());
    QVERIFY(child);
    // The new window reports a WindowCount of 1.
    QCOMPARE(child->WindowCount, 1);
    QCOMPARE(child->size(), QSize(800, 500));
    QVERIFY(child->isVisible());
    QVERIFY(!child->SystemPanel->isHidden());
    QVERIFY(!child->ECOModePanel->isHidden());
    QCOMPARE(child->ELP[0]->text(), QStringLiteral("Tracer"));
    QCOMPARE(child->URLAddress[0], QString());
    QTRY_COMPARE_WITH_TIMEOUT(child->WB->url().toString(), url("/child"), 20000);
    // The page's title names the main window, whichever window shows it.
    QTRY_COMPARE(w.windowTitle(), QStringLiteral("Child Title"));
    // The new window keeps the program caption, since page titles rename only the main window.
    QCOMPARE(child->windowTitle(), QStringLiteral("Pagewarden"));
}

void TPagewardenTest::closeIsRefusedWhileBusy()
{
    Sandbox box;
    TPagewarden w(box.paths, url("/b"));
    QSignalSpy closed(&w, &TPagewarden::closed);
    QVERIFY(showsPage(w, url("/b"), [&] { w.show(); }));

    w.navigate(url("/slow"));
    // /slow never completes, so the window becomes busy and stays busy until something stops the
    // load.
    QTRY_VERIFY_WITH_TIMEOUT(w.isBusy(), 10000);
    QTRY_VERIFY(w.WBB004->isEnabled());
    // close() returns false when the close event is ignored, and no closed signal may be emitted.
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    QCOMPARE(closed.count(), 0);
    // The refused close stopped the load; the next close goes through.
    QTRY_VERIFY_WITH_TIMEOUT(!w.isBusy(), 10000);
    const QString shown = w.WB->url().toString();
    QVERIFY(w.close());
    QCOMPARE(closed.count(), 1);
    // Closing writes the address shown at that moment as the last visited page.
    QCOMPARE(QString::fromStdString(BrowserRegistry(box.paths.registryFile).lastVisitedPage()), shown);
}

// The window lives in an inner block, so its destruction at the closing brace is what writes the
// settings that are read back below.
void TPagewardenTest::exitWritesEverySettingAndClearsTypedAddresses()
{
    // The delivered WebTools.ini is present, so the window copies it in at start.
    Sandbox box(true);
    {
        TPagewarden w(box.paths, QStringLiteral("about:blank"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The delivered defaults were copied in at start.
        QVERIFY(QFile::exists(QString::fromStdString(box.settingsFile())));
        w.URLEdit->setEditText(url("/b"));
        QTest::keyClick(w.URLEdit->lineEdit(), Qt::Key_Return);
        QVERIFY(!BrowserRegistry(box.paths.registryFile).typedUrls().empty());
        w.resize(900, 520);
        // Switches the system panel off, and the click on WBL002 switches eco mode off; the file
        // read back below must show both as 0.
        w.WBB006->click();
        QTest::mouseClick(w.WBL002, Qt::LeftButton);
        // Option index 3 is written as "Dont Use Scroll Bars".
        w.webToolsSettings().interfaceOptions[3] = true;
        w.LastVisited = true;
    }
    IniFile ini(box.settingsFile());
    QVERIFY(ini.load());
    // All 19 download options and 29 interface options are written, not just the changed ones.
    QCOMPARE(ini.keys("DOWNLOAD OPTIONS").size(), size_t(19));
    QCOMPARE(ini.keys("USER INTERFACE OPTIONS").size(), size_t(29));
    QCOMPARE(ini.readString("Size", "Width", ""), std::string("900"));
    QCOMPARE(ini.readString("Size", "Height", ""), std::string("520"));
    // The delivered file shows the side panel and the application buttons;
    // both were switched off.
    QCOMPARE(ini.readString("PANELS VISIBLE", "System Panel", ""), std::string("0"));
    QCOMPARE(ini.readString("ECO MODE", "Eco Mode", ""), std::string("0"));
    QCOMPARE(ini.readString("USER INTERFACE OPTIONS", "Dont Use Scroll Bars", ""), std::string("1"));
    QCOMPARE(ini.readString("WEB PAGE", "Last Visited Page", ""), std::string("1"));
    // Typed addresses entered during the session are cleared from the state file at exit.
    QVERIFY(BrowserRegistry(box.paths.registryFile).typedUrls().empty());
}

void TPagewardenTest::downloadsNeverOverwrite()
{
    Sandbox box;
    QDir().mkpath(box.paths.downloadFolder);
    QFile old(box.paths.downloadFolder + QStringLiteral("/file.bin"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("keep me");
    old.close();

    TPagewarden w(box.paths, url("/b"));
    QVERIFY(showsPage(w, url("/b"), [&] { w.show(); }));
    w.navigate(url("/file.bin"));
    // The existing file.bin makes the download go to "file (1).bin".
    const QString saved = box.paths.downloadFolder + QStringLiteral("/file (1).bin");
    // Waits on the status line, which names the full saved path once the download is complete.
    QTRY_VERIFY_WITH_TIMEOUT(w.ProcessEdit->text().startsWith(QStringLiteral("Download complete")), 20000);
    QCOMPARE(w.ProcessEdit->text(), QStringLiteral("Download complete: ") + saved);
    QFile got(saved);
    QVERIFY(got.open(QIODevice::ReadOnly));
    QCOMPARE(got.readAll(), QByteArray("new download bytes"));
    // Reopened to prove the old file still holds its own bytes.
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("keep me"));
}

void TPagewardenTest::downloadNames_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("suggested");
    QTest::addColumn<QString>("expected");
    // A number is inserted before the first dot ("src (1).tar.gz"), appended when there is no
    // suffix or the name starts with a dot, and counts up past taken numbers; folder parts are
    // dropped, and an empty name becomes "download".
    QTest::newRow("free name") << QStringList{} << "report.pdf" << "report.pdf";
    QTest::newRow("taken twice") << QStringList{"report.pdf", "report (1).pdf"} << "report.pdf" << "report (2).pdf";
    QTest::newRow("double suffix") << QStringList{"src.tar.gz"} << "src.tar.gz" << "src (1).tar.gz";
    QTest::newRow("no suffix") << QStringList{"README"} << "README" << "README (1)";
    QTest::newRow("dot file") << QStringList{".profile"} << ".profile" << ".profile (1)";
    QTest::newRow("folder part dropped") << QStringList{} << "../../etc/passwd" << "passwd";
    QTest::newRow("empty name") << QStringList{} << "" << "download";
}

void TPagewardenTest::downloadNames()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, suggested);
    QFETCH(QString, expected);
    // The existing names are created as empty files; only their presence matters.
    QTemporaryDir dir;
    for (const QString &name : existing) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // downloadTarget returns the full path inside the folder, not just the file name.
    QCOMPARE(downloadTarget(dir.path(), suggested), dir.filePath(expected));
}

void TPagewardenTest::catalogueButtonsNavigate()
{
    Sandbox box;
    // The test catalogue goes into the suite tree's MDB folder; the other catalogues come from the
    // delivered copies.
    QDir().mkpath(QString::fromStdString(box.paths.files.folders().mdb()));
    writePageCatalogue(box.paths.files.folders().mdb() + "WebPages.XML", url("/b"));
    TPagewarden w(box.paths, url("/a"));
    QVERIFY(showsPage(w, url("/a"), [&] { w.show(); }));

    QCOMPARE(w.URLAddress[0], url("/b"));
    // One row fills all twelve link entries: entry 11 repeats entry 0.
    QCOMPARE(w.URLAddress[11], url("/b"));
    QCOMPARE(w.URLHint[11], QStringLiteral("Hint B"));
    QVERIFY(!w.SB[0]->currentPicture().isNull());
    // The delivered mail and application catalogues were copied in and read.
    QVERIFY(!w.MailAddress[0].isEmpty());
    QVERIFY(!w.ELP[0]->text().isEmpty());
    // With every catalogue present, no error box named CatalogueErrors appears.
    QVERIFY(!w.findChild<QMessageBox *>(QStringLiteral("CatalogueErrors")));

    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    // Hovering a link button shows its name in the status line and its hint, with a filled
    // background, in SL001; leaving restores "WEB Resource" without the fill but keeps the name in
    // the status line.
    QApplication::sendEvent(w.SB[4], &enter);
    QCOMPARE(w.ProcessEdit->text(), QStringLiteral("Name B"));
    QCOMPARE(w.SL001->text(), QStringLiteral("Hint B"));
    QVERIFY(w.SL001->autoFillBackground());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w.SB[4], &leave);
    QCOMPARE(w.SL001->text(), QStringLiteral("WEB Resource"));
    QVERIFY(!w.SL001->autoFillBackground());
    QCOMPARE(w.ProcessEdit->text(), QStringLiteral("Name B"));

    // Button 2 repeats the single row too, so clicking it opens /b.
    QVERIFY(showsPage(w, url("/b"), [&] { w.SB[2]->click(); }));
}

void TPagewardenTest::missingCataloguesLeaveButtonsEmpty()
{
    // No delivered defaults and no catalogues at all.
    Sandbox box(false, false);
    box.writeSettings("[SIZE]\nWidth=1000\n");
    // With no start address the window opens its home page.
    TPagewarden w(box.paths);
    QVERIFY(showsPage(w, w.homePage(), [&] { w.show(); }));
    // Polled, since the error box may appear only after the page has loaded.
    QTRY_VERIFY(w.findChild<QMessageBox *>(QStringLiteral("CatalogueErrors")));
    const auto *message = w.findChild<QMessageBox *>(QStringLiteral("CatalogueErrors"));
    QVERIFY(message->text().contains(QStringLiteral("WebPages.XML")));
    // Every link address stays empty and the first button has no picture.
    for (const QString &address : w.URLAddress)
        QVERIFY(address.isEmpty());
    QVERIFY(w.SB[0]->currentPicture().isNull());
    // The creation went on: the settings were read.
    QCOMPARE(w.width(), 1000);
}

void TPagewardenTest::certificateErrorsAreRefused()
{
    // A TLS server on 127.0.0.1 with a certificate of its own making, which
    // no authority vouches for.
    if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
        QSKIP("needs openssl and python3 for a TLS server on 127.0.0.1");
    QTemporaryDir dir;
    const QString key = dir.filePath(QStringLiteral("key.pem"));
    const QString cert = dir.filePath(QStringLiteral("cert.pem"));
    QCOMPARE(QProcess::execute(QStringLiteral("openssl"),
                               {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                                QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                                QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                                QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert}),
             0);
    QFile page(dir.filePath(QStringLiteral("index.html")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<html><head><title>Behind a bad certificate</title></head><body>secret</body></html>");
    page.close();
    // The script serves the folder over TLS on a port chosen by the system (port 0) and prints
    // that port, flushed so the test can read it at once.
    const QString script = QStringLiteral(
        "import http.server, ssl, sys, functools\n"
        "h = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[3])\n"
        "s = http.server.HTTPServer(('127.0.0.1', 0), h)\n"
        "c = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER); c.load_cert_chain(sys.argv[1], sys.argv[2])\n"
        "s.socket = c.wrap_socket(s.socket, server_side=True)\n"
        "print(s.server_address[1], flush=True)\n"
        "s.serve_forever()\n");
    QProcess server;
    // The arguments follow the script's order: certificate, key, then the folder to serve.
    server.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, cert, key, dir.path()});
    QVERIFY(server.waitForReadyRead(10000));
    // The first output line is the port number.
    const QString port = QString::fromLatin1(server.readLine()).trimmed();
    QVERIFY(!port.isEmpty());

    Sandbox box;
    TPagewarden w(box.paths, QStringLiteral("about:blank"));
    w.show();
    const QString address = QStringLiteral("https://127.0.0.1:%1/index.html").arg(port);
    // Made before navigating, so the failed load's finished signal is caught.
    QSignalSpy finished(w.WB, &QWebEngineView::loadFinished);
    w.navigate(address);
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 20000);
    // The load must finish with false, meaning the page was not shown.
    QVERIFY(!finished.last().first().toBool());
    // The reason stays in the status line after the load ended.
    QVERIFY2(w.ProcessEdit->text().startsWith(QStringLiteral("Refused 127.0.0.1: certificate error")),
             qPrintable(w.ProcessEdit->text()));
    // The page's title never reaches the window, so its content was not loaded.
    QVERIFY(w.windowTitle() != QStringLiteral("Behind a bad certificate"));
    // Waiting for the end makes sure the server process is gone before its QProcess object is
    // destroyed.
    server.kill();
    server.waitForFinished();
}

int main(int argc, char **argv)
{
    // Test mode makes QStandardPaths point to test locations instead of the user's own folders.
    QStandardPaths::setTestModeEnabled(true);
    // Runs before QApplication is created.
    umb::prepareWebEngine();
    QApplication app(argc, argv);
    TPagewardenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tpagewarden_test.moc"
