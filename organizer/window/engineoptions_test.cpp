// The options against the real engine and pages on 127.0.0.1.
#include "engineoptions.h"
#include "proxiedhost.h"
#include "proxyoptions.h"
#include "testhttpserver.h"
#include "webview.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>

using umb::test::HttpReply;
using umb::test::HttpRequest;
using umb::test::TestHttpServer;

namespace umb {
namespace {

using test::kProxiedHost;

// no-store keeps the engine from caching a page, so each reload reaches the server and is counted.
HttpReply html(const std::string &body)
{
    HttpReply r;
    r.headers = {{"Content-Type", "text/html"}, {"Cache-Control", "no-store"}};
    r.body = body;
    return r;
}

// A 1 x 1 GIF.
const std::string kGif("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff!\xf9\x04\x01\x00\x00\x00\x00,"
                       "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                       43);

// Serves /script, whose title becomes "ran" only if scripts execute; /image, which refers to
// /dot.gif; the GIF itself; and 404 for anything else.
HttpReply pages(const HttpRequest &r)
{
    if (r.target == "/script")
        return html("<html><head><title>static</title></head><body>"
                    "<script>document.title = 'ran';</script></body></html>");
    if (r.target == "/image")
        return html("<html><head><title>image</title></head><body><img src=\"/dot.gif\"></body></html>");
    if (r.target == "/dot.gif") {
        HttpReply img;
        img.headers = {{"Content-Type", "image/gif"}};
        img.body = kGif;
        return img;
    }
    HttpReply missing;
    missing.status = 404;
    missing.reason = "Not Found";
    return missing;
}

// True only when loadFinished arrives within 30 s and reports success.
bool load(QWebEnginePage &page, const QUrl &url)
{
    QSignalSpy finished(&page, &QWebEnginePage::loadFinished);
    page.load(url);
    return finished.wait(30000) && finished.first().first().toBool();
}

// Returns only whether loadFinished arrived, not whether the load succeeded.
bool reload(QWebEnginePage &page)
{
    QSignalSpy finished(&page, &QWebEnginePage::loadFinished);
    page.triggerAction(QWebEnginePage::Reload);
    return finished.wait(30000);
}

// Counts the requests whose target contains the text; each bool match adds 1.
int requestsFor(const TestHttpServer &server, const std::string &target)
{
    int n = 0;
    for (const HttpRequest &r : server.requests())
        n += r.target.find(target) != std::string::npos;
    return n;
}

} // namespace

class EngineOptionsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QTRY_COMPARE polls, because the script's title change can arrive after loadFinished.
    void scriptsStopAndRunAgainAfterReload()
    {
        TestHttpServer server(pages);
        QWebEngineProfile profile;
        EngineOptions options(&profile);
        QWebEnginePage page(&profile);
        QVERIFY(load(page, QUrl(QString::fromStdString(server.url("/script")))));
        QTRY_COMPARE(page.title(), QStringLiteral("ran"));

        // Images stay set, so only the scripts flag differs from the next step.
        options.ApplyDownloadOptions(DownloadStates().set(download::Images).set(download::DontExecuteScripts));
        QVERIFY(reload(page));
        // A plain compare is enough: with scripts off the title never changes.
        QCOMPARE(page.title(), QStringLiteral("static"));

        options.ApplyDownloadOptions(DownloadStates().set(download::Images));
        QVERIFY(reload(page));
        QTRY_COMPARE(page.title(), QStringLiteral("ran"));
    }

    void blockedImagesAreNotRequested()
    {
        TestHttpServer server(pages);
        QWebEngineProfile profile;
        EngineOptions options(&profile);
        QWebEnginePage page(&profile);
        // An empty set means images are off, so the picture must never be requested.
        options.ApplyDownloadOptions(DownloadStates());
        QVERIFY(load(page, QUrl(QString::fromStdString(server.url("/image")))));
        // The short wait leaves time for a late image request to show up before counting.
        QTest::qWait(300);
        QCOMPARE(requestsFor(server, "/image"), 1);
        QCOMPARE(requestsFor(server, "/dot.gif"), 0);

        // The same page with images on asks for the picture.
        options.ApplyDownloadOptions(DownloadStates().set(download::Images));
        QVERIFY(reload(page));
        QTRY_VERIFY(requestsFor(server, "/dot.gif") > 0);
    }

    void textSelectionOffByStyle()
    {
        TestHttpServer server(pages);
        QWebEngineProfile profile;
        EngineOptions options(&profile);
        QWebEnginePage page(&profile);
        // runJavaScript answers asynchronously; the lambda waits up to 10 s for the callback and
        // returns "(no answer)" so that a timeout fails the compare visibly.
        const auto userSelect = [&page]() -> QString {
            QString value;
            bool done = false;
            page.runJavaScript(QStringLiteral("getComputedStyle(document.body).userSelect"),
                               [&](const QVariant &v) {
                                   value = v.toString();
                                   done = true;
                               });
            if (!QTest::qWaitFor([&] { return done; }, 10000))
                return QStringLiteral("(no answer)");
            return value;
        };
        // Applied before the load so the inserted script runs when this page's document is ready.
        options.ApplyUserInterfaceOptions(InterfaceStates().set(ui::DisableTextSelect));
        QVERIFY(load(page, QUrl(QString::fromStdString(server.url("/script")))));
        QCOMPARE(userSelect(), QStringLiteral("none"));

        options.ApplyUserInterfaceOptions(InterfaceStates());
        QVERIFY(reload(page));
        // After the script is removed and the page reloaded, the default "auto" returns.
        QCOMPARE(userSelect(), QStringLiteral("auto"));
    }

    void workOfflineBlocksTheNetwork()
    {
        TestHttpServer server(pages);
        QWebEngineProfile profile;
        EngineOptions options(&profile);
        QWebEnginePage page(&profile);
        // Work offline must make the load fail without the server receiving any request.
        options.ApplyDownloadOptions(DownloadStates().set(download::WorkOffline));
        QVERIFY(!load(page, QUrl(QString::fromStdString(server.url("/script")))));
        QCOMPARE(requestsFor(server, "/script"), 0);
    }

    // A proxy of the test on 127.0.0.1 asks for credentials, then answers
    // the page itself: the page's host is never resolved or reached.
    void appliedProxyCarriesThePageRequestWithCredentials()
    {
        // Answers 407 with a Basic challenge until the request carries these exact credentials,
        // then serves the page itself.
        TestHttpServer proxy([](const HttpRequest &r) {
            if (r.header("Proxy-Authorization") != "Basic " + QByteArray("anna:s3cret").toBase64().toStdString()) {
                HttpReply challenge;
                challenge.status = 407;
                challenge.reason = "Proxy Authentication Required";
                challenge.headers = {{"Proxy-Authenticate", "Basic realm=\"tests\""}};
                return challenge;
            }
            return html("<html><head><title>via proxy</title></head><body></body></html>");
        });
        QWebEngineProfile profile;
        ProxyOptions proxyOptions(&profile);
        QWebEnginePage page(&profile);
        proxyOptions.watchPage(&page);

        QString message;
        ProxyFields bad;
        bad.address = QStringLiteral("127.0.0.1");
        bad.port = QStringLiteral("eighty");
        // A port that is not a number is rejected, the message quotes the text, and the
        // application proxy stays unset.
        QVERIFY(!proxyOptions.apply(bad, &message));
        QVERIFY(message.contains(QStringLiteral("'eighty'")));
        QCOMPARE(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);

        ProxyFields fields;
        fields.address = QStringLiteral("127.0.0.1");
        fields.port = QString::number(proxy.port());
        fields.userName = QStringLiteral("anna");
        fields.password = QStringLiteral("s3cret");
        fields.userAgent = QStringLiteral("Pagewarden test");
        QVERIFY(proxyOptions.apply(fields, &message));

        // The spy is made after apply returned, so the test relies on engineUpdated arriving later
        // rather than during apply.
        QSignalSpy updated(&proxyOptions, &ProxyOptions::engineUpdated);
        QVERIFY(updated.wait(30000));
        QVERIFY(load(page, QUrl(QString::fromStdString("http://" + kProxiedHost + "/page"))));
        QCOMPARE(page.title(), QStringLiteral("via proxy"));
        bool seen = false;
        for (const HttpRequest &r : proxy.requests())
            seen = seen || (r.target == "http://" + kProxiedHost + "/page" && r.header("User-Agent") == "Pagewarden test");
        QVERIFY(seen);
        // The application proxy is process-wide, so it is reset here to keep it from reaching
        // later tests.
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    }
};

} // namespace umb

// A main of its own instead of QTEST_MAIN, so that prepareWebEngine runs before the QApplication
// is constructed.
int main(int argc, char **argv)
{
    umb::prepareWebEngine();
    QApplication app(argc, argv);
    umb::EngineOptionsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "engineoptions_test.moc"
