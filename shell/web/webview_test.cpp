// The page canvas of the shared browser view, read back from what the engine
// rendered on the offscreen platform.

#include "webview.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>

using umb::WebView;

class WebViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void canvas_data();
    void canvas();
};

void WebViewTest::canvas_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("page without a background is white")
        << QStringLiteral("<html><body><p>Plain text</p></body></html>") << QColor(Qt::white);
    QTest::newRow("page background of its own is kept")
        << QStringLiteral("<html><body style='background:#204080'><p>Text</p></body></html>")
        << QColor(0x20, 0x40, 0x80);
}

void WebViewTest::canvas()
{
    QFETCH(QString, html);
    QFETCH(QColor, expected);

    WebView view;
    view.resize(320, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy loaded(&view, &WebView::loadFinished);
    view.setHtml(html);
    QVERIFY(loaded.wait(30000));
    QVERIFY(loaded.first().first().toBool());

    // The first frame after loadFinished may not be painted yet: poll a
    // corner away from the text.
    QColor seen;
    QTRY_VERIFY_WITH_TIMEOUT((seen = view.grab().toImage().pixelColor(300, 180)) == expected, 15000);
    QCOMPARE(seen, expected);
}

int main(int argc, char **argv)
{
    umb::prepareWebEngine();
    QApplication app(argc, argv);
    WebViewTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "webview_test.moc"
