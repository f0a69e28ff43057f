/*
 * Builds a frameless top-level window from picture pieces: a top strip with minimise and close
 * buttons, a bottom strip with a scrolling progress picture and CPU indicators, left and right
 * edges, the side command column and a framed central panel. layoutFrame places each piece from
 * the current size on every resize and keeps the outline overlay on top. The window mask comes
 * from the outline points P, stretched in applyOutline by the offsets Xp and Yp that resizeRelease
 * computes. Mouse events on registered handles pass through eventFilter to the dragger or the
 * resizer. A one-second timer samples CPU usage and a 24 ms timer scrolls the progress picture.
 */
#include "skinnedframe.h"

#include "cpumeter.h"
#include "cpuusage.h"
#include "dialogstyle.h"
#include "outlineoverlay.h"
#include "resizeband.h"
#include "skinart.h"
#include "skinpalette.h"
#include "suitefolders.h"
#include "windowmodule.h"

#include <QCloseEvent>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QShowEvent>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace umb {

namespace {

// Strip and edge thicknesses in pixels; the side column sits between the left edge and the central
// panel.
constexpr int kTopHeight = 27;
constexpr int kBottomHeight = 25;
constexpr int kLeftWidth = 18;
constexpr int kRightWidth = 20;
constexpr int kSideWidth = 107;
// Taken from WindowResizer so the frame's smallest size and the resize drag's agree.
constexpr int kMinWidth = WindowResizer::kMinWidth;
constexpr int kMinHeight = WindowResizer::kMinHeight;
// Least width a status caption asks for; see placeStatusCaptions.
constexpr int kCaptionRoom = 150;
// Marks the panels below which the skin's style sheet rules hold.
constexpr char kSkinArea[] = "umbSkinArea";

// Scaled contents let a piece stretch to whatever geometry layoutFrame gives it.
QLabel *piece(QWidget *parent, const QPixmap &picture)
{
    auto *label = new QLabel(parent);
    label->setPixmap(picture);
    label->setScaledContents(true);
    return label;
}

void setTextColor(QWidget *w, const QColor &c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    w->setPalette(pal);
}

} // namespace

namespace {

// Tahoma is the suite's face and every layout is measured in it. Debian's
// free Tahoma comes with Wine's fonts, outside fontconfig's folders, so the
// process registers it itself; without it Qt falls back to a wider face.
void registerSuiteFonts()
{
    // The static initialiser runs the registration once per process, however many frames are
    // built; a file that does not exist is skipped.
    static const bool registered = [] {
        for (const char *file : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
            if (QFile::exists(QString::fromLatin1(file)))
                QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        }
        return true;
    }();
    (void)registered;
}

// Scroll bars, their corners and line edits of the window in the scheme, not
// the desktop's. A style sheet reaches every descendant, dialogs and menus
// parented to the window included; those carry the dialog style of their
// own, so these rules hold only below the frame's own panels (marked
// kSkinArea). Tooltips of the window's controls are skinned too.
QString skinStyleSheet()
{
    // The scope is an attribute selector on the kSkinArea property, used as the prefix of each
    // rule so they match only below panels marked by skinArea.
    const QString scope = QStringLiteral("[%1=\"true\"]").arg(QLatin1String(kSkinArea));
    return skin::scrollBarStyleSheet(scope) + skin::toolTipStyleSheet()
           // A style sheet on the window turns palettes off for line edits.
           + QStringLiteral("%1 QLineEdit { background: %2; color: %3; border: none;"
                            " selection-background-color: %4; selection-color: %5; }")
                 .arg(scope, skin::css(skin::EditBase), skin::css(skin::Olive), skin::css(skin::OliveMid),
                      skin::css(skin::Black));
}

// Returns the panel so the mark can wrap the panel's creation in one expression.
QWidget *skinArea(QWidget *panel)
{
    panel->setProperty(kSkinArea, true);
    return panel;
}

} // namespace

SkinnedFrame::SkinnedFrame(const FrameSettings &settings, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_settings(settings)
    , m_dragger(this, settings.clampToWorkArea)
    , m_resizer(this)
{
    // Runs before setFont below so Tahoma can resolve to the registered file when it exists.
    registerSuiteFonts();
    setWindowTitle(settings.title);
    // The frame paints every pixel itself over a black auto-filled background, so Qt need not
    // clear behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, skin::Black);
    pal.setColor(QPalette::WindowText, skin::OliveMid);
    pal.setColor(QPalette::Base, skin::Black);
    pal.setColor(QPalette::Text, skin::OliveMid);
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setStyleSheet(skinStyleSheet());

    CurrentPath = QString::fromStdString(programFolder());
    // Always starts at the minimum size; only a resizable frame may grow beyond it.
    resize(kMinWidth, kMinHeight);
    if (settings.resizable)
        setMinimumSize(kMinWidth, kMinHeight);
    else
        setFixedSize(kMinWidth, kMinHeight);
    // The pieces and the overlay must exist before applyOutline, which hands the polygon to the
    // overlay.
    buildFrame();

    // Copies the configured points into P, which must hold at least settings.outline.size()
    // entries.
    for (size_t i = 0; i < settings.outline.size(); ++i)
        P[i] = settings.outline[i];
    applyOutline();

    // A default CPU source is always in place, so CPUTimerTimer can dereference m_cpu;
    // setCpuUsageSource swaps it.
    m_cpu = std::make_unique<CpuUsage>();
    if (settings.cpuMeter)
        CPUTimer->start();
}

SkinnedFrame::~SkinnedFrame() = default;

void SkinnedFrame::buildFrame()
{
    using skin::Edge;

    TopPanel = skinArea(new QWidget(this));
    // Fixed left and right ends with a middle piece that layoutFrame stretches; the bottom strip
    // and edges follow the same pattern.
    TopLeftImg = piece(TopPanel, skin::edgePiece(Edge::Top, {26, kTopHeight}));
    TopImg = piece(TopPanel, skin::edgePiece(Edge::Top, {64, kTopHeight}));
    TopRightImg = piece(TopPanel, skin::edgePiece(Edge::Top, {80, kTopHeight}));
    WB001 = new BitmapButton(TopPanel);
    WB001->resize(24, 22);
    WB001->setGlyph(skin::Glyph::Minimise);
    WB001->setToolTip(tr("Minimise"));
    WB002 = new BitmapButton(TopPanel);
    WB002->resize(24, 22);
    WB002->setGlyph(skin::Glyph::Close);
    WB002->setToolTip(tr("Close"));
    connect(WB001, &QAbstractButton::clicked, this, &SkinnedFrame::WB001Click);
    connect(WB002, &QAbstractButton::clicked, this, &SkinnedFrame::WB002Click);

    BottomPanel = skinArea(new QWidget(this));
    Image1 = piece(BottomPanel, skin::edgePiece(Edge::Bottom, {132, kBottomHeight}));
    Image2 = piece(BottomPanel, skin::edgePiece(Edge::Bottom, {64, kBottomHeight}));
    Image3 = piece(BottomPanel, skin::edgePiece(Edge::Bottom, {132, kBottomHeight}));
    IPicture = new QLabel(BottomPanel);
    IPicture->setPixmap(skin::progressPicture({86, 14}));
    IPicture->hide();
    PIP001 = new GradientPanel(BottomPanel);
    PIP001->setOrientation(Qt::Vertical);
    PIP001->setColors(skin::Teal, skin::Black);
    PIP001->hide();
    CPI001 = new GradientPanel(BottomPanel);
    CPI001->setOrientation(Qt::Vertical);
    CPI001->setColors(skin::Olive, skin::Black);
    CPI001->hide();
    CPI002 = new GradientPanel(BottomPanel);
    CPI002->setOrientation(Qt::Vertical);
    CPI002->setColors(skin::Teal, skin::Black);
    CPI002->hide();
    CPULabel = new QLabel(QStringLiteral("100%"), BottomPanel);
    CPULabel->setAlignment(Qt::AlignCenter);
    setTextColor(CPULabel, skin::OliveDim);

    LeftPanel = skinArea(new QWidget(this));
    LeftTopBImg = piece(LeftPanel, skin::edgePiece(Edge::Left, {kLeftWidth, 86}));
    LeftTopAImg = piece(LeftPanel, skin::edgePiece(Edge::Left, {kLeftWidth, 62}));
    LeftImg = piece(LeftPanel, skin::edgePiece(Edge::Left, {kLeftWidth, 64}));

    RightPanel = skinArea(new QWidget(this));
    Image6 = piece(RightPanel, skin::edgePiece(Edge::Right, {kRightWidth, 64}));
    Image5 = piece(RightPanel, skin::edgePiece(Edge::Right, {kRightWidth, 64}));
    Image4 = piece(RightPanel, skin::edgePiece(Edge::Right, {kRightWidth, 110}));
    ProgressBar = new GradientProgressBar(RightPanel);
    ProgressBar->setColors(skin::Olive, skin::OliveDark);

    SysPanel = skinArea(new QWidget(this));
    SysBG = piece(SysPanel, skin::sideBackground({kSideWidth, 128}));

    CentralPanel = new FramedPanel(this);
    skinArea(CentralPanel);
    m_side = std::make_unique<SideColumn>(SysPanel, m_settings.highlight, [this] { return isBusy(); });

    CPUTimer = new QTimer(this);
    CPUTimer->setInterval(1000);
    connect(CPUTimer, &QTimer::timeout, this, &SkinnedFrame::CPUTimerTimer);
    ProcessTimer = new QTimer(this);
    ProcessTimer->setInterval(24);
    connect(ProcessTimer, &QTimer::timeout, this, &SkinnedFrame::ProcessTimerTimer);

    // Dragging any of these pieces moves the window; eventFilter hands their mouse events to the
    // dragger.
    for (QWidget *handle : {static_cast<QWidget *>(Image1), static_cast<QWidget *>(Image3),
                            static_cast<QWidget *>(IPicture), static_cast<QWidget *>(PIP001),
                            static_cast<QWidget *>(CPI001), static_cast<QWidget *>(CPI002),
                            static_cast<QWidget *>(LeftTopBImg), static_cast<QWidget *>(ProgressBar)})
        addDragHandle(handle);

    // Created last so it starts above every piece; layoutFrame raises it again.
    m_overlay = new OutlineOverlay(this);
    layoutFrame();
}

void SkinnedFrame::layoutFrame()
{
    const int w = width();
    const int h = height();
    // Height between the top and bottom strips, shared by both edges, the side column and the
    // central panel.
    const int sideH = h - kTopHeight - kBottomHeight;

    TopPanel->setGeometry(0, 0, w, kTopHeight);
    TopLeftImg->setGeometry(0, 0, 26, kTopHeight);
    // The middle piece fills between the 26 px left end and the 80 px right end: a 640 px wide
    // frame gives it 534 px.
    TopImg->setGeometry(26, 0, w - 106, kTopHeight);
    TopRightImg->setGeometry(w - 80, 0, 80, kTopHeight);
    WB001->setGeometry(w - 68, 2, 24, 22);
    WB002->setGeometry(w - 42, 2, 24, 22);

    BottomPanel->setGeometry(0, h - kBottomHeight, w, kBottomHeight);
    Image1->setGeometry(0, 0, 132, kBottomHeight);
    // The bottom middle piece spans between two 132 px ends: 376 px at 640 px wide.
    Image2->setGeometry(132, 0, w - 264, kBottomHeight);
    Image3->setGeometry(w - 132, 0, 132, kBottomHeight);
    IPicture->setGeometry(17, 6, 86, 14);
    PIP001->setGeometry(106, 5, 7, 16);
    CPI001->setGeometry(w - 111, 4, 8, 18);
    CPI002->setGeometry(w - 99, 4, 8, 18);
    CPULabel->setGeometry(w - 88, 5, 70, 16);

    LeftPanel->setGeometry(0, kTopHeight, kLeftWidth, sideH);
    LeftTopBImg->setGeometry(0, 0, kLeftWidth, 86);
    LeftTopAImg->setGeometry(0, 86, kLeftWidth, 62);
    // qMax keeps the stretched piece at zero height when the edge is shorter than the 148 px of
    // fixed pieces above it.
    LeftImg->setGeometry(0, 148, kLeftWidth, qMax(0, sideH - 148));

    RightPanel->setGeometry(w - kRightWidth, kTopHeight, kRightWidth, sideH);
    // The right edge is laid out bottom up: the 64 px and 110 px pieces hold the bottom 174 px,
    // and the top piece stretches over the rest.
    Image6->setGeometry(0, 0, kRightWidth, qMax(0, sideH - 174));
    Image5->setGeometry(0, sideH - 174, kRightWidth, 64);
    Image4->setGeometry(0, sideH - 110, kRightWidth, 110);
    ProgressBar->setGeometry(8, sideH - 102, 11, 95);

    SysPanel->setGeometry(kLeftWidth, kTopHeight, kSideWidth, sideH);
    SysBG->setGeometry(0, 0, kSideWidth, sideH);
    // Gets the width left after the left edge, side column and right edge: 640 - 145 = 495 px.
    CentralPanel->setGeometry(kLeftWidth + kSideWidth, kTopHeight, w - kLeftWidth - kSideWidth - kRightWidth, sideH);

    // Captions are placed after the pieces they must avoid, and the overlay spans the whole window
    // so its rim stays above every piece.
    placeStatusCaptions();
    m_overlay->setGeometry(rect());
    m_overlay->raise();
}

void SkinnedFrame::addStatusCaption(QLabel *label)
{
    // Parented to the frame itself, since statusCaptionArea works in frame coordinates and may
    // place the caption over the strip or the central panel.
    label->setParent(this);
    // A black filled background hides the pieces behind the caption's text.
    label->setAutoFillBackground(true);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, skin::Black);
    label->setPalette(pal);
    label->setContentsMargins(4, 0, 6, 0);
    // Kept as a QPointer, so a caption deleted elsewhere is skipped by placeStatusCaptions.
    m_statusCaptions.emplace_back(label);
    placeStatusCaptions();
    m_overlay->raise();
}

// Looks for a rectangle width wide and one text line tall that lies inside the outline by a margin
// and clear of the bottom strip's indicators: first in the rows below the central panel, then in
// the central panel's lower half, else at its inner bottom-left corner.
QRect SkinnedFrame::statusCaptionArea(int width) const
{
    const int height = fontMetrics().height() + 2;
    // The drawn outline reaches three pixels in; keep one more clear.
    constexpr int kRim = 4;
    const QPolygon outline = outlinePolygon();
    QRegion inside(outline, Qt::OddEvenFill);
    QRegion clear = inside;
    // Intersecting the outline with copies shifted in eight directions erodes it by kRim, keeping
    // only points at least kRim in from the edge along the axes and diagonals.
    for (const QPoint d : {QPoint(kRim, 0), QPoint(-kRim, 0), QPoint(0, kRim), QPoint(0, -kRim), QPoint(kRim, kRim),
                           QPoint(-kRim, kRim), QPoint(kRim, -kRim), QPoint(-kRim, -kRim)})
        clear &= inside.translated(d);
    QRegion obstacles;
    for (const QWidget *piece : {static_cast<const QWidget *>(IPicture), static_cast<const QWidget *>(PIP001),
                                 static_cast<const QWidget *>(CPI001), static_cast<const QWidget *>(CPI002),
                                 static_cast<const QWidget *>(CPULabel)})
        obstacles += piece->geometry().translated(BottomPanel->pos()).adjusted(-2, -2, 2, 2);
    clear -= obstacles;
    // fits: top-left points from which a column `height` tall stays clear.
    QRegion fits = clear;
    // A point survives only if the height rows at and below it are clear: for a height of 15, row
    // y stays only when rows y to y + 14 are all clear.
    for (int dy = 1; dy < height; ++dy)
        fits &= clear.translated(0, -dy);

    // The widest run of a row inside the given x range, if wide enough.
    const auto runIn = [&](int y, int left, int right) -> QRect {
        QRect best;
        // Intersecting with a one-pixel row yields that row's horizontal runs; the widest run at
        // least width wide wins, an empty QRect otherwise.
        for (const QRect &run : fits & QRect(left, y, right - left + 1, 1)) {
            if (run.width() >= width && run.width() > best.width())
                best = QRect(run.left(), y, run.width(), height);
        }
        return best;
    };
    // The first pass scans bottom up from the lowest row that still fits the height, stopping at
    // the central panel's bottom edge.
    const QRect central = CentralPanel->geometry();
    // The strip first, lowest row first.
    for (int y = this->height() - height; y > central.bottom(); --y) {
        const QRect run = runIn(y, 0, this->width() - 1);
        // The result starts at the run's left end and is cut to the requested width.
        if (!run.isNull())
            return QRect(run.left(), y, std::min(run.width(), width), height);
    }
    // Else the working area's bottom edge, inside its frame line.
    const QRect inner = central.adjusted(1, 1, -1, -1);
    // The second pass covers only the lower half of the working area, again bottom up.
    for (int y = inner.bottom() + 1 - height; y > inner.center().y(); --y) {
        const QRect run = runIn(y, inner.left(), inner.right());
        if (!run.isNull())
            return QRect(run.left(), y, std::min(run.width(), width), height);
    }
    // Fallback when nothing fits: the inner bottom-left corner, even if it overlaps an indicator.
    return QRect(inner.left(), inner.bottom() + 1 - height, std::min(inner.width(), width), height);
}

void SkinnedFrame::placeStatusCaptions()
{
    // A caption whose hint is 60 px still asks for kCaptionRoom, 150 px.
    for (const QPointer<QLabel> &label : m_statusCaptions) {
        if (!label)
            continue;
        // Room for a usual hint, so the caption does not jump between
        // places as its text changes.
        label->setGeometry(statusCaptionArea(std::max(label->sizeHint().width(), kCaptionRoom)));
        label->raise();
    }
}

bool SkinnedFrame::event(QEvent *event)
{
    // A caption's new text asks its parent for a layout: fit it again.
    if (event->type() == QEvent::LayoutRequest)
        placeStatusCaptions();
    return QWidget::event(event);
}

SideButtonGroup &SkinnedFrame::addSideButton(int number, const QString &caption, skin::Glyph glyph,
                                             SideButtonRole role, QSize panelSize, QSize buttonSize)
{
    return m_side->add(number, caption, glyph, role, panelSize, buttonSize);
}

SideButtonGroup *SkinnedFrame::sideButton(int number)
{
    return m_side->find(number);
}

void SkinnedFrame::setCaptionHighlighted(SideButtonGroup &group, bool highlighted)
{
    m_side->setHighlighted(group, highlighted);
}

bool SkinnedFrame::isCaptionHighlighted(const SideButtonGroup &group) const
{
    // The highlight state lives in the group's own widgets, so no side column is needed to read
    // it.
    return SideColumn::isHighlighted(group);
}

void SkinnedFrame::addDragHandle(QWidget *handle)
{
    // The frame watches the handle's mouse events itself and passes them on from eventFilter.
    handle->installEventFilter(this);
    m_dragger.addHandle(handle);
}

void SkinnedFrame::addResizeHandle(QWidget *handle, Qt::Orientations directions)
{
    handle->installEventFilter(this);
    // Such handles act only when settings.resizable is set; eventFilter checks that on each event.
    m_resizer.addHandle(handle, directions);
}

const QWidget *SkinnedFrame::resizeBand() const
{
    return m_resizer.band();
}

QPolygon SkinnedFrame::outlinePolygon() const
{
    return umb::outlinePolygon(P);
}

void SkinnedFrame::applyOutline()
{
    // P is stretched by the offsets resizeRelease computes; resizeRelease zeroes them right after
    // this call.
    stretchOutline(P, Xp, Yp);
    const QPolygon poly = outlinePolygon();
    // One polygon drives both the mask and the overlay's rim, so the drawn edge follows the cut.
    setMask(QRegion(poly, Qt::OddEvenFill));
    m_overlay->setOutline(poly);
    // outlineApplied runs last, with the mask and rim already in place.
    outlineApplied();
}

// The picture shows only while the 24 ms timer scrolls it; stopProgress undoes both steps.
void SkinnedFrame::startProgress()
{
    IPicture->show();
    ProcessTimer->start();
}

void SkinnedFrame::stopProgress()
{
    ProcessTimer->stop();
    IPicture->hide();
}

// Rotates the picture three columns right per call, the last three wrapping to the left edge: at
// 86 px, columns 0 to 82 move to 3 to 85 and columns 83 to 85 move to 0 to 2.
QImage SkinnedFrame::scrolledPicture(const QImage &image)
{
    const int w = image.width();
    const int h = image.height();
    // Three columns wrap around; a narrower picture has nothing to scroll.
    if (w < 4)
        return image;
    QImage out(image.size(), image.format());
    out.fill(Qt::transparent);
    QPainter p(&out);
    // Source mode copies pixels, alpha included, instead of blending them over the transparent
    // fill.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(3, 0), image, QRect(0, 0, w - 3, h));
    p.drawImage(QPoint(0, 0), image, QRect(w - 3, 0, 3, h));
    return out;
}

void SkinnedFrame::UpdateImageProgress(QLabel *picture)
{
    // The label's pixmap is the only state: each tick reads it, scrolls it and stores it back, so
    // the offset builds up tick by tick.
    const QPixmap current = picture->pixmap();
    if (current.isNull())
        return;
    picture->setPixmap(QPixmap::fromImage(scrolledPicture(current.toImage())));
}

void SkinnedFrame::ProcessTimerTimer()
{
    UpdateImageProgress(IPicture);
}

void SkinnedFrame::setCpuUsageSource(std::unique_ptr<CpuUsageSource> source)
{
    m_cpu = std::move(source);
}

void SkinnedFrame::CPUTimerTimer()
{
    // Stopped while reading and restarted only after a good reading, so a failed reading leaves
    // the meter stopped.
    CPUTimer->stop();
    // Both indicators are hidden first and shown again only as a successful reading says.
    CPI001->hide();
    CPI002->hide();
    CpuMeterReading reading;
    try {
        reading = CpuMeter::tick(*m_cpu);
    } catch (const std::exception &e) {
        // The tick ends without re-arming the timer; the message does not
        // block the window.
        auto *box = new QMessageBox(QMessageBox::Critical, windowTitle(), QString::fromUtf8(e.what()),
                                    QMessageBox::Ok, this);
        skin::styleDialog(box);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        return;
    }
    CPI001->setVisible(reading.above50);
    CPI002->setVisible(reading.above80);
    ProgressBar->setValue(reading.percent);
    CPULabel->setText(QString::fromStdString(reading.text));
    CPUTimer->start();
}

void SkinnedFrame::WB001Click()
{
    showMinimized();
}

void SkinnedFrame::WB002Click()
{
    // Closing is refused while the window is busy.
    if (!isBusy())
        close();
}

void SkinnedFrame::resizeRelease()
{
    // Only a release that yields a new geometry applies it; Xp and Yp are the new right and bottom
    // edges minus Xs and Ys from the press: Xs 640 and a new x plus width of 700 give Xp 60.
    if (const std::optional<QRect> g = m_resizer.release()) {
        setGeometry(*g);
        Xp = g->x() + g->width() - Xs;
        Yp = g->y() + g->height() - Ys;
    }
    // The outline is reapplied even without new geometry; zeroing the offsets afterwards keeps a
    // later applyOutline from stretching again.
    applyOutline();
    Xs = Ys = Xp = Yp = 0;
}

bool SkinnedFrame::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    // In a fixed-size frame, resize handles count as nothing here, and their events fall to the
    // drag checks.
    const bool isResizeHandle = m_settings.resizable && m_resizer.isHandle(widget);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (isResizeHandle) {
            // press returns the edge point the resize starts from, kept in Xs and Ys for
            // resizeRelease.
            const QPoint edge = m_resizer.press(widget, static_cast<QMouseEvent *>(event));
            Xs = edge.x();
            Ys = edge.y();
            return true;
        }
        if (m_dragger.isHandle(widget))
            return m_dragger.press(static_cast<QMouseEvent *>(event));
        break;
    case QEvent::MouseMove:
        if (isResizeHandle && m_resizer.isActive()) {
            m_resizer.move(static_cast<QMouseEvent *>(event));
            return true;
        }
        // Once a drag is active, moves go to the dragger whichever watched widget receives them.
        if (m_dragger.isDragging())
            return m_dragger.move(static_cast<QMouseEvent *>(event));
        break;
    case QEvent::MouseButtonRelease:
        if (isResizeHandle && m_resizer.isActive()) {
            resizeRelease();
            return true;
        }
        if (m_dragger.isDragging()) {
            m_dragger.release();
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void SkinnedFrame::mousePressEvent(QMouseEvent *event)
{
    // A press on the frame's own background can start a drag; events the dragger declines are
    // marked ignored.
    if (!m_dragger.press(event))
        event->ignore();
}

void SkinnedFrame::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragger.move(event))
        event->ignore();
}

void SkinnedFrame::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragger.release();
    // The release is marked ignored even when it ends a drag.
    event->ignore();
}

void SkinnedFrame::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A restore from minimised arrives as a spontaneous show: not a showing
    // of the window, so nothing below runs again.
    if (event->spontaneous())
        return;
    // The window is centred on its work area only the first time; later non-spontaneous shows keep
    // its position.
    if (!m_shownOnce) {
        m_shownOnce = true;
        QRect g = geometry();
        g.moveCenter(workAreaOf(this).center());
        move(g.topLeft());
    }
    m_overlay->raise();
    // Folders are prepared and FormShow runs on every non-spontaneous show, not only the first.
    SuiteFolders().prepare();
    FormShow();
}

void SkinnedFrame::closeEvent(QCloseEvent *event)
{
    // Both timers stop before the close is accepted, so no tick runs on a closing window.
    CPUTimer->stop();
    ProcessTimer->stop();
    event->accept();
}

void SkinnedFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutFrame();
}

} // namespace umb
