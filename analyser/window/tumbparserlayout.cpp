// The analyser window's controls: built and placed once, placed again when
// the window is resized.
#include "tumbparser.h"

#include "filterchecklist.h"
#include "lampswitch.h"
#include "logeditorpanel.h"
#include "previewbrowser.h"
#include "reportfeed.h"
#include "reportlayout.h"
#include "reporttabstops.h"
#include "skinart.h"
#include "skinpalette.h"
#include "tumbparserlook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace umb {

using namespace parserlook;

namespace {

// Builds a child panel filled with the skin's black. setAutoFillBackground is what makes the
// palette's Window colour actually get painted. Without it the panel would show through to its
// parent.
QWidget *blackPanel(const QString &name, QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setObjectName(name);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, skin::Black);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
    return w;
}

enum class BrowserGlyph { Back, Refresh, Forward };

// Draws a browser glyph over a plain skinned button face, so the four button states differ only in
// the face and the glyph colour. Hot uses OliveGlow, Disabled uses OliveAsh, and every other state
// uses Olive.
QPixmap browserFace(BrowserGlyph glyph, QSize size, skin::ButtonState state)
{
    QPixmap face = skin::buttonFace(skin::Glyph::None, size, state);
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = state == skin::ButtonState::Hot        ? skin::OliveGlow
                     : state == skin::ButtonState::Disabled ? skin::OliveAsh
                                                            : skin::Olive;
    // Centre of the face. For the 25x24 browser buttons this is (12.5, 12), so the Back triangle's
    // corners land at (7.5, 12), (14.5, 7) and (14.5, 17).
    const QPointF m(size.width() / 2.0, size.height() / 2.0);
    p.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(c);
    switch (glyph) {
    case BrowserGlyph::Back:
        p.drawPolygon(QPolygonF{m + QPointF(-5, 0), m + QPointF(2, -5), m + QPointF(2, 5)});
        break;
    case BrowserGlyph::Forward:
        p.drawPolygon(QPolygonF{m + QPointF(5, 0), m + QPointF(-2, -5), m + QPointF(-2, 5)});
        break;
    case BrowserGlyph::Refresh:
        // The arc must be drawn with no brush so it stays an outline. The brush is restored
        // afterwards for the filled arrow head.
        p.setBrush(Qt::NoBrush);
        // Qt arc angles are in sixteenths of a degree. The arc starts at the top (90°) and sweeps
        // 270° counter-clockwise, which leaves the top-right quarter open. The arrow head drawn
        // next sits at that gap.
        p.drawArc(QRectF(m.x() - 5, m.y() - 5, 10, 10), 90 * 16, 270 * 16);
        p.setBrush(c);
        p.drawPolygon(QPolygonF{m + QPointF(0, -8), m + QPointF(4, -5), m + QPointF(0, -2)});
        break;
    }
    return face;
}

// Paints the 14x14 resize grip as a staircase of 2x2 dots in the lower-right corner. Row r starts
// at column 3 - r, giving 1 + 2 + 3 + 4 = 10 dots. The last column lands at x = 3*3 + 2 = 11, so
// each dot ends at 13, inside the pixmap.
QPixmap gripPicture()
{
    QPixmap pm(14, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 4; ++row) {
        for (int col = 3 - row; col < 4; ++col) {
            p.setBrush(skin::OliveMid);
            p.drawRect(col * 3 + 2, row * 3 + 2, 2, 2);
        }
    }
    return pm;
}

} // namespace

// Fills the top strip with the caption and address field. The field's width set here is only the
// design-time value; placeCentralPanel recomputes it on every resize.
void TUmbParser::buildTitleStrip()
{
    URLLabel = new QLabel(QStringLiteral("URL Address:"), TopPanel);
    URLLabel->setObjectName(QStringLiteral("URLLabel"));
    URLLabel->setGeometry(24, 6, 70, 15);
    setTextColor(URLLabel, skin::OliveMid);

    URLEdit = new QLineEdit(TopPanel);
    URLEdit->setObjectName(QStringLiteral("URLEdit"));
    URLEdit->setFrame(false);
    URLEdit->setFont(QFont(QStringLiteral("Tahoma"), 8));
    // A style sheet: the platform style paints a line edit's base itself.
    URLEdit->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: none;"
                                          " selection-background-color: %3; selection-color: %4; }")
                               .arg(skin::css(skin::Black), skin::css(skin::OliveMid), skin::css(skin::OliveDark),
                                    skin::css(skin::Olive)));
    URLEdit->setGeometry(95, 6, 619, 16);
    // Pressing Enter is forwarded to URLEditKeyPress as character 13 (carriage return). The
    // existing key handler then sees it the same way as a typed Enter key.
    connect(URLEdit, &QLineEdit::returnPressed, this, [this] { URLEditKeyPress(QChar(13)); });
}

// ProcessLabel starts hidden and is shown only while work is in progress. The grip label has no
// geometry yet; placeCentralPanel anchors it to the bottom panel's right edge.
void TUmbParser::buildStatusStrip()
{
    ProcessLabel = new QLabel(QStringLiteral("Parsing ..."), this);
    ProcessLabel->setObjectName(QStringLiteral("ProcessLabel"));
    setTextColor(ProcessLabel, skin::OliveMid);
    addStatusCaption(ProcessLabel);
    ProcessLabel->hide();

    ResizeImg = new QLabel(BottomPanel);
    ResizeImg->setObjectName(QStringLiteral("ResizeImg"));
    ResizeImg->setPixmap(gripPicture());
    addResizeHandle(ResizeImg, Qt::Horizontal | Qt::Vertical);
}

// Splits CentralPanel into the preview browser, which takes all spare width (stretch 1), and a
// fixed-width black column. The column holds the command strip RzPanel1 and, below it, the tab
// control that takes the remaining height. buildReportPage and buildFiltersPage are called at the
// end because both add pages to PageControl. The order of those calls sets the tab order.
void TUmbParser::buildSideColumn()
{
    auto *central = new QHBoxLayout(CentralPanel);
    central->setContentsMargins(1, 1, 1, 1);
    central->setSpacing(0);

    WB = m_options.previewFactory(CentralPanel);
    WB->setObjectName(QStringLiteral("WB"));
    connect(WB, &PreviewBrowser::commandStateChange, this, &TUmbParser::WBCommandStateChange);
    // The browser asks this handler whenever it wants a new window, and the window's WBNewWindow2
    // supplies the result.
    WB->newWindowHandler = [this] { return WBNewWindow2(); };
    central->addWidget(WB, 1);

    SystemPanel = blackPanel(QStringLiteral("SystemPanel"), CentralPanel);
    // Setting the same minimum and maximum width pins the column to kSystemPanelMinimum, so the
    // layout never stretches it.
    SystemPanel->setMinimumWidth(kSystemPanelMinimum);
    SystemPanel->setMaximumWidth(kSystemPanelMinimum);
    central->addWidget(SystemPanel, 0);
    auto *column = new QVBoxLayout(SystemPanel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    RzPanel1 = blackPanel(QStringLiteral("RzPanel1"), SystemPanel);
    RzPanel1->setFixedHeight(86);
    column->addWidget(RzPanel1);

    // The three commands: the frame's side button groups, moved into RzPanel1.
    struct Spec {
        int number;
        const char *caption;
        skin::Glyph glyph;
        int x;
        const char *labelPanel, *label, *buttonPanel;
    };
    // Groups are placed 79 pixels apart (x = 4, 83, 162): 75 wide plus a 4-pixel gap. Label panels
    // sit at y 4, 18 high. Button panels sit at y 24, 58 high, ending at 82 inside RzPanel1's 86
    // pixels.
    const Spec specs[] = {
        {1, "Parse Page", skin::Glyph::Page, 4, "ParsePageLabelPanel", "ParseLabel", "ParsePageButtonPanel"},
        {2, "Preview", skin::Glyph::Monitor, 83, "PreviewLabelPanel", "PreviewLabel", "RzPanel7"},
        {3, "Control", skin::Glyph::Info, 162, "TimeControlLabelPanel", "TimeControlLabel", "TimeControlPanel"},
    };
    for (const Spec &s : specs) {
        SideButtonGroup &g = addSideButton(s.number, QString::fromLatin1(s.caption), s.glyph, SideButtonRole::Plain,
                                           QSize(75, 58), QSize(48, 48));
        g.LP->setParent(RzPanel1);
        g.LP->setGeometry(s.x, 4, 75, 18);
        g.LP->setObjectName(QString::fromLatin1(s.labelPanel));
        g.SL->setObjectName(QString::fromLatin1(s.label));
        g.SP->setParent(RzPanel1);
        g.SP->setGeometry(s.x, 24, 75, 58);
        g.SP->setObjectName(QString::fromLatin1(s.buttonPanel));
        // Each side button keeps its text in a "hint" property while its tooltip is emptied.
        g.SB->setToolTip(QString()); // hints are set but not shown
        g.SB->setProperty("hint", QStringLiteral("Start Analyzer ..."));
        g.LP->show();
        g.SP->show();
    }
    // These lookups depend on the loop above having registered numbers 1 to 3 with addSideButton.
    // The returned groups are stored in the window's named members so later code can reach them
    // directly.
    SideButtonGroup *g1 = sideButton(1);
    SideButtonGroup *g2 = sideButton(2);
    SideButtonGroup *g3 = sideButton(3);
    ParsePageLabelPanel = g1->LP;
    ParseLabel = g1->SL;
    ParsePageButtonPanel = g1->SP;
    SB001 = g1->SB;
    PreviewLabelPanel = g2->LP;
    PreviewLabel = g2->SL;
    RzPanel7 = g2->SP;
    SB002 = g2->SB;
    TimeControlLabelPanel = g3->LP;
    TimeControlLabel = g3->SL;
    TimeControlPanel = g3->SP;
    SB003 = g3->SB;
    connect(SB001, &QAbstractButton::clicked, this, &TUmbParser::SB001Click);
    connect(SB002, &QAbstractButton::clicked, this, &TUmbParser::SB002Click);
    connect(SB003, &QAbstractButton::clicked, this, &TUmbParser::SB003Click);

    SWP001 = new LampSwitch(QStringLiteral("Default"), false, RzPanel1);
    SWP001->setNames(QStringLiteral("SWP001"), QStringLiteral("SWL001"), QStringLiteral("SWI001"));
    SWP002 = new LampSwitch(QStringLiteral("Edit"), true, RzPanel1);
    SWP002->setNames(QStringLiteral("SWP002"), QStringLiteral("SWL002"), QStringLiteral("SWI002"));
    for (LampSwitch *sw : {SWP001, SWP002}) {
        // Both switches share one size and stack at x 240, y 4 and y 24. The browser buttons below
        // start at y 49.
        sw->setFixedSize(89, 18);
        // A click here does more than flip the switch.
        sw->setAutoToggle(false);
    }
    SWP001->move(240, 4);
    SWP002->move(240, 24);
    connect(SWP001, &LampSwitch::clicked, this, &TUmbParser::SWP001MouseUp);
    connect(SWP002, &LampSwitch::clicked, this, &TUmbParser::SWP002MouseUp);

    struct Browser {
        BitmapButton **button;
        const char *name;
        BrowserGlyph glyph;
        int x;
        const char *hover;
        void (TUmbParser::*click)();
    };
    // The buttons are numbered right to left: WBB003 is Back, WBB002 is Refresh and WBB001 is
    // Forward. They sit 30 pixels apart (25 wide plus a 5-pixel gap). The click slot is carried as
    // a pointer to member, so one connect call serves all three.
    const Browser browsers[] = {
        {&WBB003, "WBB003", BrowserGlyph::Back, 240, "Page Back", &TUmbParser::WBB003Click},
        {&WBB002, "WBB002", BrowserGlyph::Refresh, 270, "Refresh - F5", &TUmbParser::WBB002Click},
        {&WBB001, "WBB001", BrowserGlyph::Forward, 300, "Forward", &TUmbParser::WBB001Click},
    };
    for (const Browser &b : browsers) {
        auto *button = new BitmapButton(RzPanel1);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setGeometry(b.x, 49, 25, 24);
        using skin::ButtonState;
        // One face is rendered per state, at the same 25x24 size as the button geometry. A size
        // mismatch would scale or crop the glyph.
        button->setPictures(browserFace(b.glyph, {25, 24}, ButtonState::Up),
                            browserFace(b.glyph, {25, 24}, ButtonState::Hot),
                            browserFace(b.glyph, {25, 24}, ButtonState::Down),
                            browserFace(b.glyph, {25, 24}, ButtonState::Disabled));
        button->setProperty("hint", QStringLiteral("Undo the last action"));
        button->setProperty("hoverText", QString::fromLatin1(b.hover));
        // Events on each browser button also reach this window's eventFilter. The "hint" and
        // "hoverText" properties set just above travel with the button.
        button->installEventFilter(this);
        connect(button, &QAbstractButton::clicked, this, b.click);
        *b.button = button;
    }
    // Nothing to go back to, forward to or reload before the first page.
    for (BitmapButton *button : {WBB001, WBB002, WBB003})
        button->setEnabled(false);

    PageControl = new QTabWidget(SystemPanel);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->setDocumentMode(true);
    // The pane's own olive frame is the line under the tabs, not the
    // platform's light base line.
    PageControl->tabBar()->setDrawBase(false);
    PageControl->setStyleSheet(QStringLiteral(
        "QTabWidget::pane { border: 1px solid %1; background: %2; }"
        "QTabBar { background: %2; }"
        "QTabBar::tab { background: %2; color: %3; font: 8pt 'Tahoma';"
        " padding: 3px 10px; border: 1px solid %4; border-bottom: none; }"
        "QTabBar::tab:selected { color: %5; border-color: %6; }")
                                   .arg(skin::css(skin::OliveDark), skin::css(skin::Black), skin::css(skin::OliveShadow),
                                        skin::css(skin::OliveDeep), skin::css(skin::OliveTab), skin::css(skin::OliveDim)));
    // Stretch 1 gives the tab control all column height below the fixed 86-pixel RzPanel1.
    column->addWidget(PageControl, 1);
    buildReportPage();
    buildFiltersPage();
}

// Builds the first tab. Widgets are created in one order but stacked in another: edit buttons,
// status line, report view (the only stretching item), then editor info. The editor panel is
// handed ProcessLabel, so buildStatusStrip must already have run.
void TUmbParser::buildReportPage()
{
    QWidget *page = blackPanel(QStringLiteral("TabSheet1"), PageControl);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ParsInfo = new QTextEdit(page);
    ParsInfo->setObjectName(QStringLiteral("ParsInfo"));
    // Before the view takes the document: it connects to the layout then.
    auto *report = new QTextDocument(ParsInfo);
    // The custom layout is installed on a fresh document before setDocument. Swapping the layout
    // on a document that the view already shows would leave the view attached to the old layout.
    report->setDocumentLayout(new ReportLayout(report));
    ParsInfo->setDocument(report);
    ParsInfo->setFrameShape(QFrame::NoFrame);
    ParsInfo->setAcceptRichText(false);
    ParsInfo->setLineWrapMode(QTextEdit::WidgetWidth);
    QFont reportFont(QStringLiteral("Tahoma"), 8);
    ParsInfo->setFont(reportFont);
    // The font is set on the document as well as the widget, because text without its own format
    // takes the document's default font.
    ParsInfo->document()->setDefaultFont(reportFont);
    skin::useReportTabStops(ParsInfo);
    QPalette pal = ParsInfo->palette();
    pal.setColor(QPalette::Base, skin::Black);
    pal.setColor(QPalette::Text, skin::ReportGrey);
    pal.setColor(QPalette::Highlight, skin::OliveDark);
    pal.setColor(QPalette::HighlightedText, skin::OliveGlow);
    ParsInfo->setPalette(pal);
    // The palette colours the base and selection. setTextColor also sets the colour for text
    // inserted from now on.
    ParsInfo->setTextColor(skin::ReportGrey);

    LogEditorOptions o = LogEditorOptions::pageAnalyser();
    // Starts from the analyser preset and replaces only the hint at index 6. The start-program
    // callback from the window options overrides the preset only when one was supplied.
    o.buttonHints[6] = QStringLiteral("Delete ... Del");
    o.programFolder = CurrentPath;
    if (m_options.startProgram)
        o.startProgram = m_options.startProgram;
    m_editor = new LogEditorPanel(this, ParsInfo, ProcessLabel, o);
    m_editor->setHoverWidgets({PIP001, ProcessLabel});

    // The editor owns these panels' contents. They are reparented into the page so the page's
    // layout can place them.
    EditButtonPanel = m_editor->editButtonsPanel();
    EditButtonPanel->setParent(page);
    EditButtonPanel->setObjectName(QStringLiteral("EditButtonPanel"));
    EditButtonPanel->setFixedHeight(30);
    layout->addWidget(EditButtonPanel);

    StatusPanel = blackPanel(QStringLiteral("StatusPanel"), page);
    StatusPanel->setFixedHeight(19);
    auto *statusLayout = new QHBoxLayout(StatusPanel);
    statusLayout->setContentsMargins(4, 1, 4, 1);
    StatusEdit = new QLineEdit(StatusPanel);
    StatusEdit->setObjectName(QStringLiteral("StatusEdit"));
    StatusEdit->setFrame(false);
    StatusEdit->setReadOnly(true);
    StatusEdit->setFont(QFont(QStringLiteral("Tahoma"), 8));
    StatusEdit->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: none; }")
                                  .arg(skin::css(skin::OliveNight), skin::css(skin::OliveMid)));
    statusLayout->addWidget(StatusEdit);
    layout->addWidget(StatusPanel);

    layout->addWidget(ParsInfo, 1);

    RzPanel2 = m_editor->editorsInfoPanel();
    RzPanel2->setParent(page);
    RzPanel2->setFixedHeight(19);
    TotalLinesLabel = m_editor->totalLinesLabel();
    layout->addWidget(RzPanel2);

    PageControl->addTab(page, QStringLiteral("Document Source"));

    // The feed is created last, once ParsInfo has its document, layout, fonts and colours.
    m_feed = new ReportFeed(ParsInfo, this);
}

void TUmbParser::buildFiltersPage()
{
    QWidget *page = blackPanel(QStringLiteral("TabSheet2"), PageControl);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ControlFilters = blackPanel(QStringLiteral("ControlFilters"), page);
    ControlFilters->setFixedHeight(33);
    // Builds a clickable caption: a transparent gradient panel with a centred label covering it.
    // Both get this window as event filter, so a press on either surface reaches the window's
    // handler.
    const auto labelButton = [this](const QString &panelName, const QString &labelName, const QString &caption,
                                    int x, GradientPanel **panel, QLabel **label) {
        auto *p = new GradientPanel(ControlFilters);
        p->setObjectName(panelName);
        p->setGeometry(x, 8, 99, 18);
        p->setColors(skin::OliveHot, skin::OliveMid);
        p->setTransparent(true);
        auto *l = new QLabel(caption, p);
        l->setObjectName(labelName);
        l->setGeometry(0, 0, 99, 18);
        l->setAlignment(Qt::AlignCenter);
        l->setCursor(Qt::PointingHandCursor);
        setTextColor(l, skin::OliveMid);
        p->installEventFilter(this);
        l->installEventFilter(this);
        *panel = p;
        *label = l;
    };
    // The two captions are 99 wide at x 8 and x 115, leaving an 8-pixel gap. At y 8 with height 18
    // they sit inside ControlFilters' 33 pixels.
    labelButton(QStringLiteral("CFP001"), QStringLiteral("CFL001"), QStringLiteral("Clear All"), 8, &CFP001, &CFL001);
    labelButton(QStringLiteral("CFP002"), QStringLiteral("CFL002"), QStringLiteral("Select All"), 115, &CFP002,
                &CFL002);
    layout->addWidget(ControlFilters);

    // The check list is built from the filter collection the window holds, so m_filters must be
    // set before this page is built.
    CheckListBox = new FilterCheckList(*m_filters, page);
    layout->addWidget(CheckListBox, 1);

    PageControl->addTab(page, QStringLiteral("List Of Filters"));
}

// Lays CentralPanel over the area left between the four edge panels, using their current sizes.
void TUmbParser::placeCentralPanel()
{
    // No side button column in this window: the working area takes its place.
    const int top = TopPanel->height();
    const int bottom = BottomPanel->height();
    const int left = LeftPanel->width();
    const int right = RightPanel->width();
    CentralPanel->setGeometry(left, top, width() - left - right, height() - top - bottom);
    // The address field grows and shrinks one-for-one with the window's width relative to
    // kDesignWidth, never going below 100. For example, a window 50 pixels wider than the design
    // width gives 619 + 50 = 669.
    URLEdit->setGeometry(95, 6, qMax(100, width() - kDesignWidth + 619), 16);
    // The grip keeps its 14x14 pixmap size and stays 34 pixels in from the bottom panel's right
    // edge, so it follows the corner on every resize.
    ResizeImg->setGeometry(BottomPanel->width() - 34, 6, 14, 14);
}

void TUmbParser::resizeEvent(QResizeEvent *event)
{
    // The base handler runs first; placement then reads the edge panels' sizes as they stand after
    // it.
    SkinnedFrame::resizeEvent(event);
    placeCentralPanel();
}

void TUmbParser::outlineApplied()
{
    // Re-places the working area, address field and grip whenever the window's outline is applied.
    placeCentralPanel();
}

} // namespace umb
