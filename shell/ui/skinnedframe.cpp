#include "skinnedframe.h"

#include "cpumeter.h"
#include "cpuusage.h"
#include "outlineoverlay.h"
#include "skinart.h"
#include "skinpalette.h"
#include "suitefolders.h"
#include "windowmodule.h"

#include <QCloseEvent>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace umb {

namespace {

constexpr int kTopHeight = 27;
constexpr int kBottomHeight = 25;
constexpr int kLeftWidth = 18;
constexpr int kRightWidth = 20;
constexpr int kSideWidth = 107;
constexpr int kMinWidth = 800;
constexpr int kMinHeight = 500;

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

Outline standardOutline()
{
    return {QPoint(0, 17), {17, 0},    {782, 0},   {790, 8},   {790, 355}, {799, 365}, {799, 482}, {782, 499},
            {684, 499},    {672, 487}, {123, 487}, {115, 495}, {15, 495},  {8, 487},   {8, 122},   {0, 114}};
}

Outline organizerOutline()
{
    return {QPoint(0, 17), {17, 0},    {780, 0},  {790, 10}, {790, 328}, {799, 338}, {799, 474}, {774, 499},
            {535, 499},    {506, 469}, {94, 470}, {87, 476}, {14, 476},  {8, 470},   {8, 119},   {0, 110}};
}

namespace {

// Tahoma is the suite's face and every layout is measured in it. Debian's
// free Tahoma comes with Wine's fonts, outside fontconfig's folders, so the
// process registers it itself; without it Qt falls back to a wider face.
void registerSuiteFonts()
{
    static const bool registered = [] {
        for (const char *file : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
            if (QFile::exists(QString::fromLatin1(file)))
                QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        }
        return true;
    }();
    (void)registered;
}

} // namespace

SkinnedFrame::SkinnedFrame(const FrameSettings &settings, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_settings(settings)
{
    registerSuiteFonts();
    setWindowTitle(settings.title);
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, skin::Black);
    pal.setColor(QPalette::WindowText, skin::OliveMid);
    pal.setColor(QPalette::Base, skin::Black);
    pal.setColor(QPalette::Text, skin::OliveMid);
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    // Scroll bars of the logs and lists in the scheme, not the desktop's.
    setStyleSheet(QStringLiteral(
        "QScrollBar { background: %1; border: 1px solid %2; }"
        "QScrollBar:vertical { width: 11px; } QScrollBar:horizontal { height: 11px; }"
        "QScrollBar::handle { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
        " stop:0 %3, stop:0.5 %4, stop:1 %3); border-radius: 3px; }"
        "QScrollBar::handle:vertical { min-height: 18px; } QScrollBar::handle:horizontal { min-width: 18px; }"
        "QScrollBar::handle:hover { background: %5; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: none; }"
        // A style sheet on the window turns palettes off for line edits.
        "QLineEdit { background: %6; color: %5; border: none;"
        " selection-background-color: %4; selection-color: %1; }")
                      .arg(skin::css(skin::Black), skin::css(skin::OliveNight), skin::css(skin::OliveDark),
                           skin::css(skin::OliveMid), skin::css(skin::Olive), skin::css(skin::EditBase)));

    CurrentPath = QString::fromStdString(programFolder());
    resize(kMinWidth, kMinHeight);
    if (settings.resizable)
        setMinimumSize(kMinWidth, kMinHeight);
    else
        setFixedSize(kMinWidth, kMinHeight);
    buildFrame();

    for (size_t i = 0; i < settings.outline.size(); ++i)
        P[i] = settings.outline[i];
    applyOutline();

    m_cpu = std::make_unique<CpuUsage>();
    if (settings.cpuMeter)
        CPUTimer->start();
}

SkinnedFrame::~SkinnedFrame() = default;

void SkinnedFrame::buildFrame()
{
    using skin::Edge;

    TopPanel = new QWidget(this);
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

    BottomPanel = new QWidget(this);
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

    LeftPanel = new QWidget(this);
    LeftTopBImg = piece(LeftPanel, skin::edgePiece(Edge::Left, {kLeftWidth, 86}));
    LeftTopAImg = piece(LeftPanel, skin::edgePiece(Edge::Left, {kLeftWidth, 62}));
    LeftImg = piece(LeftPanel, skin::edgePiece(Edge::Left, {kLeftWidth, 64}));

    RightPanel = new QWidget(this);
    Image6 = piece(RightPanel, skin::edgePiece(Edge::Right, {kRightWidth, 64}));
    Image5 = piece(RightPanel, skin::edgePiece(Edge::Right, {kRightWidth, 64}));
    Image4 = piece(RightPanel, skin::edgePiece(Edge::Right, {kRightWidth, 110}));
    ProgressBar = new GradientProgressBar(RightPanel);
    ProgressBar->setColors(skin::Olive, skin::OliveDark);

    SysPanel = new QWidget(this);
    SysBG = piece(SysPanel, skin::sideBackground({kSideWidth, 128}));

    CentralPanel = new FramedPanel(this);

    CPUTimer = new QTimer(this);
    CPUTimer->setInterval(1000);
    connect(CPUTimer, &QTimer::timeout, this, &SkinnedFrame::CPUTimerTimer);
    ProcessTimer = new QTimer(this);
    ProcessTimer->setInterval(24);
    connect(ProcessTimer, &QTimer::timeout, this, &SkinnedFrame::ProcessTimerTimer);

    for (QWidget *handle : {static_cast<QWidget *>(Image1), static_cast<QWidget *>(Image3),
                            static_cast<QWidget *>(IPicture), static_cast<QWidget *>(PIP001),
                            static_cast<QWidget *>(CPI001), static_cast<QWidget *>(CPI002),
                            static_cast<QWidget *>(LeftTopBImg), static_cast<QWidget *>(ProgressBar)})
        addDragHandle(handle);

    m_overlay = new OutlineOverlay(this);
    layoutFrame();
}

void SkinnedFrame::layoutFrame()
{
    const int w = width();
    const int h = height();
    const int sideH = h - kTopHeight - kBottomHeight;

    TopPanel->setGeometry(0, 0, w, kTopHeight);
    TopLeftImg->setGeometry(0, 0, 26, kTopHeight);
    TopImg->setGeometry(26, 0, w - 106, kTopHeight);
    TopRightImg->setGeometry(w - 80, 0, 80, kTopHeight);
    WB001->setGeometry(w - 68, 2, 24, 22);
    WB002->setGeometry(w - 42, 2, 24, 22);

    BottomPanel->setGeometry(0, h - kBottomHeight, w, kBottomHeight);
    Image1->setGeometry(0, 0, 132, kBottomHeight);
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
    LeftImg->setGeometry(0, 148, kLeftWidth, qMax(0, sideH - 148));

    RightPanel->setGeometry(w - kRightWidth, kTopHeight, kRightWidth, sideH);
    Image6->setGeometry(0, 0, kRightWidth, qMax(0, sideH - 174));
    Image5->setGeometry(0, sideH - 174, kRightWidth, 64);
    Image4->setGeometry(0, sideH - 110, kRightWidth, 110);
    ProgressBar->setGeometry(8, sideH - 102, 11, 95);

    SysPanel->setGeometry(kLeftWidth, kTopHeight, kSideWidth, sideH);
    SysBG->setGeometry(0, 0, kSideWidth, sideH);
    CentralPanel->setGeometry(kLeftWidth + kSideWidth, kTopHeight, w - kLeftWidth - kSideWidth - kRightWidth, sideH);

    m_overlay->setGeometry(rect());
    m_overlay->raise();
}

SideButtonGroup &SkinnedFrame::addSideButton(int number, const QString &caption, skin::Glyph glyph,
                                             SideButtonRole role, QSize panelSize, QSize buttonSize)
{
    auto group = std::make_unique<SideButtonGroup>();
    const QString suffix = QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
    const int x = (kSideWidth - panelSize.width()) / 2;

    group->LP = new GradientPanel(SysPanel);
    group->LP->setObjectName(QStringLiteral("LP") + suffix);
    group->LP->setGeometry(x, m_nextGroupTop, panelSize.width(), 18);
    group->LP->setColors(skin::OliveHot, skin::OliveMid);
    group->LP->setTransparent(true);
    group->SL = new QLabel(caption, group->LP);
    group->SL->setObjectName(QStringLiteral("SL") + suffix);
    group->SL->setGeometry(0, 0, panelSize.width(), 18);
    group->SL->setAlignment(Qt::AlignCenter);
    setTextColor(group->SL, skin::OliveMid);

    group->SP = new FramedPanel(SysPanel);
    group->SP->setObjectName(QStringLiteral("SP") + suffix);
    group->SP->setGeometry(x, m_nextGroupTop + 18, panelSize.width(), panelSize.height());
    group->SB = new BitmapButton(group->SP);
    group->SB->setObjectName(QStringLiteral("SB") + suffix);
    group->SB->setGeometry((panelSize.width() - buttonSize.width()) / 2, (panelSize.height() - buttonSize.height()) / 2,
                           buttonSize.width(), buttonSize.height());
    group->SB->setGlyph(glyph);
    group->SB->setAccessibleName(caption);
    group->role = role;
    group->number = number;
    m_nextGroupTop += 18 + panelSize.height() + 8;

    SideButtonGroup *g = group.get();
    connect(g->SB, &BitmapButton::entered, this, [this, g] { sideButtonEntered(*g); });
    connect(g->SB, &BitmapButton::left, this, [this, g] { sideButtonLeft(*g); });
    m_groups.push_back(std::move(group));
    return *g;
}

SideButtonGroup *SkinnedFrame::sideButton(int number)
{
    for (const auto &g : m_groups) {
        if (g->number == number)
            return g.get();
    }
    return nullptr;
}

void SkinnedFrame::setCaptionHighlighted(SideButtonGroup &group, bool highlighted)
{
    setTextColor(group.SL, highlighted ? m_settings.highlight : skin::OliveMid);
    group.LP->setTransparent(!highlighted);
}

bool SkinnedFrame::isCaptionHighlighted(const SideButtonGroup &group) const
{
    return !group.LP->isTransparent();
}

void SkinnedFrame::sideButtonEntered(SideButtonGroup &group)
{
    if (group.role == SideButtonRole::InertWhileBusy && isBusy())
        return;
    setCaptionHighlighted(group, true);
}

void SkinnedFrame::sideButtonLeft(SideButtonGroup &group)
{
    if (group.role != SideButtonRole::Plain && isBusy())
        return;
    setCaptionHighlighted(group, false);
}

void SkinnedFrame::addDragHandle(QWidget *handle)
{
    handle->installEventFilter(this);
    m_dragHandles.emplace_back(handle);
}

void SkinnedFrame::addResizeHandle(QWidget *handle, Qt::Orientations directions)
{
    handle->installEventFilter(this);
    handle->setCursor(directions == Qt::Horizontal ? Qt::SizeHorCursor
                      : directions == Qt::Vertical ? Qt::SizeVerCursor
                                                   : Qt::SizeFDiagCursor);
    m_resizeHandles.emplace_back(handle, directions);
}

QPolygon SkinnedFrame::outlinePolygon() const
{
    QPolygon poly;
    for (int i = 0; i < 16; ++i)
        poly << P[static_cast<size_t>(i)];
    return poly;
}

void SkinnedFrame::applyOutline()
{
    for (int i = 2; i <= 9; ++i)
        P[static_cast<size_t>(i)].rx() += Xp;
    for (int i = 4; i <= 13; ++i)
        P[static_cast<size_t>(i)].ry() += Yp;
    const QPolygon poly = outlinePolygon();
    setMask(QRegion(poly, Qt::OddEvenFill));
    m_overlay->setOutline(poly);
    outlineApplied();
}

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
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(3, 0), image, QRect(0, 0, w - 3, h));
    p.drawImage(QPoint(0, 0), image, QRect(w - 3, 0, 3, h));
    return out;
}

void SkinnedFrame::UpdateImageProgress(QLabel *picture)
{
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
    CPUTimer->stop();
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
    if (!isBusy())
        close();
}

QRect SkinnedFrame::clampToWorkArea(QRect r, const QRect &area)
{
    if (r.left() < area.left())
        r.translate(area.left() - r.left(), 0);
    if (r.top() < area.top())
        r.translate(0, area.top() - r.top());
    const int areaRight = area.x() + area.width();
    const int areaBottom = area.y() + area.height();
    if (r.x() + r.width() > areaRight)
        r.translate(areaRight - (r.x() + r.width()), 0);
    if (r.y() + r.height() > areaBottom)
        r.translate(0, areaBottom - (r.y() + r.height()));
    return r;
}

SkinnedFrame::DragRect SkinnedFrame::resizeStep(DragRect r, QPoint delta, QSize screen, Qt::Orientations directions)
{
    const int dx = directions.testFlag(Qt::Horizontal) ? delta.x() : 0;
    const int dy = directions.testFlag(Qt::Vertical) ? delta.y() : 0;
    if (r.right + dx - r.left > kMinWidth && r.right + dx < screen.width())
        r.right += dx;
    if (r.bottom + dy - r.top > kMinHeight && r.bottom + dy <= screen.height())
        r.bottom += dy;
    return r;
}

QRect SkinnedFrame::workArea() const
{
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, width(), height());
}

QSize SkinnedFrame::screenSize() const
{
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return size();
    const QRect g = s->geometry();
    return QSize(g.x() + g.width(), g.y() + g.height());
}

bool SkinnedFrame::dragPress(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    m_dragging = true;
    m_dragOffset = event->globalPosition().toPoint() - pos();
    return true;
}

bool SkinnedFrame::dragMove(QMouseEvent *event)
{
    if (!m_dragging)
        return false;
    if (!(event->buttons() & Qt::LeftButton)) {
        m_dragging = false;
        return false;
    }
    QRect proposed(event->globalPosition().toPoint() - m_dragOffset, size());
    if (m_settings.clampToWorkArea)
        proposed = clampToWorkArea(proposed, workArea());
    move(proposed.topLeft());
    return true;
}

void SkinnedFrame::dragRelease()
{
    m_dragging = false;
}

void SkinnedFrame::resizePress(QWidget *handle, QMouseEvent *event)
{
    Qt::Orientations directions;
    for (const auto &[w, dirs] : m_resizeHandles) {
        if (w == handle)
            directions = dirs;
    }
    m_resize.active = true;
    m_resize.directions = directions;
    m_resize.last = event->globalPosition().toPoint();
    const QRect g = geometry();
    m_resize.rect = {g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
    Xs = m_resize.rect.right;
    Ys = m_resize.rect.bottom;
    if (!m_band)
        m_band = new QRubberBand(QRubberBand::Rectangle);
    m_band->setGeometry(g);
    m_band->show();
}

void SkinnedFrame::resizeMove(QMouseEvent *event)
{
    if (!m_resize.active)
        return;
    const QPoint now = event->globalPosition().toPoint();
    m_resize.rect = resizeStep(m_resize.rect, now - m_resize.last, screenSize(), m_resize.directions);
    m_resize.last = now;
    const DragRect &r = m_resize.rect;
    m_band->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void SkinnedFrame::resizeRelease()
{
    if (m_resize.active) {
        m_band->hide();
        const DragRect &r = m_resize.rect;
        setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
        Xp = r.right - Xs;
        Yp = r.bottom - Ys;
    }
    m_resize.active = false;
    applyOutline();
    Xs = Ys = Xp = Yp = 0;
}

bool SkinnedFrame::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    const bool isResizeHandle = m_settings.resizable
        && std::any_of(m_resizeHandles.begin(), m_resizeHandles.end(),
                       [widget](const auto &h) { return h.first == widget; });
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (isResizeHandle) {
            resizePress(widget, static_cast<QMouseEvent *>(event));
            return true;
        }
        if (std::find(m_dragHandles.begin(), m_dragHandles.end(), widget) != m_dragHandles.end())
            return dragPress(static_cast<QMouseEvent *>(event));
        break;
    case QEvent::MouseMove:
        if (isResizeHandle && m_resize.active) {
            resizeMove(static_cast<QMouseEvent *>(event));
            return true;
        }
        if (m_dragging)
            return dragMove(static_cast<QMouseEvent *>(event));
        break;
    case QEvent::MouseButtonRelease:
        if (isResizeHandle && m_resize.active) {
            resizeRelease();
            return true;
        }
        if (m_dragging) {
            dragRelease();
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
    if (!dragPress(event))
        event->ignore();
}

void SkinnedFrame::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragMove(event))
        event->ignore();
}

void SkinnedFrame::mouseReleaseEvent(QMouseEvent *event)
{
    dragRelease();
    event->ignore();
}

void SkinnedFrame::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A restore from minimised arrives as a spontaneous show: not a showing
    // of the window, so nothing below runs again.
    if (event->spontaneous())
        return;
    if (!m_shownOnce) {
        m_shownOnce = true;
        QRect g = geometry();
        g.moveCenter(workArea().center());
        move(g.topLeft());
    }
    m_overlay->raise();
    SuiteFolders().prepare();
    FormShow();
}

void SkinnedFrame::closeEvent(QCloseEvent *event)
{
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
