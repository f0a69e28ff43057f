/*
 * Drives TNetControlForm under Qt Test through its public methods and widget fields.
 * FakeInterfaces supplies the interface table and row lookup, with sparse indexes and counters a
 * test can move. The report factories stay empty, so the form falls back to the machine's own
 * network and system readers. init builds and shows a fresh form for each test and cleanup
 * destroys it, so no test sees another test's lists or timer.
 */
#include "gradientpanel.h"
#include "lampswitch.h"
#include "logeditorpanel.h"
#include "networksource.h"
#include "reporttabstops.h"
#include "samplelist.h"
#include "tnetcontrolform.h"
#include "trafficchart.h"

#include <QApplication>
#include <QScrollBar>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <map>
#include <memory>

using namespace umb;

namespace {

// Interfaces with sparse kernel indexes and counters the test moves.
struct FakeInterfaces {
    // Ordered by kernel index, so the table lists the interfaces in ascending order.
    // NetControlerEdit counts positions in that list, not indexes.
    std::map<int, IfRow> rows;

    explicit FakeInterfaces(std::vector<int> indexes)
    {
        for (int index : indexes) {
            IfRow r;
            r.index = index;
            r.description = "if" + std::to_string(index);
            r.mtu = 1500;
            rows[index] = r;
        }
    }

    // The lambdas capture this, so the FakeInterfaces must outlive any form built from it; init
    // and noInterfacesListed arrange that by their order of creation.
    TNetControlForm::Sources sources()
    {
        TNetControlForm::Sources s;
        s.table = [this] {
            Query<std::vector<IfRow>> q;
            for (const auto &[index, row] : rows)
                q.rows.push_back(row);
            return q;
        };
        s.row = [this](int index, IfRow &row) {
            // An unknown index reports failure and leaves row untouched.
            if (!rows.count(index))
                return false;
            row = rows[index];
            return true;
        };
        return s;
    }
};

int count(SampleList *list, const QString &line)
{
    // Counts exact line matches, such as how many stop lines a list holds.
    int n = 0;
    for (int i = 0; i < list->lineCount(); ++i)
        n += list->line(i) == line;
    return n;
}

QColor textColor(QWidget *w)
{
    // WindowText is the role that the form's setTextColor sets on labels.
    return w->palette().color(QPalette::WindowText);
}

} // namespace

class TNetControlFormTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The interfaces are made before the form and replaced only after cleanup has reset the
        // old form, so no form's readers point at a destroyed FakeInterfaces.
        interfaces = std::make_unique<FakeInterfaces>(std::vector<int>{1, 5, 9});
        form = std::make_unique<TNetControlForm>(interfaces->sources());
        form->show();
    }
    void cleanup() { form.reset(); }

    void startsIdleShowingFirstInterface()
    {
        QCOMPARE(form->NetControlerEdit->text(), QStringLiteral("1"));
        QCOMPARE(form->NetInterface->count(), 3);
        QCOMPARE(form->NetInterfaceInfo->toPlainText().split(QLatin1Char('\n')).first(), QStringLiteral("Description:\tif1"));
        QVERIFY(!form->isBusy());
        QVERIFY(form->EditButtonsPanel->isHidden());
        QVERIFY(form->ControlPanel->isVisible());
        QCOMPARE(form->NetStatisticLabel->text(), QStringLiteral("TCP/IP statistic OFF ..."));
        QCOMPARE(form->Pnl_Tx_Download->text(), QStringLiteral("N/A"));
        // FormCreate's reset leaves the download chart's X range at 0 to 60.
        QCOMPARE(form->Graph_Download->bottomRange().lower, 0.0);
        QCOMPARE(form->Graph_Download->bottomRange().upper, 60.0);
        QVERIFY(!form->NetInterfaceInfo->isReadOnly());
        QCOMPARE(form->NetInterfaceInfo->tabStopDistance(), umb::skin::reportTabStop(form->NetInterfaceInfo));
    }

    void interfaceNumberClamps_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("increment");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("description");
        QTest::newRow("dec at first keeps 1") << 1 << false << 1 << "if1";
        QTest::newRow("dec from 2") << 2 << false << 1 << "if1";
        // Position 3 is kernel index 9; because the number counts list positions, if9 is shown.
        QTest::newRow("inc to last, sparse index") << 2 << true << 3 << "if9";
        QTest::newRow("inc at last keeps last") << 3 << true << 3 << "if9";
    }
    void interfaceNumberClamps()
    {
        QFETCH(int, start);
        QFETCH(bool, increment);
        QFETCH(int, expected);
        QFETCH(QString, description);
        form->NetControlerEdit->setText(QString::number(start));
        increment ? form->HopsIncButtonClick() : form->HopsDecButtonClick();
        QCOMPARE(form->NetControlerEdit->text(), QString::number(expected));
        // The hidden combo box follows with a 0-based index, one below the number.
        QCOMPARE(form->NetInterface->currentIndex(), expected - 1);
        QCOMPARE(form->NetInterfaceInfo->toPlainText().split(QLatin1Char('\n')).first(), "Description:\t" + description);
    }

    void noInterfacesListed()
    {
        FakeInterfaces none({});
        TNetControlForm empty(none.sources());
        // With no interfaces, the plus button clamps to the count, 0; the minus button then turns
        // -1 into 1.
        empty.HopsIncButtonClick();
        QCOMPARE(empty.NetControlerEdit->text(), QStringLiteral("0"));
        empty.HopsDecButtonClick();
        QCOMPARE(empty.NetControlerEdit->text(), QStringLiteral("1"));
        // SkipEmptyParts drops the trailing empty lines, so last() is the final field line.
        QCOMPARE(empty.NetInterfaceInfo->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts).last(), QStringLiteral("MAC Address:\tN/A"));
    }

    void idleCommandsAreInertWhileMonitoring()
    {
        form->SB001Click();
        QVERIFY(form->isBusy());
        QCOMPARE(form->sideButton(1)->SL->text(), QStringLiteral("STOP Analyze"));
        QCOMPARE(form->NetStatisticLabel->text(), QStringLiteral("TCP/IP Statistic ON ..."));
        // Snapshot taken while busy, to be compared after the ignored commands.
        const QString info = form->NetInterfaceInfo->toPlainText();

        form->SB002Click();
        form->SB003Click();
        form->HopsIncButtonClick();
        form->ClearAllBtnClick();
        form->WB002Click();
        QVERIFY(form->isVisible());
        QVERIFY(form->ControlPanel->isVisible());
        QVERIFY(form->EditButtonsPanel->isHidden());
        QCOMPARE(form->NetControlerEdit->text(), QStringLiteral("1"));
        QCOMPARE(form->NetInterfaceInfo->toPlainText(), info);

        form->SB001Click(); // stop
        QVERIFY(!form->isBusy());
        form->SB002Click();
        QVERIFY(form->ControlPanel->isHidden());
        QVERIFY(form->SelectPanel->isHidden());
        QVERIFY(form->EditButtonsPanel->isVisible());
        // Report view: the network report has replaced the interface lines.
        QVERIFY(form->NetInterfaceInfo->toPlainText().startsWith(QStringLiteral("1. ADAPTER(S) INFO:")));
        // Titles bold, the table caption regular, in the report colour.
        const auto weightOf = [&](const QString &line) {
            const QTextBlock block = form->NetInterfaceInfo->document()->find(line).block();
            return block.begin().fragment().charFormat().fontWeight();
        };
        QCOMPARE(weightOf(QStringLiteral("1. ADAPTER(S) INFO:")), int(QFont::Bold));
        QCOMPARE(weightOf(QStringLiteral("8. IP STATISTICS:")), int(QFont::Bold));
        QCOMPARE(weightOf(QStringLiteral("Adapter(s) table:")), int(QFont::Normal));
        // (108, 106, 96) is the report colour, checked again in reportTitlesBoldInTheReportColour.
        QCOMPARE(form->NetInterfaceInfo->document()->firstBlock().begin().fragment().charFormat().foreground().color(),
                 QColor(108, 106, 96));

        // Clear all in report view: interface lines back, traffic display still hidden.
        form->ClearAllBtnClick();
        QVERIFY(form->NetInterfaceInfo->toPlainText().startsWith(QStringLiteral("Description:\tif1")));
        QVERIFY(form->ControlPanel->isHidden());
    }

    void reportTitlesBoldInTheReportColour_data()
    {
        QTest::addColumn<bool>("system");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("body");
        QTest::newRow("network") << false << QStringList{"1. ADAPTER(S) INFO:", "8. IP STATISTICS:"}
                                 << QStringLiteral("Adapter(s) table:");
        QTest::newRow("system") << true << QStringList{"1. SYSTEM INFO", "2. CPU INFO", "5. SPECIAL WINDOWS FOLDERS"}
                                << QStringLiteral("Computer name:");
    }
    void reportTitlesBoldInTheReportColour()
    {
        QFETCH(bool, system);
        QFETCH(QStringList, titles);
        QFETCH(QString, body);
        // Each data row opens one report from the idle form.
        system ? form->SB003Click() : form->SB002Click();
        const QTextDocument *doc = form->NetInterfaceInfo->document();
        const auto formatOf = [doc](const QString &line) {
            // find returns the first match; the first fragment of its block gives the line's
            // character format.
            const QTextBlock block = doc->find(line).block();
            return block.begin().fragment().charFormat();
        };
        const QColor report(108, 106, 96);
        for (const QString &title : titles) {
            const QTextCharFormat f = formatOf(title);
            QVERIFY2(f.fontWeight() == QFont::Bold, qPrintable(title));
            QCOMPARE(f.foreground().color(), report);
        }
        const QTextCharFormat plain = formatOf(body);
        QVERIFY2(plain.isValid(), qPrintable(body));
        QCOMPARE(plain.fontWeight(), int(QFont::Normal));
        QCOMPARE(plain.foreground().color(), report);
        // Program text, not the user's: nothing to undo.
        QVERIFY(!doc->isUndoAvailable());
    }

    void samplesAndStopBlocks()
    {
        // Two start, sample and stop runs. Between each start and its sample, interface index 1
        // gains 1536 received octets.
        for (int run = 0; run < 2; ++run) {
            form->SB001Click();
            interfaces->rows[1].inOctets += 1536;
            form->NetTimerTimer();
            QVERIFY(form->isBusy()); // the sample re-enabled the timer
            form->SB001Click();
        }
        // One stop block per run in each list.
        QCOMPARE(count(form->SendHistory, QStringLiteral("... Stop ...")), 2);
        QCOMPARE(count(form->ReseivedHistory, QStringLiteral("... Stop ...")), 2);
        // A blank line, the grey stop line, a blank line.
        SampleList *sent = form->SendHistory;
        const int last = sent->lineCount() - 1;
        QCOMPARE(sent->line(last - 1), QStringLiteral("... Stop ..."));
        QCOMPARE(sent->line(last), QString());
        QCOMPARE(sent->line(last - 2), QString());
        QCOMPARE(sent->model()->data(sent->model()->index(last - 1), Qt::ForegroundRole).value<QColor>(), QColor(128, 128, 128));
        // The rows are given bottom first, but the text still comes top to bottom: the stop line,
        // a newline, then the empty line.
        sent->selectRows(last, last - 1); // selected upwards: copied in list order
        QCOMPARE(sent->selectedText(), QStringLiteral("... Stop ...\n"));
        QVERIFY(form->ReseivedHistory->text().contains(QStringLiteral("\tDownload\t<< 001536 Bytes/sec")));
        // 1536 bytes are shown as 1.5 KBytes, since 1536 / 1024 = 1.5.
        QCOMPARE(form->Pnl_Tx_Download->text(), QStringLiteral("1.5 KBytes/Sec"));
        QCOMPARE(form->DownloadGauge->value(), 100); // full from 100 on
        // (116, 116, 58) is the faded olive that SB001Click's stop branch gives the side label.
        QCOMPARE(textColor(form->sideButton(1)->SL), QColor(116, 116, 58));
        QVERIFY(form->sideButton(1)->LP->isTransparent());
        QCOMPARE(form->sideButton(1)->SL->text(), QStringLiteral("Start Analyze"));
        QCOMPARE(form->NetStatisticLabel->text(), QStringLiteral("TCP/IP Statistic OFF ..."));
        // Each run starts with the point (0, 0) and adds its sample at X 0.
        QCOMPARE(form->Graph_Download->pointCount(), 2);

        // Clear All while idle empties both lists.
        form->ClearAllBtnClick();
        QVERIFY(form->SendHistory->text().isEmpty());
        QVERIFY(form->ReseivedHistory->text().isEmpty());
    }

    // The sample lists are as wide as their lines: a full line shows whole
    // without a horizontal scroll bar; the interface box shows its four lines
    // without a scroll bar; every scroll bar corner is drawn in the skin.
    void listsFitTheirLines()
    {
        // Waits for exposure first, so the lists have real sizes and scroll bar ranges.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->SB001Click();
        // Thirty samples give both lists enough lines to need vertical scrolling.
        for (int i = 0; i < 30; ++i)
            form->NetTimerTimer();
        for (SampleList *list : {form->ReseivedHistory, form->SendHistory}) {
            QVERIFY(!list->text().isEmpty());
            // A maximum of 0 means the widest line fits, so nothing scrolls sideways.
            QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
            QVERIFY(list->verticalScrollBar()->maximum() > 0);
            // The list ends inside DebugPanel's right margin.
            QVERIFY(list->geometry().right() < form->DebugPanel->width() - 1);
        }
        form->SB001Click();
        // After stopping, the interface box needs no vertical scrolling.
        QCOMPARE(form->NetInterfaceInfo->verticalScrollBar()->maximum(), 0);

        // A corner where both scroll bars meet is black, not the desktop's
        // (a light desktop palette here).
        QPalette light = QApplication::palette();
        light.setColor(QPalette::Window, Qt::white);
        QApplication::setPalette(light);
        SampleList *list = form->ReseivedHistory;
        // Both bars are forced on so that the corner between them exists.
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        QCoreApplication::processEvents();
        const QRect v = list->verticalScrollBar()->geometry();
        const QRect h = list->horizontalScrollBar()->geometry();
        const QImage shot = list->grab().toImage();
        // The palette is restored before the comparison, so a failure does not leave it white for
        // later tests.
        QApplication::setPalette(QPalette());
        // The corner square lies at the vertical bar's x and the horizontal bar's y.
        QCOMPARE(shot.pixelColor(v.center().x(), h.center().y()), QColor(Qt::black));
    }

    void switchesToggleAlsoWhileBusy_data()
    {
        QTest::addColumn<bool>("received");
        QTest::newRow("received") << true;
        QTest::newRow("send") << false;
    }
    void switchesToggleAlsoWhileBusy()
    {
        QFETCH(bool, received);
        LampSwitch *sw = received ? form->ReseivedControlPanel : form->SendControlPanel;
        const QString name = received ? QStringLiteral("Reseived Control") : QStringLiteral("Send Control");
        // The switch starts on, and the form is busy while it is used.
        form->SB001Click();
        QVERIFY(sw->isOn());
        // A release on the caption counts like one on the panel.
        QTest::mouseRelease(sw->label(), Qt::LeftButton);
        QCOMPARE(sw->label()->text(), name + QStringLiteral(" OFF"));
        QVERIFY(sw->lamp()->isTransparent());
        QCOMPARE(received ? form->monitor().receivedOn() : form->monitor().sendOn(), false);

        // One sample: the switched-off direction adds nothing, while the other adds lines.
        form->NetTimerTimer();
        SampleList *list = received ? form->ReseivedHistory : form->SendHistory;
        SampleList *other = received ? form->SendHistory : form->ReseivedHistory;
        QVERIFY(list->text().isEmpty());
        QVERIFY(!other->text().isEmpty());

        // A right-button release at a point on the panel turns it back on.
        QTest::mouseRelease(sw, Qt::RightButton, {}, QPoint(60, 9));
        QCOMPARE(sw->label()->text(), name + QStringLiteral(" ON"));
        QVERIFY(sw->isOn());
        // Stops the run.
        form->SB001Click();
    }

    void hintsOfTheEditButtons()
    {
        form->SB002Click();
        LogEditorPanel *panel = form->logEditor();
        QEvent enter(QEvent::Enter), leave(QEvent::Leave);
        QApplication::sendEvent(panel->button(1), &enter);
        QCOMPARE(form->NetStatisticLabel->text(), QStringLiteral("Create report ..."));
        // Leaving the create button keeps its hint; leaving the save button restores the status
        // text.
        QApplication::sendEvent(panel->button(1), &leave);
        QCOMPARE(form->NetStatisticLabel->text(), QStringLiteral("Create report ..."));
        QApplication::sendEvent(panel->button(0), &enter);
        QCOMPARE(form->NetStatisticLabel->text(), QStringLiteral("Save result as RTF file ..."));
        QApplication::sendEvent(panel->button(0), &leave);
        QCOMPARE(form->NetStatisticLabel->text(), QStringLiteral("TCP/IP statistic OFF ..."));
        // Object names count from 1, so button 5 is Eb006.
        QCOMPARE(panel->button(5)->objectName(), QStringLiteral("Eb006"));
    }

    void saveButtonWritesRtf()
    {
        form->SB003Click();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.rtf"));
        // click() below blocks in the modal file dialog. This zero-delay timer fires inside that
        // dialog's event loop, picks the file and accepts it; if the active modal widget is not a
        // file dialog, it does nothing.
        QTimer::singleShot(0, this, [path] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialog->selectFile(path);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        form->logEditor()->button(0)->click();
        QFile file(path);
        // The file exists only if the save path was taken.
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray rtf = file.readAll();
        // The file starts with the RTF header and contains text from the system report.
        QVERIFY(rtf.startsWith("{\\rtf1"));
        QVERIFY(rtf.contains("1. SYSTEM INFO"));
    }

private:
    std::unique_ptr<FakeInterfaces> interfaces;
    std::unique_ptr<TNetControlForm> form;
};

QTEST_MAIN(TNetControlFormTest)
#include "tnetcontrolform_test.moc"
