/*
 * Exercises SkinnedFrame on an offscreen 1280 x 1024 screen, in two kinds of test. The pure
 * geometry helpers (WindowDragger::clampToWorkArea, WindowResizer::step, scrolledPicture) are
 * checked row by row with data tables. Whole frames built as TestFrame are shown and then driven
 * with synthetic mouse events sent straight to their handles. initTestCase points HOME at a
 * temporary directory so the suite folders made on show land where
 * showPreparesFoldersButNotOnRestore looks, and FixedUsage stands in for the CPU source so meter
 * ticks see known readings or a throwing source.
 */
#include "skinnedframe.h"

#include "cpuusagesource.h"
#include "dialogstyle.h"
#include "offscreentestscreen.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <stdexcept>

using umb::SkinnedFrame;

namespace {

// Settings for a fixed-size window that is kept inside the work area while moved, using the
// default outline and highlight.
umb::FrameSettings monitorSettings()
{
    umb::FrameSettings s;
    s.title = QStringLiteral("Flowmere");
    s.clampToWorkArea = true;
    return s;
}

// Settings for a resizable, clamped window whose highlight colour captionHover expects back as a
// lit caption's WindowText colour.
umb::FrameSettings analyserSettings()
{
    umb::FrameSettings s;
    s.title = QStringLiteral("Tagsifter");
    s.resizable = true;
    s.clampToWorkArea = true;
    s.highlight = QColor(22, 22, 12);
    return s;
}

// A frame with a switchable busy test, counting its real showings.
class TestFrame : public SkinnedFrame {
public:
    using SkinnedFrame::SkinnedFrame;
    // busy feeds the frame's busy test, which WB002 and the caption roles consult, and shows
    // counts how often FormShow ran.
    bool isBusy() const override { return busy; }
    bool busy = false;
    int shows = 0;

protected:
    void FormShow() override { ++shows; }
};

// A CPU source with fixed readings: processorCount is the number of values, and collect does
// nothing, so every tick sees the same figures.
class FixedUsage : public umb::CpuUsageSource {
public:
    explicit FixedUsage(std::vector<double> v, bool fail = false)
        : values(std::move(v))
        , failing(fail)
    {
    }
    void collect() override {}
    int processorCount() const override { return static_cast<int>(values.size()); }
    double usage(int i) const override
    {
        // With failing set, every index throws, which is how cpuMeterTick makes a tick fail;
        // otherwise at() throws only for an index past the values.
        if (failing)
            throw std::out_of_range("CPU index out of bounds");
        return values.at(static_cast<size_t>(i));
    }
    std::vector<double> values;
    bool failing;
};

void sendMouse(QWidget *w, QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // The local position is mapped from the global point, and sendEvent delivers the event
    // synchronously, so the handler has finished when sendMouse returns and no event loop has to
    // run.
    QMouseEvent ev(type, QPointF(w->mapFromGlobal(global)), QPointF(global), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

// Presses at the middle of handle, moves by each step, releases.
void drag(QWidget *handle, Qt::MouseButton button, const QList<QPoint> &steps)
{
    // Steps add up: {QPoint(10, 0), QPoint(20, 20)} ends 30,20 from the centre. Moves carry no
    // button but list the pressed one in buttons, as a real drag does.
    QPoint at = handle->mapToGlobal(handle->rect().center());
    sendMouse(handle, QEvent::MouseButtonPress, at, button, button);
    for (const QPoint &step : steps) {
        at += step;
        sendMouse(handle, QEvent::MouseMove, at, Qt::NoButton, button);
    }
    sendMouse(handle, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}

} // namespace

class SkinnedFrameTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Clearing the XDG variables makes the documents folder resolve under the temporary HOME.
    // m_screen is the work area that the frame centres in and clamps to.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("HOME", m_home.path().toUtf8());
        qunsetenv("XDG_DOCUMENTS_DIR");
        qunsetenv("XDG_CONFIG_HOME");
        m_screen = QGuiApplication::primaryScreen()->availableGeometry();
    }

    // Rows for an 800 x 500 window on a 1024 x 768 area. For example, past right edge: 300 + 800 =
    // 1100 exceeds 1024, so x becomes 1024 - 800 = 224; below bottom gives 768 - 500 = 268.
    void clamp_data()
    {
        QTest::addColumn<QRect>("proposed");
        QTest::addColumn<QRect>("expected");
        const QRect a(0, 0, 1024, 768);
        QTest::newRow("inside") << QRect(10, 10, 800, 500) << QRect(10, 10, 800, 500);
        QTest::newRow("past left edge") << QRect(-150, 40, 800, 500) << QRect(0, 40, 800, 500);
        QTest::newRow("above top") << QRect(20, -30, 800, 500) << QRect(20, 0, 800, 500);
        QTest::newRow("past right edge") << QRect(300, 40, 800, 500) << QRect(224, 40, 800, 500);
        QTest::newRow("below bottom") << QRect(20, 400, 800, 500) << QRect(20, 268, 800, 500);
        QTest::newRow("corner") << QRect(-5, 600, 800, 500) << QRect(0, 268, 800, 500);
        // Right and bottom are checked last: an oversized window aligns with them.
        QTest::newRow("taller than area") << QRect(0, -10, 800, 900) << QRect(0, -132, 800, 900);
        // Left is first held at 0, then the right check sets x to 1024 - 1200 = -176; the taller
        // row likewise ends at 768 - 900 = -132.
        QTest::newRow("wider than area") << QRect(-10, 0, 1200, 500) << QRect(-176, 0, 1200, 500);
    }
    void clamp()
    {
        QFETCH(QRect, proposed);
        QFETCH(QRect, expected);
        QCOMPARE(umb::WindowDragger::clampToWorkArea(proposed, QRect(0, 0, 1024, 768)), expected);
    }

    // Per these rows, a step whose new width or height would drop below 801 x 501 is dropped
    // whole, even when the other direction is fine. A grown right edge must stay below x = 1024,
    // while the bottom may reach y = 768 (50 + 718).
    void resizeStep_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<int>("dirs");
        QTest::addColumn<QSize>("expectedSize");
        const int both = Qt::Horizontal | Qt::Vertical;
        QTest::newRow("grow") << 800 << 500 << QPoint(5, 7) << both << QSize(805, 507);
        QTest::newRow("800 narrower refused") << 800 << 500 << QPoint(-1, 0) << both << QSize(800, 500);
        QTest::newRow("801 back to 800 refused") << 801 << 501 << QPoint(-1, -1) << both << QSize(801, 501);
        QTest::newRow("802 to 801 allowed") << 802 << 502 << QPoint(-1, -1) << both << QSize(801, 501);
        QTest::newRow("big shrink dropped whole") << 900 << 600 << QPoint(-150, -150) << both << QSize(900, 600);
        // Window at x=100, y=50 on a 1024 x 768 screen.
        QTest::newRow("right edge reaches screen width") << 924 << 500 << QPoint(0, 0) << both << QSize(924, 500);
        QTest::newRow("right edge at screen width refused") << 923 << 500 << QPoint(1, 0) << both << QSize(923, 500);
        QTest::newRow("bottom may reach screen height") << 800 << 717 << QPoint(0, 1) << both << QSize(800, 718);
        QTest::newRow("bottom past screen refused") << 800 << 718 << QPoint(0, 1) << both << QSize(800, 718);
        QTest::newRow("width handle ignores dy") << 800 << 500 << QPoint(4, 9) << int(Qt::Horizontal) << QSize(804, 500);
        QTest::newRow("height handle ignores dx") << 800 << 500 << QPoint(4, 9) << int(Qt::Vertical) << QSize(800, 509);
    }
    // The rectangle keeps the left and top edges fixed at 100,50; only right and bottom move, so
    // the size is read back from the difference.
    void resizeStep()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QPoint, delta);
        QFETCH(int, dirs);
        QFETCH(QSize, expectedSize);
        const umb::WindowResizer::DragRect r{100, 50, 100 + width, 50 + height};
        const auto out = umb::WindowResizer::step(r, delta, QSize(1024, 768), Qt::Orientations(dirs));
        QCOMPARE(out.left, 100);
        QCOMPARE(out.top, 50);
        QCOMPARE(QSize(out.right - out.left, out.bottom - out.top), expectedSize);
    }

    // Point 5 lies on the last column, x = 799. The mask leaves out the cut corner at 2,2 and a
    // notch near the right edge. Centring is compared against the primary screen's available
    // geometry.
    void outlineAndCentre()
    {
        TestFrame f(monitorSettings());
        QCOMPARE(f.size(), QSize(800, 500));
        QCOMPARE(f.outlinePolygon().size(), 16);
        QCOMPARE(f.outlinePolygon().at(5), QPoint(799, 365));
        QVERIFY(!f.mask().contains(QPoint(2, 2)));     // cut corner
        QVERIFY(f.mask().contains(QPoint(400, 250)));
        QVERIFY(!f.mask().contains(QPoint(795, 100))); // right notch above point 4
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.geometry().center(), m_screen.center());
    }

    // Moving to x = 0 first means the final drag of -200 would carry the window past the work
    // area's left edge.
    void dragMoves()
    {
        TestFrame f(monitorSettings());
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.move(0, 50);
        const QPoint start = f.pos();

        // A right-button drag must leave the position unchanged.
        drag(f.Image1, Qt::RightButton, {QPoint(30, 20)});
        QCOMPARE(f.pos(), start);

        drag(f.Image1, Qt::LeftButton, {QPoint(10, 0), QPoint(20, 20)});
        QCOMPARE(f.pos(), start + QPoint(30, 20));

        // The moving clamp keeps it at the work area's left edge.
        drag(f.LeftTopBImg, Qt::LeftButton, {QPoint(-200, 0)});
        // The clamp holds the window at the work area's left edge instead of 200 pixels past it.
        QCOMPARE(f.pos().x(), m_screen.left());
    }

    // The window is taller than the work area, and bottom is checked last, so after the net move
    // of 20,40 its last row sits on the work area's bottom. QRect::bottom() is top + height - 1,
    // hence the + 1.
    void dragTallWindowSticksToBottom()
    {
        TestFrame f(analyserSettings());
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.setGeometry(100, 0, 800, m_screen.height() + 100);
        drag(f.Image1, Qt::LeftButton, {QPoint(0, -40), QPoint(20, 80)});
        QCOMPARE(f.pos(), QPoint(120, m_screen.bottom() + 1 - f.height()));
    }

    // Default settings have no clamp, so the window may move to x = -100, off the screen.
    void dragWithoutClampLeavesScreen()
    {
        umb::FrameSettings s;
        s.title = QStringLiteral("Routelark");
        TestFrame f(s);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.move(0, 50);
        drag(f.Image3, Qt::LeftButton, {QPoint(-100, 0)});
        QCOMPARE(f.pos(), QPoint(-100, 50));
    }

    // The grip fills the bottom-right corner of BottomPanel (782 + 18 = 800). Shrinking by 10 is
    // refused, while a right-button drag grows the window by 40 x 30.
    void resizeByHandleMovesOutline()
    {
        TestFrame f(analyserSettings());
        auto *grip = new QLabel(f.BottomPanel);
        grip->setGeometry(782, 7, 18, 18);
        f.addResizeHandle(grip, Qt::Horizontal | Qt::Vertical);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.move(0, 0);
        const auto before = f.P;

        // Narrower than 800: refused; then grow by 40 x 30.
        drag(grip, Qt::LeftButton, {QPoint(-10, -10)});
        QCOMPARE(f.size(), QSize(800, 500));
        drag(grip, Qt::RightButton, {QPoint(40, 30)}); // any button resizes
        QCOMPARE(f.size(), QSize(840, 530));
        // Points 2..9 shift right by the width change and points 4..13 down by the height change,
        // the same split applyOutline uses for Xp and Yp.
        for (int i = 0; i < 16; ++i) {
            const QPoint shift((i >= 2 && i <= 9) ? 40 : 0, (i >= 4 && i <= 13) ? 30 : 0);
            QCOMPARE(f.P[size_t(i)], before[size_t(i)] + shift);
        }
        // P itself carries the 40 x 30 shift while Xp and Xs read 0.
        QCOMPARE(f.Xp, 0);
        QCOMPARE(f.Xs, 0);
        // The next resize starts from the changed outline.
        drag(grip, Qt::LeftButton, {QPoint(-20, 0)});
        QCOMPARE(f.size(), QSize(820, 530));
        QCOMPARE(f.P[2], before[2] + QPoint(20, 0));
        QCOMPARE(f.P[13], before[13] + QPoint(0, 30));
        // At 820 wide the mask now covers x = 815, which lay outside the original 800-pixel
        // window.
        QVERIFY(f.mask().contains(QPoint(815, 400)));
    }

    // Without a compositor a filled band hides the window being resized: the
    // band shows its rim only, and goes when the grip is let go.
    void resizeBandIsAnOutline()
    {
        // The test presses and moves without releasing, so the band can be inspected mid-drag.
        // With the window at 0,0 the band's global geometry is the new 840 x 530 rectangle.
        TestFrame f(analyserSettings());
        auto *grip = new QLabel(f.BottomPanel);
        grip->setGeometry(782, 7, 18, 18);
        f.addResizeHandle(grip, Qt::Horizontal | Qt::Vertical);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.move(0, 0);
        QPoint at = grip->mapToGlobal(grip->rect().center());
        sendMouse(grip, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        at += QPoint(40, 30);
        sendMouse(grip, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
        const QWidget *band = f.resizeBand();
        QVERIFY(band);
        QVERIFY(band->isVisible());
        QCOMPARE(band->geometry(), QRect(0, 0, 840, 530));
        const QRegion shown = band->mask();
        QVERIFY(!shown.isEmpty());
        // The mask holds both corners and a point one pixel below the top edge, but not the centre
        // or 10,10, so the rim shown is thinner than ten pixels.
        QVERIFY(shown.contains(QPoint(0, 0)));
        QVERIFY(shown.contains(QPoint(839, 529)));
        QVERIFY(shown.contains(QPoint(420, 1)));
        QVERIFY(!shown.contains(QPoint(420, 265)));
        QVERIFY(!shown.contains(QPoint(10, 10)));
        sendMouse(grip, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        QVERIFY(!band->isVisible());
        QCOMPARE(f.size(), QSize(840, 530));
    }

    // The status caption (hover hints, busy text) must not be cut by the
    // outline: every point of it lies inside the outline, clear of the rim,
    // at the smallest and at a larger window size.
    void statusCaptionInsideOutline_data()
    {
        QTest::addColumn<bool>("organizer");
        QTest::addColumn<QSize>("size");
        QTest::newRow("standard, smallest") << false << QSize(800, 500);
        QTest::newRow("standard, larger") << false << QSize(1000, 640);
        QTest::newRow("organizer, smallest") << true << QSize(800, 500);
        QTest::newRow("organizer, larger") << true << QSize(1000, 640);
    }
    void statusCaptionInsideOutline()
    {
        // Each row runs at 800 x 500 and at 1000 x 640, once with the standard outline and once
        // with the organizer outline.
        QFETCH(bool, organizer);
        QFETCH(QSize, size);
        umb::FrameSettings settings = analyserSettings();
        if (organizer)
            settings.outline = umb::organizerOutline();
        TestFrame f(settings);
        auto *caption = new QLabel(QStringLiteral("Save result as RTF file ..."), &f);
        f.addStatusCaption(caption);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.resize(size);
        // Xp and Yp are the growth beyond the 800 x 500 minimum, for example 200 and 140 for 1000
        // x 640, set before applyOutline as a resize would.
        f.Xp = size.width() - 800;
        f.Yp = size.height() - 500;
        f.applyOutline();
        // Runs posted events so that any deferred relayout of the caption has happened before its
        // geometry is read.
        QCoreApplication::sendPostedEvents();

        const QRect r = caption->geometry();
        QVERIFY(r.width() >= caption->sizeHint().width());
        QVERIFY(r.height() >= caption->fontMetrics().height());
        const QPolygon outline = f.outlinePolygon();
        constexpr int rim = 4; // the drawn outline reaches 3 pixels in
        // Only the border of the caption rectangle, grown by rim on each side, is tested against
        // the polygon; if every point of that ring lies inside the outline, the caption is taken
        // to be clear of the rim.
        for (int x = r.left() - rim; x <= r.right() + rim; ++x) {
            for (int y : {r.top() - rim, r.bottom() + rim})
                QVERIFY2(outline.containsPoint(QPoint(x, y), Qt::OddEvenFill), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
        for (int y = r.top() - rim; y <= r.bottom() + rim; ++y) {
            for (int x : {r.left() - rim, r.right() + rim})
                QVERIFY2(outline.containsPoint(QPoint(x, y), Qt::OddEvenFill), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
        // A longer text widens it on the next layout.
        caption->setText(QStringLiteral("Page Back ... and a much longer hint than before"));
        // The longer text's relayout arrives through posted events, so they are flushed before its
        // width is compared with the new size hint.
        QCoreApplication::sendPostedEvents();
        QVERIFY(caption->width() >= caption->sizeHint().width());
    }

    // Standard dialogs are fully skinned: a save dialog parented to the
    // window has the dialog style throughout (its file name field black, not
    // the window's own entry-field colour leaking in), while a field in the
    // window's working area keeps the window's look. Menus likewise.
    void standardDialogsAreFullySkinned()
    {
        TestFrame f(monitorSettings());
        // A line edit in CentralPanel must keep the window's EditBase colour, sampled mid-field at
        // 60,10.
        auto *skinned = new QLineEdit(f.CentralPanel);
        skinned->setGeometry(10, 10, 120, 20);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(skinned->grab().toImage().pixelColor(60, 10), umb::skin::EditBase);

        QFileDialog dialog(&f);
        // The Qt-drawn dialog is used so its child widgets exist and fileNameEdit can be found by
        // object name.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        umb::skin::styleDialog(&dialog);
        dialog.show();
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        QCOMPARE(name->grab().toImage().pixelColor(name->width() / 2, name->height() / 2), umb::skin::Black);
        // Pixel 2,2 sits just inside the dialog's edge, where the style's colour is expected.
        QCOMPARE(dialog.grab().toImage().pixelColor(2, 2), umb::skin::OliveNight);

        QMenu menu(&f);
        menu.addAction(QStringLiteral("Copy"));
        umb::skin::styleDialog(&menu);
        menu.popup(f.mapToGlobal(QPoint(200, 200)));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QCOMPARE(menu.grab().toImage().pixelColor(menu.width() - 3, menu.height() / 2), umb::skin::OliveNight);
    }

    void fixedFrameIgnoresResizeHandles()
    {
        // monitorSettings is not resizable, so a registered grip leaves the window at 800 x 500.
        TestFrame f(monitorSettings());
        auto *grip = new QLabel(f.BottomPanel);
        grip->setGeometry(782, 7, 18, 18);
        f.addResizeHandle(grip, Qt::Horizontal | Qt::Vertical);
        f.show();
        drag(grip, Qt::LeftButton, {QPoint(40, 30)});
        QCOMPARE(f.size(), QSize(800, 500));
    }

    void closeRefusedWhileBusy()
    {
        // While busy, a WB002 click leaves the window shown and the CPU timer running. Once idle,
        // the click closes the window, and closing stops the timer.
        TestFrame f(monitorSettings());
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.busy = true;
        QTest::mouseClick(f.WB002, Qt::LeftButton);
        QVERIFY(f.isVisible());
        QVERIFY(f.CPUTimer->isActive());
        f.busy = false;
        QTest::mouseClick(f.WB002, Qt::LeftButton);
        QVERIFY(!f.isVisible());
        QVERIFY(!f.CPUTimer->isActive());
    }

    void captionHover_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("litAfterEnter");
        QTest::addColumn<bool>("litAfterLeave");
        using R = umb::SideButtonRole;
        // Only StartsJob keeps its caption lit after the mouse leaves while busy, and
        // InertWhileBusy does not light at all while busy.
        QTest::newRow("plain idle") << int(R::Plain) << false << true << false;
        QTest::newRow("plain busy") << int(R::Plain) << true << true << false;
        QTest::newRow("starter idle") << int(R::StartsJob) << false << true << false;
        QTest::newRow("starter busy keeps") << int(R::StartsJob) << true << true << true;
        QTest::newRow("inert idle") << int(R::InertWhileBusy) << false << true << false;
        QTest::newRow("inert busy") << int(R::InertWhileBusy) << true << false << false;
    }
    void captionHover()
    {
        QFETCH(int, role);
        QFETCH(bool, busy);
        QFETCH(bool, litAfterEnter);
        QFETCH(bool, litAfterLeave);
        TestFrame f(analyserSettings());
        // Side button number 1 is named SB001, matching the numbering addSideButton promises.
        auto &g = f.addSideButton(1, QStringLiteral("Start"), umb::skin::Glyph::Start, umb::SideButtonRole(role));
        QCOMPARE(g.SB->objectName(), QStringLiteral("SB001"));
        f.busy = busy;
        // The hover signals are emitted directly, so no mouse position or window showing is
        // needed.
        Q_EMIT g.SB->entered();
        QCOMPARE(f.isCaptionHighlighted(g), litAfterEnter);
        if (litAfterEnter)
            QCOMPARE(g.SL->palette().color(QPalette::WindowText), QColor(22, 22, 12));
        Q_EMIT g.SB->left();
        QCOMPARE(f.isCaptionHighlighted(g), litAfterLeave);
        if (!litAfterLeave)
            QCOMPARE(g.SL->palette().color(QPalette::WindowText), QColor(98, 98, 49));
    }

    void showPreparesFoldersButNotOnRestore()
    {
        // One show creates Config and Temp under Documents/Vantrel in the temporary HOME and calls
        // FormShow once. A minimise and restore does not call it again, but hide then show does.
        TestFrame f(monitorSettings());
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.shows, 1);
        QVERIFY(QDir(m_home.path() + "/Documents/Vantrel/Config").exists());
        QVERIFY(QDir(m_home.path() + "/Documents/Vantrel/Temp").exists());
        f.showMinimized();
        f.showNormal();
        QCOMPARE(f.shows, 1);
        f.hide();
        f.show();
        QCOMPARE(f.shows, 2);
    }

    // With readings 0.9 and 0.5625 the expected 56% matches the second reading truncated (56.25),
    // not the first or the mean. Two processors show CPI001 and CPI002, while one processor hides
    // them.
    void cpuMeterTick()
    {
        TestFrame f(monitorSettings());
        f.setCpuUsageSource(std::make_unique<FixedUsage>(std::vector<double>{0.9, 0.5625}));
        f.CPUTimerTimer();
        QCOMPARE(f.CPULabel->text(), QStringLiteral("56%"));
        QCOMPARE(f.ProgressBar->value(), 56);
        QVERIFY(!f.CPI001->isHidden());
        QVERIFY(!f.CPI002->isHidden());
        QVERIFY(f.CPUTimer->isActive());

        f.setCpuUsageSource(std::make_unique<FixedUsage>(std::vector<double>{0.1}));
        f.CPUTimerTimer();
        QCOMPARE(f.CPULabel->text(), QStringLiteral("10%"));
        QVERIFY(f.CPI001->isHidden());
        QVERIFY(f.CPI002->isHidden());

        // A failing source ends the tick and leaves the timer off.
        f.setCpuUsageSource(std::make_unique<FixedUsage>(std::vector<double>{0.1}, true));
        f.CPUTimerTimer();
        QVERIFY(!f.CPUTimer->isActive());
        QCOMPARE(f.CPULabel->text(), QStringLiteral("10%"));
    }

    void progressPictureScrolls()
    {
        // Red holds x and green holds y, so every column is distinct and a wrong shift is caught.
        QImage img(86, 14, QImage::Format_ARGB32);
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                img.setPixel(x, y, qRgb(x, y, 7));
        const QImage out = SkinnedFrame::scrolledPicture(img);
        QCOMPARE(out.size(), img.size());
        // Each pixel at column x moves to (x + 3) % 86, so column 85 wraps to column 2.
        for (int x = 0; x < 86; ++x)
            QCOMPARE(out.pixel((x + 3) % 86, 5), img.pixel(x, 5));

        QImage narrow(3, 2, QImage::Format_ARGB32);
        narrow.fill(Qt::red);
        // On a 3-pixel-wide image a 3-pixel wrap lands every column on itself, so the image comes
        // back equal.
        QCOMPARE(SkinnedFrame::scrolledPicture(narrow), narrow);

        TestFrame f(monitorSettings());
        f.startProgress();
        QVERIFY(!f.IPicture->isHidden());
        QVERIFY(f.ProcessTimer->isActive());
        QCOMPARE(f.ProcessTimer->interval(), 24);
        const QImage before = f.IPicture->pixmap().toImage();
        // A single timer step must replace the picture with exactly one scroll of what it showed
        // before.
        f.ProcessTimerTimer();
        QCOMPARE(f.IPicture->pixmap().toImage(), SkinnedFrame::scrolledPicture(before));
        f.stopProgress();
        QVERIFY(f.IPicture->isHidden());
        QVERIFY(!f.ProcessTimer->isActive());
    }

private:
    QTemporaryDir m_home;
    QRect m_screen;
};

int main(int argc, char **argv)
{
    // The offscreen screen is set up before QApplication is constructed; its available geometry is
    // what initTestCase later reads as m_screen.
    umb::test::useOffscreenScreen(QSize(1280, 1024));
    QApplication app(argc, argv);
    SkinnedFrameTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "skinnedframe_test.moc"
