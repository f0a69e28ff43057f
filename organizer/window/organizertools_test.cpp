// The "Information" and "System Tools" panes with the real engine and
// servers of the test on 127.0.0.1.
#include "bitmapbutton.h"
#include "browserhost.h"
#include "engineoptions.h"
#include "informationpane.h"
#include "lampswitch.h"
#include "panestyle.h"
#include "presslabel.h"
#include "proxiedhost.h"
#include "riperecords.h"
#include "systemtoolspane.h"
#include "testhttpserver.h"
#include "webview.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include <cmath>

using umb::test::HttpReply;
using umb::test::HttpRequest;
using umb::test::TestHttpServer;

namespace umb {
namespace {

using test::kProxiedHost;

// A BrowserHost with a real page on the given profile and little else; it records each status text
// in processTexts so tests can check the order of hover texts.
class FakeHost : public BrowserHost {
public:
    explicit FakeHost(QWebEngineProfile *profile)
        : m_page(profile)
    {
    }
    void navigate(const QString &address) override { m_page.load(QUrl::fromUserInput(address.trimmed())); }
    QUrl currentUrl() const override { return m_page.url(); }
    QString currentTitle() const override { return m_page.title(); }
    void showProcessText(const QString &text) override { processTexts << text; }
    // The const_cast lets the const accessor hand out the page the host owns, since the interface
    // returns a writable page.
    QWebEnginePage *page() const override { return const_cast<QWebEnginePage *>(&m_page); }
    QWebEngineProfile *profile() const override { return m_page.profile(); }

    QStringList processTexts;

private:
    QWebEnginePage m_page;
};

// One server answers both the RIPE search path, with the canned loopback reply, and every other
// target, with a fixed HTML page.
HttpReply pageReply(const HttpRequest &r)
{
    if (r.target.starts_with("/whois/search"))
        return test::loopbackRipeReply();
    HttpReply reply;
    reply.headers = {{"Content-Type", "text/html"}};
    reply.body = "<html><head><title>Fixture</title></head><body><p>Visible words</p></body></html>";
    return reply;
}

// The report without its date and time lines, which differ between runs.
QString withoutClock(QString text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    lines.removeIf([](const QString &l) { return l.startsWith(QStringLiteral("Date: ")) || l.startsWith(QStringLiteral("Time: ")); });
    return lines.join(QLatin1Char('\n'));
}

// The contrast ratio (1 to 21) between a picture's most common colour, its
// background, and the pixel farthest from it: the text drawn on it.
double textContrast(const QImage &image)
{
    const auto luminance = [](QRgb c) {
        const auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
    };
    // Alpha is forced to opaque, so pixels of one colour that differ only in alpha count as one.
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000];
    // The most frequent colour is taken as the background; on a tie, whichever the hash yields
    // first wins.
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    const double lb = luminance(background);
    // Starting at 1, a one-colour picture scores 1. Example: black text on white gives luminances
    // 0 and 1, so (1 + 0.05) / (0 + 0.05) = 21.
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double l = luminance(it.key());
        best = std::max(best, (std::max(l, lb) + 0.05) / (std::min(l, lb) + 0.05));
    }
    return best;
}

// Every caption of a pane, as the pane draws it, against what lies behind it.
void expectReadableCaptions(QWidget &pane)
{
    // A fixed size keeps the layout, and so which labels fall inside the shot, the same on every
    // run.
    pane.resize(398, 700);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    const QImage shot = pane.grab().toImage();
    int seen = 0;
    for (const QLabel *label : pane.findChildren<QLabel *>()) {
        // Hidden and blank labels are skipped: they draw no caption to measure.
        if (!label->isVisibleTo(&pane) || label->text().trimmed().isEmpty())
            continue;
        const QRect r(label->mapTo(&pane, QPoint(0, 0)), label->size());
        if (!shot.rect().contains(r))
            continue; // scrolled out of the pane
        ++seen;
        // 4.5 is the contrast ratio the WCAG standard asks of normal-size text.
        const double ratio = textContrast(shot.copy(r));
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 \"%2\": contrast %3")
                                              .arg(label->objectName(), label->text()).arg(ratio)));
    }
    // Guards against a pass with nothing checked, as when every label was hidden or outside the
    // shot.
    QVERIFY(seen > 0);
}

} // namespace

class OrganizerToolsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Black on black, dim olive on black or grey on grey: the captions of
    // the light panes, the switches' in both states among them.
    void captionsAreReadable()
    {
        QWebEngineProfile profile;
        FakeHost host(&profile);
        InformationPane information(&host, [] { return BrowserFacts{}; });
        expectReadableCaptions(information);
        // Built with no engine or proxy options; only its drawing is tested here.
        SystemToolsPane tools(&host, nullptr, nullptr);
        expectReadableCaptions(tools);

        QWidget strip;
        auto *off = new LampSwitch(QStringLiteral("Delete history on exit"), false, &strip);
        off->setGeometry(4, 4, 173, 18);
        auto *on = new LampSwitch(QStringLiteral("Only sites visited today"), true, &strip);
        on->setGeometry(4, 26, 173, 18);
        applyPaneStyle(&strip);
        strip.setAutoFillBackground(true);
        expectReadableCaptions(strip);
        // The caption's silver says "off"; the pane shows through while on.
        const QImage shot = strip.grab().toImage();
        // Samples 3 pixels inside the caption's top-left corner to read its fill colour.
        QCOMPARE(QColor(shot.pixel(off->mapTo(&strip, off->label()->geometry().topLeft()) + QPoint(3, 3))),
                 QColor(192, 192, 192));
        QCOMPARE(QColor(shot.pixel(on->mapTo(&strip, on->label()->geometry().topLeft()) + QPoint(3, 3))),
                 QColor(244, 244, 244));
        // Toggling the off switch must bring the same pane colour as the switch already on.
        off->toggle();
        QCOMPARE(QColor(strip.grab().toImage().pixel(off->mapTo(&strip, off->label()->geometry().topLeft()) + QPoint(3, 3))),
                 QColor(244, 244, 244));
    }

    void informationCommandByButtonAndEnter()
    {
        TestHttpServer server(pageReply);
        QWebEngineProfile profile;
        FakeHost host(&profile);
        BrowserFacts facts;
        facts.homePage = "http://home.example/";
        InformationPane pane(&host, [&] { return facts; });
        pane.setRipeServiceUrl(server.url("/whois/search"));

        // An empty domain box gives the host report; its fourth line carries the home page from
        // the facts function.
        pane.CIB001->click();
        const QStringList hostLines = pane.InfoEdit->toPlainText().split(QLatin1Char('\n'));
        QVERIFY(hostLines.value(0).startsWith(QStringLiteral("Computer Name:\t")));
        QCOMPARE(hostLines.value(3), QStringLiteral("Home Page:\thttp://home.example/"));

        // Host and port of the test server; the RIPE lookup goes to the same server through
        // setRipeServiceUrl.
        pane.HostEdit->setText(QStringLiteral("127.0.0.1:%1").arg(server.port()));
        pane.CIB001->click();
        const QString byClick = pane.InfoEdit->toPlainText();
        QVERIFY2(byClick.contains(QStringLiteral("Domain address:\t\t127.0.0.1")), qPrintable(byClick));
        QVERIFY(byClick.contains(QStringLiteral("\troute:\t\t127.0.0.0/8")));
        // Overwritten first, so an Enter that did nothing would leave "typed" behind and fail the
        // compare.
        pane.InfoEdit->setPlainText(QStringLiteral("typed"));
        QTest::keyClick(pane.HostEdit, Qt::Key_Return);
        QCOMPARE(withoutClock(pane.InfoEdit->toPlainText()), withoutClock(byClick));

        // A full address is refused: the pane is left empty.
        pane.HostEdit->setText(QString::fromStdString(server.url("/")));
        pane.CIB001->click();
        QCOMPARE(pane.InfoEdit->toPlainText(), QString());
        // The pane stays writable.
        QVERIFY(!pane.InfoEdit->isReadOnly());
    }

    // The pane's save dialog adds no extension: the name is saved as typed.
    void saveKeepsTheTypedName()
    {
        QWebEngineProfile profile;
        FakeHost host(&profile);
        InformationPane pane(&host, {});
        pane.InfoEdit->setPlainText(QStringLiteral("report text"));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("report"));
        // A zero-timeout shot runs inside the modal dialog's event loop, since the click below
        // blocks until the dialog closes.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->selectFile(file);
            static_cast<QDialog *>(dialog)->accept();
        });
        pane.EIB001->click();
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        // The file starts as RTF and holds the text, under exactly the typed name.
        QVERIFY(bytes.startsWith("{\\rtf1"));
        QVERIFY(bytes.contains("report text"));
        QVERIFY(!QFile::exists(file + QStringLiteral(".rtf")));
    }

    void hoverTextsGoToTheStatusLine()
    {
        QWebEngineProfile profile;
        FakeHost host(&profile);
        InformationPane pane(&host, {});
        QEvent enter(QEvent::Enter);
        QEvent leave(QEvent::Leave);
        // Events go straight to the buttons, so the filter runs without a real mouse; the expected
        // list is the enter text, an empty text on leave, then the next button's text.
        QApplication::sendEvent(pane.EIB007, &enter);
        QApplication::sendEvent(pane.EIB007, &leave);
        QApplication::sendEvent(pane.EIB004, &enter);
        QCOMPARE(host.processTexts, (QStringList{QStringLiteral("View web-page source as HTML ..."), QString(),
                                                 QStringLiteral("Cut to clipboart ... Ctrl+X")}));
    }

    void pageSourceAndTextAfterTheLoad()
    {
        TestHttpServer server(pageReply);
        QWebEngineProfile profile;
        FakeHost host(&profile);
        InformationPane pane(&host, {});
        QSignalSpy shown(&pane, &InformationPane::pageContentShown);
        // Asked while the page still loads: the pane waits for the end.
        QSignalSpy started(host.page(), &QWebEnginePage::loadStarted);
        host.navigate(QString::fromStdString(server.url("/page")));
        // Waiting for loadStarted and then checking isLoading makes the click take the path that
        // waits for loadFinished, not the immediate one.
        QVERIFY(started.wait(30000));
        QVERIFY(host.page()->isLoading());
        pane.EIB007->click();
        QVERIFY(shown.wait(30000));
        QVERIFY2(pane.InfoEdit->toPlainText().contains(QStringLiteral("<title>Fixture</title>")),
                 qPrintable(pane.InfoEdit->toPlainText()));

        // The page has loaded by now, so this request runs at once; toPlainText still answers
        // asynchronously, so the test waits for the signal.
        pane.EIB008->click();
        QVERIFY(shown.wait(30000));
        const QString text = pane.InfoEdit->toPlainText();
        QVERIFY2(text.contains(QStringLiteral("Visible words")), qPrintable(text));
        // No tags: the text comes from the page's rendered text, not its markup.
        QVERIFY(!text.contains(QStringLiteral("<p>")));
    }

    void standardAndClearCommandsOfBothLists()
    {
        QWebEngineProfile profile;
        FakeHost host(&profile);
        EngineOptions engine(&profile);
        ProxyOptions proxy(&profile);
        SystemToolsPane pane(&host, &engine, &proxy);

        // Restoring the pane also hands the states to the engine, as the compare on the next line
        // shows.
        pane.restore(DownloadStates().set(download::DontExecuteScripts), InterfaceStates().set(0).set(1));
        QCOMPARE(engine.downloadOptions(), DownloadStates().set(download::DontExecuteScripts));

        // The label does what its button does.
        QTest::mouseClick(pane.UIL001, Qt::LeftButton);
        QCOMPARE(pane.interfaceStates(), standardInterfaceStates());
        // The standard interface set has ten states set.
        QCOMPARE(pane.interfaceStates().count(), 10u);
        QCOMPARE(engine.interfaceOptions(), standardInterfaceStates());

        pane.DOB001->click();
        QCOMPARE(pane.downloadStates(), standardDownloadStates());
        QCOMPARE(engine.downloadOptions(), standardDownloadStates());

        // DOB002 and the UIL002 label clear their lists, both in the pane and in the engine.
        pane.DOB002->click();
        QVERIFY(pane.downloadStates().none());
        QVERIFY(engine.downloadOptions().none());
        QTest::mouseClick(pane.UIL002, Qt::LeftButton);
        QVERIFY(pane.interfaceStates().none());
        QVERIFY(engine.interfaceOptions().none());

        // Checking an item applies it at once.
        pane.DownloadCheckList->item(int(download::DontExecuteScripts))->setCheckState(Qt::Checked);
        QVERIFY(engine.downloadOptions().test(download::DontExecuteScripts));
        // Every item says what it does here, or that it does nothing.
        QVERIFY(pane.UICheckList->item(1)->toolTip().contains(QStringLiteral("no effect")));
    }

    void labelPressColours()
    {
        QWebEngineProfile profile;
        FakeHost host(&profile);
        SystemToolsPane pane(&host, nullptr, nullptr);
        // While pressed, the label shows the darker border and fills its background; release
        // brings back the silver border and transparency.
        QTest::mousePress(pane.DL001, Qt::LeftButton);
        QCOMPARE(pane.DL001->borderColor(), QColor(177, 174, 160));
        QVERIFY(!pane.DL001->isTransparent());
        QTest::mouseRelease(pane.DL001, Qt::LeftButton);
        QCOMPARE(pane.DL001->borderColor(), QColor(192, 192, 192));
        QVERIFY(pane.DL001->isTransparent());
        // The interface block's labels have no press colours.
        QTest::mousePress(pane.UIL001, Qt::LeftButton);
        QVERIFY(pane.UIL001->isTransparent());
    }

    // The list and the proxy button drive the engine the window uses: a
    // ticked item reloads the page under the new option, and the proxy of
    // the test carries the next page.
    void listAndProxyButtonDriveTheEngine()
    {
        // Requests through the proxy carry the full address in their target, which is how the
        // reply tells them apart; no-store keeps reloads from being served from the engine's
        // cache.
        TestHttpServer server([](const HttpRequest &r) {
            HttpReply reply;
            reply.headers = {{"Content-Type", "text/html"}, {"Cache-Control", "no-store"}};
            reply.body = r.target.find(kProxiedHost) != std::string::npos
                             ? "<html><head><title>via proxy</title></head></html>"
                             : "<html><head><title>static</title></head><body>"
                               "<script>document.title = 'ran';</script></body></html>";
            return reply;
        });
        QWebEngineProfile profile;
        FakeHost host(&profile);
        EngineOptions engine(&profile);
        ProxyOptions proxy(&profile);
        proxy.watchPage(host.page());
        SystemToolsPane pane(&host, &engine, &proxy);
        pane.restore(standardDownloadStates(), standardInterfaceStates());

        QSignalSpy finished(host.page(), &QWebEnginePage::loadFinished);
        host.navigate(QString::fromStdString(server.url("/script")));
        QVERIFY(finished.wait(30000));
        // QTRY_COMPARE polls, since the script may set the title after loadFinished.
        QTRY_COMPARE(host.page()->title(), QStringLiteral("ran"));

        // Ticking the option reloads the page, so the same loadFinished spy sees a second load.
        pane.DownloadCheckList->item(int(download::DontExecuteScripts))->setCheckState(Qt::Checked);
        QVERIFY(finished.wait(30000));
        // A short pause gives a script the chance to run; the title must stay static because
        // scripts are now off.
        QTest::qWait(200);
        QCOMPARE(host.page()->title(), QStringLiteral("static"));
        pane.DownloadCheckList->item(int(download::DontExecuteScripts))->setCheckState(Qt::Unchecked);
        QVERIFY(finished.wait(30000));
        QTRY_COMPARE(host.page()->title(), QStringLiteral("ran"));

        pane.PSE001->setText(QStringLiteral("127.0.0.1"));
        pane.PSE002->setText(QString::number(server.port()));
        // Clicking the PL002 label applies the proxy fields; engineUpdated confirms that the
        // engine took them.
        QTest::mouseClick(pane.PL002, Qt::LeftButton);
        QSignalSpy updated(&proxy, &ProxyOptions::engineUpdated);
        QVERIFY(updated.wait(30000));
        host.navigate(QString::fromStdString("http://" + kProxiedHost + "/"));
        QVERIFY(finished.wait(30000));
        // The title can follow the end of the load.
        QTRY_COMPARE(host.page()->title(), QStringLiteral("via proxy"));
        bool proxied = false;
        // A proxied HTTP request names the absolute URL as its target, so this match proves the
        // page went through the test proxy.
        for (const HttpRequest &r : server.requests())
            proxied = proxied || r.target == "http://" + kProxiedHost + "/";
        QVERIFY(proxied);
        // Resets the application-wide proxy so the next test starts without one.
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    }

    void proxyPortMustBeAWholeNumber()
    {
        QWebEngineProfile profile;
        FakeHost host(&profile);
        ProxyOptions proxy(&profile);
        SystemToolsPane pane(&host, nullptr, &proxy);
        QStringList errors;
        // Errors are collected instead of shown, so the test can count them.
        pane.showError = [&](const QString &m) { errors << m; };
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);

        pane.PSE001->setText(QStringLiteral("127.0.0.1"));
        pane.PSE002->setText(QString());
        // An empty port is an error and leaves the application proxy untouched.
        pane.PSB002->click();
        QCOMPARE(errors.size(), 1);
        QCOMPARE(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);

        pane.PSE002->setText(QStringLiteral("8080"));
        // With a whole-number port, the label applies the proxy without a new error, and the port
        // reaches both the application proxy and the stored fields.
        QTest::mouseClick(pane.PL002, Qt::LeftButton);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(QNetworkProxy::applicationProxy().port(), quint16(8080));
        QCOMPARE(proxy.fields().port, QStringLiteral("8080"));

        // PSB001 flips auto load, and PL001's caption follows the state on each click.
        pane.PSB001->click();
        QCOMPARE(pane.PL001->text(), QStringLiteral("Auto load proxy ON"));
        QVERIFY(proxy.autoLoad());
        pane.PSB001->click();
        QCOMPARE(pane.PL001->text(), QStringLiteral("Auto load proxy OFF"));
        QVERIFY(!proxy.autoLoad());
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    }
};

} // namespace umb

int main(int argc, char **argv)
{
    // Called before the QApplication exists, where Qt WebEngine setup has to happen.
    umb::prepareWebEngine();
    QApplication app(argc, argv);
    umb::OrganizerToolsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "organizertools_test.moc"
