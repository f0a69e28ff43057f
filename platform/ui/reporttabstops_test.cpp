/*
 * Checks two things. First, useReportTabStops() sets half-inch stops. Second, in a Tahoma 8-point
 * edit without wrapping, report lines whose labels differ in length put their values at the same
 * x.
 */
#include "reporttabstops.h"

#include <QFontDatabase>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

namespace {

// x of the first character after the last tab of line `block`.
int valueX(QTextEdit &edit, int block)
{
    const QTextBlock b = edit.document()->findBlockByNumber(block);
    QTextCursor c(b);
    // Puts the cursor just past the last tab, so its x is where the value starts. For a line
    // without a tab, lastIndexOf gives -1 and the cursor lands at the start of the block.
    c.setPosition(b.position() + b.text().lastIndexOf(QLatin1Char('\t')) + 1);
    return edit.cursorRect(c).x();
}

} // namespace

class ReportTabStopsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The suite's face, where Debian keeps it.
        for (const char *file : {"/usr/share/wine/fonts/tahoma.ttf"})
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    }

    void halfAnInchAtTheScreensResolution()
    {
        QTextEdit edit;
        umb::skin::useReportTabStops(&edit);
        QCOMPARE(edit.tabStopDistance(), edit.logicalDpiX() / 2.0);
        QVERIFY(edit.tabStopDistance() > 0);
    }

    // Lines of the reports whose values are meant to start in one column.
    void valuesOfDifferentLabelsLineUp_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("adapter") << QStringLiteral("Net Adapter Type:\tEthernet") << QStringLiteral("Description:\tveth0");
        QTest::newRow("connection") << QStringLiteral("Remote Address:\t10.0.0.2") << QStringLiteral("Local Address:\t10.0.0.1");
        // Lines may use one or two tabs. The row passes only if the label widths make both values
        // land on the same stop.
        QTest::newRow("interface") << QStringLiteral("Description:\tlo (loopback)") << QStringLiteral("MTU:\t\t65536");
        QTest::newRow("system") << QStringLiteral("Computer name:\t\tbox") << QStringLiteral("User name:\t\troot");
        QTest::newRow("index") << QStringLiteral("Index:\t\t00000003") << QStringLiteral("Adapter Name:\tveth0");
    }
    void valuesOfDifferentLabelsLineUp()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QTextEdit edit;
        edit.setFont(QFont(QStringLiteral("Tahoma"), 8));
        edit.setLineWrapMode(QTextEdit::NoWrap);
        umb::skin::useReportTabStops(&edit);
        edit.resize(600, 200);
        edit.setPlainText(first + QLatin1Char('\n') + second);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        // The edit is shown and exposed before measuring, so the positions come from the on-screen
        // layout at that screen's resolution.
        QCOMPARE(valueX(edit, 0), valueX(edit, 1));
    }
};

QTEST_MAIN(ReportTabStopsTest)
#include "reporttabstops_test.moc"
