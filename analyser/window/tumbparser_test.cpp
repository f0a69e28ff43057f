/*
 * Qt Test cases for TUmbParser on an offscreen 1600 x 1000 screen. FakePreview stands in for the
 * web engine and records each navigation. A loopback HTTP server answers through serve: a fixture
 * page, a 404, a delayed reply and a page that opens a window. Each case builds its window from
 * options(), with settings in a temporary folder that init deletes, so no case sees another's
 * file. The cases cover the initial state, switches and filters, panel widths, hover texts, the
 * settings round trip, report batching and lazy layout, and whole analyses. A last case uses the
 * real web preview.
 */
#include "tumbparser.h"

#include "analysisrun.h"
#include "filterchecklist.h"
#include "lampswitch.h"
#include "offscreentestscreen.h"
#include "previewbrowser.h"
#include "reportbatch.h"
#include "reporttabstops.h"
#include "reportfeed.h"
#include "reportlayout.h"
#include "styleddocument.h"
#include "testhttpserver.h"
#include "webpreview.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QScrollBar>
#include <QTimer>

#include <thread>

using namespace umb;
using umb::test::HttpReply;
using umb::test::HttpRequest;
using umb::test::TestHttpServer;

namespace {

// A preview browser without the web engine: records where it was sent.
class FakePreview : public PreviewBrowser {
public:
    using PreviewBrowser::PreviewBrowser;
    // Navigate only appends. locationUrl gives the last address, or an empty string before any
    // navigation, since QList::value returns a default when out of range.
    void Navigate(const QString &address) override { navigations << address; }
    void GoBack() override {}
    void GoForward() override {}
    void Refresh() override {}
    QString locationUrl() const override { return navigations.value(navigations.size() - 1); }
    QStringList navigations;
};

// The fixture has a title, a meta author, a body colour, two links, a font and a div, so the
// analysis has items to report, such as the links checked as hRef lines.
const char *kPage = "<html><head><title>Fixture</title><meta name=\"author\" content=\"Umb\"></head>"
                    "<body bgcolor=\"#000000\"><a href=\"/one\">one</a><a href=\"/two\">two</a>"
                    "<font color=\"#ff0000\" face=\"Courier\">red</font><div align=\"left\">d</div></body></html>";

// Routes by request target. /slow waits 1.5 s so a second start can replace a running analysis.
// Any target not named here, /fast and /page included, gets the fixture.
HttpReply serve(const HttpRequest &req)
{
    HttpReply r;
    r.headers = {{"Content-Type", "text/html; charset=utf-8"}};
    if (req.target == "/missing") {
        r.status = 404;
        r.reason = "Not Found";
        r.body = "gone";
    } else if (req.target == "/slow") {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        r.body = std::string(kPage) + "<!-- slow -->";
    } else if (req.target == "/popup") {
        r.body = "<html><body><script>window.open('/opened');</script>popup</body></html>";
    } else {
        r.body = kPage;
    }
    return r;
}

QString reportText(const TUmbParser &w)
{
    return w.ParsInfo->toPlainText();
}

} // namespace

class TUmbParserTest : public QObject {
    Q_OBJECT

private:
    // One temporary folder serves every case in this object; init removes only the settings file
    // inside it.
    QTemporaryDir m_dir;
    QString settingsFile() const { return m_dir.filePath(QStringLiteral("UmbParser.ini")); }

    // startProgram returns true without launching anything, so no report program runs during the
    // tests.
    TUmbParserOptions options() const
    {
        TUmbParserOptions o;
        o.settingsFile = settingsFile();
        o.previewFactory = [](QWidget *parent) { return new FakePreview(parent); };
        o.startProgram = [](const QString &) { return true; };
        return o;
    }
    // The cast holds only for windows built with the factory from options(); the web preview case
    // never calls it.
    static FakePreview *fake(TUmbParser &w) { return static_cast<FakePreview *>(w.WB); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Folder preparation at showing goes to the test's own tree.
        qputenv("XDG_DOCUMENTS_DIR", m_dir.path().toUtf8());
    }

    void init() { QFile::remove(settingsFile()); }

    void startsAsDesigned()
    {
        // Checks the initial state: 18 unchecked filters, Default off, Edit on, the status panel
        // and process label hidden, and all three navigation buttons disabled.
        TUmbParser w(options());
        QCOMPARE(w.windowTitle(), QStringLiteral("UmbParser"));
        QCOMPARE(w.SWP001->label()->text(), QStringLiteral("Default OFF"));
        QVERIFY(!w.SWP001->isOn());
        QCOMPARE(w.SWP002->label()->text(), QStringLiteral("Edit ON"));
        QVERIFY(w.SWP002->isOn());
        QVERIFY(!w.ParsInfo->isReadOnly());
        QCOMPARE(w.ParsInfo->tabStopDistance(), umb::skin::reportTabStop(w.ParsInfo));
        // Back, reload and forward wait for a page and show it with their
        // disabled pictures.
        QVERIFY(!w.WBB001->isEnabled());
        QVERIFY(!w.WBB003->isEnabled());
        QVERIFY(!w.WBB002->isEnabled());
        // Grabs the disabled button, enables it and grabs again; the images must differ, which
        // proves a separate disabled picture. The button is then disabled again.
        const QImage off = w.WBB002->grab().toImage();
        w.WBB002->setEnabled(true);
        QVERIFY(w.WBB002->grab().toImage() != off);
        w.WBB002->setEnabled(false);
        QVERIFY(!w.EditButtonPanel->isHidden());
        QVERIFY(w.StatusPanel->isHidden());
        QVERIFY(w.ProcessLabel->isHidden());
        QCOMPARE(w.ProcessLabel->text(), QStringLiteral("Parsing ..."));
        QCOMPARE(w.PageControl->tabText(0), QStringLiteral("Document Source"));
        QCOMPARE(w.PageControl->tabText(1), QStringLiteral("List Of Filters"));
        QCOMPARE(w.CheckListBox->count(), 18);
        for (int i = 0; i < 18; ++i)
            QVERIFY(!w.CheckListBox->isChecked(i));
        QVERIFY(w.CPUTimer->isActive());
    }

    void defaultSwitch()
    {
        TUmbParser w(options());
        // Item 0 is checked first to show that the switch clears everything before it sets the
        // defaults.
        w.CheckListBox->setChecked(0, true);
        w.SWP001MouseUp();
        QCOMPARE(w.SWP001->label()->text(), QStringLiteral("Default ON"));
        QVERIFY(w.SWP001->isOn());
        QVERIFY(!w.StatusPanel->isHidden());
        // Positions 3, 8, 13 and 16 in SWP001MouseUp carry these four captions.
        const QStringList expected{QStringLiteral("Body"), QStringLiteral("Font"), QStringLiteral("Marcue"),
                                   QStringLiteral("Query Info")};
        for (int i = 0; i < 18; ++i) {
            const QString caption = w.CheckListBox->item(i)->text();
            QCOMPARE(w.CheckListBox->isChecked(i), expected.contains(caption));
            // The analysis reads the same states.
            QCOMPARE(w.filters().FilterChecked(caption.toStdString()), expected.contains(caption));
        }
        // The second press clears every filter but leaves the status panel shown.
        w.SWP001MouseUp();
        QCOMPARE(w.SWP001->label()->text(), QStringLiteral("Default OFF"));
        for (int i = 0; i < 18; ++i)
            QVERIFY(!w.filters().checked(i));
        QVERIFY(!w.StatusPanel->isHidden()); // stays shown
    }

    void selectAllAndClearAll()
    {
        TUmbParser w(options());
        // Select all after Default on keeps the lamp on. A mouse release on CFL001 goes through
        // eventFilter to CFL001Click, which also turns the lamp off.
        w.SWP001MouseUp();
        w.CFL002Click();
        QCOMPARE(w.SWP001->label()->text(), QStringLiteral("Default ON"));
        for (int i = 0; i < 18; ++i)
            QVERIFY(w.filters().checked(i));
        // A click on the caption of the label button.
        QTest::mouseRelease(w.CFL001, Qt::LeftButton);
        QCOMPARE(w.SWP001->label()->text(), QStringLiteral("Default OFF"));
        QVERIFY(!w.SWP001->isOn());
        for (int i = 0; i < 18; ++i)
            QVERIFY(!w.filters().checked(i));
    }

    void checkListTogglesByClickAndSpace()
    {
        TUmbParser w(options());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.PageControl->setCurrentIndex(1);
        FilterCheckList *list = w.CheckListBox;
        // Each row is 14 pixels: 12 for the item and 2 of spacing.
        QCOMPARE(list->visualItemRect(list->item(1)).height(), 14); // 12 high, 2 between
        // A click on the caption, away from the box, toggles the item once.
        const QRect r = list->visualItemRect(list->item(11));
        // x + 60 lands on the caption and x + 8 on the check box; each click must toggle exactly
        // once.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 60, r.center().y()));
        QVERIFY(list->isChecked(11));
        QVERIFY(w.filters().FilterChecked("images"));
        // A click on the box itself, too.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 8, r.center().y()));
        QVERIFY(!w.filters().FilterChecked("Images"));
        list->setCurrentRow(17);
        // Space toggles the current row. Row 17 becomes the only checked item, with caption
        // Script.
        QTest::keyClick(list, Qt::Key_Space);
        QVERIFY(w.filters().FilterChecked("Script"));
        for (int i = 0; i < 17; ++i)
            QVERIFY(!w.filters().checked(i));
    }

    void editSwitch()
    {
        TUmbParser w(options());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // A release on the lamp's label toggles it. Edit off hides the edit buttons and makes the
        // report read-only, but the custom context menu and RzPanel2 stay.
        QTest::mouseRelease(w.SWP002->label(), Qt::LeftButton);
        QCOMPARE(w.SWP002->label()->text(), QStringLiteral("Edit OFF"));
        QVERIFY(!w.SWP002->isOn());
        QVERIFY(w.EditButtonPanel->isHidden());
        QVERIFY(w.ParsInfo->isReadOnly());
        QVERIFY(w.RzPanel2->isVisible());
        QCOMPARE(w.ParsInfo->contextMenuPolicy(), Qt::CustomContextMenu); // the popup menu stays
        w.SWP002MouseUp();
        QCOMPARE(w.SWP002->label()->text(), QStringLiteral("Edit ON"));
        QVERIFY(w.EditButtonPanel->isVisible());
        QVERIFY(!w.ParsInfo->isReadOnly());
    }

    void previewToggleWidths()
    {
        TUmbParser w(options());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The inner width subtracts the two pixels of the central panel's frame line. The panel is
        // 330 wide beside the preview and takes the full inner width once the preview is hidden.
        const int inner = w.CentralPanel->contentsRect().width() - 2; // the panel's frame line
        QCOMPARE(w.SystemPanel->width(), 330);
        QCOMPARE(w.WB->width(), inner - 330);
        w.SB002Click();
        QVERIFY(w.WB->isHidden());
        QCOMPARE(w.SystemPanel->width(), inner);
        w.SB002Click();
        QVERIFY(w.WB->isVisible());
        QCOMPARE(w.SystemPanel->width(), 330);
        // After the preview returns, the panel sits flush against the right edge again.
        QCOMPARE(w.SystemPanel->geometry().right(), w.CentralPanel->width() - 2);
    }

    void statusPanelToggle()
    {
        TUmbParser w(options());
        w.SB003Click();
        QVERIFY(!w.StatusPanel->isHidden());
        w.SB003Click();
        QVERIFY(w.StatusPanel->isHidden());
    }

    void hoverTexts()
    {
        TUmbParser w(options());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The events are sent straight to the widgets, so the eventFilter path runs without real
        // mouse movement.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(w.WBB002, &enter);
        QVERIFY(w.ProcessLabel->isVisible());
        QVERIFY(w.PIP001->isVisible());
        QCOMPARE(w.ProcessLabel->text(), QStringLiteral("Refresh - F5"));
        QApplication::sendEvent(w.CFL002, &enter);
        QVERIFY(!w.CFP002->isTransparent());
        // The highlighted and normal caption colours are checked as RGB values.
        QCOMPARE(w.CFL002->palette().color(QPalette::WindowText), QColor(22, 22, 12));
        QEvent leave(QEvent::Leave);
        // Leave is sent to the panel, not the caption; the filter treats both members of a pair
        // the same.
        QApplication::sendEvent(w.CFP002, &leave);
        QVERIFY(w.CFP002->isTransparent());
        QCOMPARE(w.CFL002->palette().color(QPalette::WindowText), QColor(98, 98, 49));
    }

    void refreshWaitsForTheFirstCommandState()
    {
        TUmbParser w(options());
        QVERIFY(!w.WBB002->isEnabled());
        // Even a report that Back is unavailable enables Refresh, while Back itself stays
        // disabled.
        Q_EMIT w.WB->commandStateChange(PreviewBrowser::NavigateBack, false);
        QVERIFY(w.WBB002->isEnabled());
        QVERIFY(!w.WBB003->isEnabled());
        Q_EMIT w.WB->commandStateChange(PreviewBrowser::NavigateForward, true);
        QVERIFY(w.WBB001->isEnabled());
        // Enter in the address edit moves only the preview.
        w.URLEdit->setText(QStringLiteral("  example.test  "));
        QTest::keyClick(w.URLEdit, Qt::Key_Return);
        // The address is trimmed before navigation, and Enter starts no analysis.
        QCOMPARE(fake(w)->navigations, QStringList{QStringLiteral("example.test")});
        QVERIFY(!w.analysisRunning());
    }

    void settings_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QSize>("opened");
        QTest::addColumn<int>("outlineRight"); // x of outline point 2
        // outlineRight is 782 plus the width over 800; for example, width 1000 gives 982. The last
        // row asks for 90000 and gets the 1600 width of the screen set up in main.
        QTest::addRow("first start without a file") << QByteArray() << QSize(800, 500) << 782;
        QTest::addRow("stored width of 1000") << QByteArray("[Position]\nLeft=5\nTop=6\nHeight=500\nWidth=1000\n")
                                              << QSize(1000, 500) << 982;
        // Section and key names are matched without regard to letter case.
        QTest::addRow("keys in any letter case") << QByteArray("[POSITION]\nwidth=900\nHEIGHT=600\n")
                                                 << QSize(900, 600) << 882;
        QTest::addRow("too small is the design size") << QByteArray("[Position]\nWidth=100\nHeight=-5\n")
                                                       << QSize(800, 500) << 782;
        QTest::addRow("larger than the screen is cut") << QByteArray("[Position]\nWidth=90000\nHeight=700\n")
                                                        << QSize(1600, 700) << 1582;
    }

    void settings()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QSize, opened);
        QFETCH(int, outlineRight);
        // An empty row writes no file, which is the first start.
        if (!stored.isEmpty()) {
            QFile f(settingsFile());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(stored);
        }
        QRect geometry;
        {
            TUmbParser w(options());
            QCOMPARE(w.size(), opened);
            QCOMPARE(w.P[2].x(), outlineRight);
            // Outline point 8 sits at y 499 at the design height and moves down with the extra
            // height; height 600 gives 599.
            QCOMPARE(w.P[8].y(), 499 + opened.height() - 500);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            // Centred in the work area whatever the stored left and top.
            QCOMPARE(w.geometry().center(), w.screen()->availableGeometry().center());
            geometry = w.geometry();
        }
        const WindowPosition written = readWindowPosition(settingsFile().toStdString());
        QCOMPARE(written, (WindowPosition{geometry.x(), geometry.y(), geometry.height(), geometry.width()}));
        if (stored.isEmpty()) {
            // A new file gets the keys in the order they are written.
            QFile f(settingsFile());
            QVERIFY(f.open(QIODevice::ReadOnly));
            // A new file lists the keys in the order Left, Width, Top, Height, not in the order of
            // WindowPosition.
            QCOMPARE(QString::fromUtf8(f.readAll()), QStringLiteral("[Position]\nLeft=%1\nWidth=%2\nTop=%3\nHeight=%4\n")
                                                          .arg(geometry.x())
                                                          .arg(geometry.width())
                                                          .arg(geometry.y())
                                                          .arg(geometry.height()));
        }
    }

    void copiesDoNotWriteSettings()
    {
        TUmbParserOptions o = options();
        o.mainWindow = false;
        { TUmbParser w(o); }
        QVERIFY(!QFile::exists(settingsFile()));
    }

    void reportFeedKeepsLinesAndColours_data()
    {
        QTest::addColumn<int>("script");
        QTest::addRow("lines with breaks inside") << 0;
        QTest::addRow("pieces and lines mixed") << 1;
        QTest::addRow("long run split into segments") << 2;
    }

    void reportFeedKeepsLinesAndColours()
    {
        QFETCH(int, script);
        // The same operations into the in-memory document and into the window.
        const auto play = [script](StyledTextSink &s) {
            s.setColor({240, 155, 20});
            if (script == 0) {
                s.addLine("\r\nSTART PARSING URL: http://x/\r\n");
                s.setColor({93, 93, 93});
                s.addLine("Getting Set Client Site:\t\tOK");
                s.addLine("Loading From Moniker:\t\tOK\r\n");
            } else if (script == 1) {
                s.appendPiece("a");
                s.appendPiece("b\r\nc");
                s.setBold(true);
                s.addLine("bold");
                s.setBold(false);
                s.appendPiece("tail");
                s.addLine("");
                s.setFontFace("Courier");
                s.addLine("face\nbare lf");
            } else {
                std::string big;
                // 20000 lines with CRLF ends and non-ASCII UTF-8 bytes make one addLine large
                // enough to be split into segments at character boundaries.
                for (int i = 0; i < 20000; ++i)
                    big += "line " + std::to_string(i) + " \xC3\xA9\xF0\x9F\x98\x80\r\n";
                s.addLine(big);
                s.setColor({0, 128, 128});
                s.addLine("end");
            }
        };
        StyledDocument expected(TextStyle{{160, 160, 164}});
        play(expected);

        TUmbParser w(options());
        ReportBatch batch;
        play(batch);
        QTextCharFormat initial;
        initial.setFont(w.ParsInfo->font());
        // The initial format uses the window's report font and the same grey as the expected
        // document, so the first run's colour matches.
        initial.setForeground(QColor(160, 160, 164));
        ReportComposer composer(initial);
        batch.replay(composer);
        std::vector<ReportSegment> segments = composer.take();
        for (const ReportSegment &s : segments)
            QVERIFY(s.text.size() <= ReportComposer::MaxSegment);
        // Each segment is stamped with the feed's current generation, as segments from the running
        // analysis would be.
        for (ReportSegment &s : segments)
            s.generation = w.reportFeed()->generation();
        w.reportFeed()->post(std::move(segments));
        // flush applies what was posted at once, without waiting for the feed's timer.
        w.reportFeed()->flush();

        const std::vector<std::string> lines = expected.lines();
        QTextBlock block = w.ParsInfo->document()->begin();
        // The comparison is line by line. For each line it checks the text, then the colour and
        // weight of its first run.
        for (size_t i = 0; i < lines.size(); ++i, block = block.next()) {
            QVERIFY(block.isValid());
            QCOMPARE(block.text().toStdString(), lines[i]);
            // The colour of each line's first run.
            const Paragraph &p = expected.paragraphs()[i];
            if (!p.runs.empty()) {
                const Rgb c = p.runs.front().style.color;
                QCOMPARE(block.begin().fragment().charFormat().foreground().color(), QColor(c.r, c.g, c.b));
                QCOMPARE(block.begin().fragment().charFormat().fontWeight() == QFont::Bold,
                         p.runs.front().style.bold);
            }
        }
        // Nothing after the last line but the empty line where the next goes.
        QVERIFY(!block.isValid() || (block.text().isEmpty() && !block.next().isValid()));
        // The program's text is not the user's to undo.
        QVERIFY(!w.ParsInfo->document()->isUndoAvailable());
    }

    // 50000 lines go into the report. The test checks that painting, selection, clicks, keys,
    // Ctrl+End and an edit in the middle behave as with a full layout, while under 500 paragraphs
    // are laid out.
    void reportLaysOutOnlyWhatIsShown()
    {
        TUmbParser w(options());
        w.resize(1000, 600);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *layout = qobject_cast<ReportLayout *>(w.ParsInfo->document()->documentLayout());
        QVERIFY(layout);
        QTextCursor c(w.ParsInfo->document());
        QString text;
        for (int i = 0; i < 50000; ++i)
            text += QStringLiteral("line %1 of a long report with a few words in it\n").arg(i);
        c.insertText(text);
        w.ParsInfo->verticalScrollBar()->setValue(0);
        QTest::qWait(50);
        // The first lines are painted: text pixels on the black ground.
        const QImage top = w.ParsInfo->viewport()->grab(QRect(0, 0, 200, 30)).toImage();
        int lit = 0;
        for (int y = 0; y < top.height(); ++y)
            for (int x = 0; x < top.width(); ++x)
                lit += qGray(top.pixel(x, y)) > 60 ? 1 : 0;
        QVERIFY2(lit > 50, qPrintable(QString::number(lit)));
        // A selection is painted in the highlight colour.
        w.ParsInfo->selectAll();
        const QImage selected = w.ParsInfo->viewport()->grab(QRect(0, 0, 200, 30)).toImage();
        int marked = 0;
        for (int y = 0; y < selected.height(); ++y)
            for (int x = 0; x < selected.width(); ++x)
                marked += QColor(selected.pixel(x, y)) == QColor(53, 53, 26) ? 1 : 0;
        QVERIFY2(marked > 500, qPrintable(QString::number(marked)));
        w.ParsInfo->moveCursor(QTextCursor::Start);
        QVERIFY2(layout->laidOutBlocks() < 500, qPrintable(QString::number(layout->laidOutBlocks())));
        // The range exceeds 400000 pixels only if every unlaid paragraph still gets an estimated
        // height.
        QVERIFY(w.ParsInfo->verticalScrollBar()->maximum() > 50000 * 8);

        // A click on the second line puts the caret there; Down moves a line.
        const QRectF second = layout->blockBoundingRect(w.ParsInfo->document()->findBlockByNumber(1));
        QTest::mouseClick(w.ParsInfo->viewport(), Qt::LeftButton, {},
                          QPoint(int(second.left()) + 30, int(second.center().y())));
        QCOMPARE(w.ParsInfo->textCursor().blockNumber(), 1);
        QTest::keyClick(w.ParsInfo, Qt::Key_Down);
        QCOMPARE(w.ParsInfo->textCursor().blockNumber(), 2);

        // The end is reachable and laid out when shown; an edit in the middle
        // keeps every paragraph where it belongs.
        QTest::keyClick(w.ParsInfo, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(w.ParsInfo->textCursor().blockNumber(), 50000);
        const QRectF last = layout->blockBoundingRect(w.ParsInfo->document()->lastBlock());
        QVERIFY(w.ParsInfo->cursorRect().intersects(w.ParsInfo->viewport()->rect()));
        // The document's height is the bottom of the last block plus the document margin.
        QCOMPARE(layout->documentSize().height(), last.bottom() + w.ParsInfo->document()->documentMargin());
        QTextCursor middle(w.ParsInfo->document()->findBlockByNumber(100));
        middle.insertText(QStringLiteral("inserted\nline\n"));
        QCOMPARE(w.ParsInfo->document()->findBlockByNumber(102).text(), QStringLiteral("line 100 of a long report with a few words in it"));
        const QRectF b101 = layout->blockBoundingRect(w.ParsInfo->document()->findBlockByNumber(101));
        const QRectF b102 = layout->blockBoundingRect(w.ParsInfo->document()->findBlockByNumber(102));
        // Blocks that the insert shifted must still touch, and hitTest must map back to the right
        // block.
        QCOMPARE(b102.top(), b101.bottom());
        const int hit = layout->hitTest(QPointF(b102.left() + 1, b102.center().y()), Qt::FuzzyHit);
        QCOMPARE(w.ParsInfo->document()->findBlock(hit).blockNumber(), 102);
    }

    void analysisOfALoopbackPage()
    {
        TestHttpServer server(serve);
        TUmbParser w(options());
        QSignalSpy finished(&w, &TUmbParser::analysisFinished);
        // Every filter is checked, so the report includes all sections. The filters page is
        // current, so the switch back to the report tab can be checked.
        w.CFL002Click();
        const QString typed = QStringLiteral("127.0.0.1:%1/page").arg(server.port());
        w.URLEdit->setText(typed);
        w.PageControl->setCurrentIndex(1);
        w.SB001Click();
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), true);
        QCOMPARE(w.URLEdit->text(), QStringLiteral("http://") + typed);
        // The first start sends the preview to the typed text.
        QCOMPARE(fake(w)->navigations, QStringList{typed});
        QCOMPARE(w.PageControl->currentIndex(), 0);
        const QString report = reportText(w);
        // The report starts with an empty line, which is why block 1, not block 0, is the orange
        // start line.
        QVERIFY(report.startsWith(QStringLiteral("\nSTART PARSING URL: http://") + typed + QStringLiteral("\n")));
        QVERIFY(report.contains(QStringLiteral("1. hRef: http://127.0.0.1:%1/one").arg(server.port())));
        QVERIFY(report.contains(QStringLiteral("PARSE COMPLETE")));
        QVERIFY(report.contains(QStringLiteral("\nDone\nProcess Time: ")));
        QVERIFY(w.ProcessLabel->isHidden());
        QVERIFY(w.PIP001->isHidden());
        QCOMPARE(w.ProcessLabel->text(), QStringLiteral("Complete ..."));
        QVERIFY(w.StatusEdit->text().startsWith(QStringLiteral("Done.")));
        // The count of the whole report, with a small l.
        const QTextDocument *doc = w.ParsInfo->document();
        // A last block of length 1 or less holds only its terminator; it is the empty place for
        // the next text and is not counted. So 45 blocks with an empty last one make 44 lines.
        const int lines = doc->blockCount() - (doc->lastBlock().length() <= 1 ? 1 : 0);
        QCOMPARE(w.TotalLinesLabel->text(), QStringLiteral("Total lines: %1").arg(lines));
        QVERIFY(lines > 40);
        // Progress lines in their colours: the start line is orange.
        const QTextBlock start = doc->findBlockByNumber(1);
        QCOMPARE(start.begin().fragment().charFormat().foreground().color(), QColor(240, 155, 20));
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);

        // Once the preview has reported a command state, later starts leave it.
        Q_EMIT w.WB->commandStateChange(PreviewBrowser::NavigateBack, false);
        // The second run replaces the first report rather than appending to it, and it leaves the
        // preview alone.
        w.SB001Click();
        QVERIFY(finished.wait(20000));
        QCOMPARE(fake(w)->navigations.size(), 1);
        QCOMPARE(reportText(w).count(QStringLiteral("START PARSING URL")), 1);
    }

    void pageNotFound()
    {
        TestHttpServer server(serve);
        TUmbParser w(options());
        QSignalSpy finished(&w, &TUmbParser::analysisFinished);
        // Old text checks that a failed analysis empties the report.
        w.ParsInfo->setPlainText(QStringLiteral("old report"));
        w.URLEdit->setText(QString::fromStdString(server.url("/missing")));
        w.SB001Click();
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QCOMPARE(w.URLEdit->text(), QStringLiteral("Page not found ..."));
        QVERIFY(reportText(w).isEmpty());
        QCOMPARE(w.TotalLinesLabel->text(), QStringLiteral("Total lines: 0"));
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    }

    void secondStartReplacesTheRunningAnalysis()
    {
        TestHttpServer server(serve);
        TUmbParser w(options());
        QSignalSpy finished(&w, &TUmbParser::analysisFinished);
        w.URLEdit->setText(QString::fromStdString(server.url("/slow")));
        w.SB001Click();
        // The second start must come while the slow run is truly running, so the test waits for
        // that first.
        QTRY_VERIFY(w.analysisRunning());
        w.URLEdit->setText(QString::fromStdString(server.url("/fast")));
        w.SB001Click();
        QVERIFY(finished.wait(20000));
        // Let the replaced run end and anything it still sends arrive.
        QTest::qWait(2500);
        // Only the second run reports finished; the replaced one is silent.
        QCOMPARE(finished.count(), 1);
        const QString report = reportText(w);
        QCOMPARE(report.count(QStringLiteral("START PARSING URL")), 1);
        QVERIFY(report.contains(QString::fromStdString(server.url("/fast"))));
        QVERIFY(!report.contains(QStringLiteral("/slow")));
        QCOMPARE(report.count(QStringLiteral("PARSE COMPLETE")), 1);
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    }

    // The real preview browser: the web engine on the offscreen platform.
    void webPreviewCommandStatesAndNewWindows()
    {
        TestHttpServer server(serve);
        TUmbParserOptions o = options();
        // An empty factory makes the window build the real web preview.
        o.previewFactory = {};
        // The window is on the heap because the popup makes a second top-level window; both are
        // deleted explicitly at the end.
        auto *w = new TUmbParser(o);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(!w->WBB002->isEnabled());
        w->URLEdit->setText(QString::fromStdString(server.url("/page")));
        QTest::keyClick(w->URLEdit, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(w->WBB002->isEnabled(), 30000);
        QVERIFY(!w->WBB003->isEnabled());

        // A page that opens a window gets a copy of this window, 800 x 500 in
        // the middle of the screen, with the page in its own browser.
        w->SWP001MouseUp(); // Default ON: the copy takes the switches and filters
        w->resize(1000, 600);
        w->URLEdit->setText(QString::fromStdString(server.url("/popup")));
        QTest::keyClick(w->URLEdit, Qt::Key_Return);
        TUmbParser *copy = nullptr;
        // The copy is found as any other visible TUmbParser among the top-level widgets.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (QWidget *top : QApplication::topLevelWidgets()) {
                    auto *p = qobject_cast<TUmbParser *>(top);
                    if (p && p != w && p->isVisible())
                        copy = p;
                }
                return copy != nullptr;
            }(),
            30000);
        QCOMPARE(copy->size(), QSize(800, 500));
        QCOMPARE(copy->P[2].x(), 782); // the outline of the design size
        QVERIFY(copy->SWP001->isOn());
        for (int i = 0; i < FilterList::Count; ++i)
            QCOMPARE(copy->filters().checked(i), w->filters().checked(i));
        QVERIFY(copy->ParsInfo->document()->isEmpty()); // its own report
        // The original keeps its size and stays visible, and its UNW flag is false again once the
        // copy is open.
        QCOMPARE(w->size(), QSize(1000, 600));
        QCOMPARE(copy->geometry().center(), copy->screen()->availableGeometry().center());
        QVERIFY(w->isVisible());
        QVERIFY(!w->UNW);
        QTRY_VERIFY_WITH_TIMEOUT(copy->WB->locationUrl().endsWith(QStringLiteral("/opened")), 30000);
        // The browser may show the address before its request is out.
        const auto askedAsUmbrane = [&server] {
            for (const HttpRequest &r : server.requests()) {
                // The request must carry User-Agent Umbrane.
                if (r.target == "/opened" && r.header("User-Agent") == "Umbrane")
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(askedAsUmbrane(), 30000);
        delete copy;
        delete w;
    }
};

int main(int argc, char **argv)
{
    // Large enough for windows wider than the design size.
    test::useOffscreenScreen(QSize(1600, 1000));
    prepareWebEngine();
    QApplication app(argc, argv);
    TUmbParserTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tumbparser_test.moc"
