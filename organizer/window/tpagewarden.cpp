/*
 * Builds and runs the skinned organizer browser window: a web view with an address box, a frame of
 * bitmap edge pieces, and a hideable side panel of link buttons, application buttons and four
 * tabs. The main window restores its settings and link catalogues in FormCreate, picks a start
 * page, and saves position, size and panel visibility in FormDestroy when it is destroyed. Windows
 * that pages open are copies built from the main window by copyStateFrom; their WindowCount is
 * above zero, which stops them saving and lets a page hide them. Engine signals drive the status
 * line (ProcessEdit), the progress bar, the stop and history buttons and the security images,
 * while eventFilter turns mouse hover, clicks and Enter into the same commands as the buttons.
 */
#include "tpagewarden.h"

#include "browserglyphs.h"
#include "browserprofile.h"
#include "deliveredfiles.h"
#include "downloadtarget.h"
#include "linkcatalogues.h"
#include "organizertabs.h"
#include "panestyle.h"
#include "skinart.h"
#include "skinpalette.h"
#include "webview.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QShortcut>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineCertificateError>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>

namespace umb {

namespace {

// Frame thicknesses in pixels; layoutOrganizer subtracts the top and bottom heights from the
// window height to get the side panels' height, e.g. 500 - 27 - 40 = 433.
constexpr int kTopHeight = 27;
constexpr int kBottomHeight = 40;
constexpr int kLeftWidth = 18;
constexpr int kRightWidth = 20;
// Shared by SecuryPanel and SystemPanel, so the security part of the address bar sits exactly
// above the side panel; MailPanel's left edge is also derived from it (398 - 72 = 326).
constexpr int kSystemPanelWidth = 398;

const QColor kProcessText{106, 106, 53};
const QColor kSelectPanel{244, 244, 244};
const QColor kSilver{192, 192, 192};

// Default caption of SL001, put back whenever the mouse leaves a speed button.
const QString kWebResource = QStringLiteral("WEB Resource");

// Scaled contents let one skin picture stretch over whatever geometry layoutOrganizer later gives
// the piece.
QLabel *piece(QWidget *parent, const QPixmap &picture, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setPixmap(picture);
    label->setScaledContents(true);
    return label;
}

// Auto-fill must be on for the palette's Window colour to paint as the background.
QWidget *colouredPanel(QWidget *parent, const QColor &colour, const char *name)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QLatin1String(name));
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    pal.setColor(QPalette::WindowText, Qt::black);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
    return w;
}

// All four button states are drawn from one glyph at the button's size; no focus, so the buttons
// never take keys from the page or the address box.
BitmapButton *browserButton(QWidget *parent, BrowserGlyph glyph, QSize size, const char *name)
{
    auto *b = new BitmapButton(parent);
    b->setObjectName(QLatin1String(name));
    b->resize(size);
    b->setPictures(browserFace(glyph, size, skin::ButtonState::Up), browserFace(glyph, size, skin::ButtonState::Hot),
                   browserFace(glyph, size, skin::ButtonState::Down),
                   browserFace(glyph, size, skin::ButtonState::Disabled));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The pictures are set later by setLinkPictures from the catalogues; until then the button has
// none.
BitmapButton *linkButton(QWidget *parent, QSize size, const QString &name)
{
    auto *b = new BitmapButton(parent);
    b->setObjectName(name);
    b->resize(size);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A caption whose silver background shows only while it is "not
// transparent".
QLabel *silverLabel(QWidget *parent, const QString &text, const QString &name)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, kSilver);
    pal.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(pal);
    l->setAutoFillBackground(false);
    return l;
}

// Passing false paints the silver background; eventFilter does this while the mouse is over a
// matching link button.
void setTransparent(QLabel *label, bool transparent)
{
    label->setAutoFillBackground(!transparent);
    label->update();
}

// The address box: white, money green while a secure page is shown.
QString addressBoxStyle(bool secure)
{
    // %1 is the box and edit background, %2 the border colour, %3 the selection colour; the
    // drop-down list itself always stays white.
    static const QColor moneyGreen{192, 220, 192};
    return QStringLiteral(
               "QComboBox { background: %1; color: #000000; border: 1px solid %2; padding: 1px 4px; }"
               "QComboBox QLineEdit { background: %1; color: #000000; selection-background-color: %3;"
               " selection-color: #ffffff; }"
               "QComboBox QAbstractItemView { background: #ffffff; color: #000000;"
               " selection-background-color: %3; selection-color: #ffffff; }")
        .arg(secure ? skin::css(moneyGreen) : QStringLiteral("#ffffff"), skin::css(skin::Olive),
             skin::css(skin::OliveMid));
}

// Empty bytes give a null pixmap instead of a load attempt; the data is read only as BMP.
QPixmap bitmapFromBytes(const std::string &bytes)
{
    QPixmap pm;
    if (!bytes.empty())
        pm.loadFromData(reinterpret_cast<const uchar *>(bytes.data()), uint(bytes.size()), "BMP");
    return pm;
}

QUrl addressUrl(const QString &address)
{
    // Typed text: "example.org" and "127.0.0.1:8080/a" are web addresses,
    // "/home/me/page.html" a file.
    return QUrl::fromUserInput(address.trimmed());
}

} // namespace

// Collects the file locations every window uses; when the platform reports no download folder, the
// home folder is used instead.
PagewardenPaths PagewardenPaths::standard()
{
    PagewardenPaths p;
    p.files = OrganizerFiles(SuiteFolders(), deliveredFolder());
    p.registryFile = BrowserRegistry::defaultFile();
    p.downloadFolder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (p.downloadFolder.isEmpty())
        p.downloadFolder = QDir::homePath();
    return p;
}

// Maps a control's object name to its status-line text; names not in the table give an empty
// string, which eventFilter treats as no hover text.
QString TPagewarden::hoverText(const QString &name, bool systemPanelShown)
{
    static const QHash<QString, QString> texts{
        {QStringLiteral("GB001"), QStringLiteral("Go to selected page ...")},
        {QStringLiteral("WBL001"), QStringLiteral("Go to selected page ...")},
        {QStringLiteral("WBB001"), QStringLiteral("Page Forward ...")},
        {QStringLiteral("WBB002"), QStringLiteral("Page Back ...")},
        {QStringLiteral("WBB003"), QStringLiteral("Refresh selected web-page ... [F5]")},
        {QStringLiteral("WBB004"), QStringLiteral("Stop ... [Ecs]")},
        {QStringLiteral("WBB005"), QStringLiteral("Start buttons editor ...")},
        {QStringLiteral("MB003"), QStringLiteral("Minimize window ...")},
        {QStringLiteral("MB004"), QStringLiteral("Close Pagewarden ...")},
    };
    // The side-panel button's text describes the action a click would take, so it reads OFF while
    // the panel is shown.
    if (name == QLatin1String("WBB006"))
        return systemPanelShown ? QStringLiteral("Set system panel > OFF") : QStringLiteral("Set system panel > ON");
    return texts.value(name);
}

// Only the scheme counts: any https address gives level 6, which secureLevelName turns into "128
// Bit"; everything else gives 0, "UnSecure".
int TPagewarden::secureLockLevel(const QUrl &url)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 6 : 0;
}

QString TPagewarden::secureLevelName(int level)
{
    // Index is the level, 0 to 6; anything outside gives an empty name and the label shows only
    // "Secure Level: ".
    static const char *const names[] = {"UnSecure", "Mixed", "Unknown Bits", "40 Bit", "56 Bit", "Fortezza", "128 Bit"};
    if (level < 0 || level > 6)
        return {};
    return QLatin1String(names[level]);
}

namespace {

// Frame settings shared by the main window and every window opened for a page: resizable, kept
// inside the work area, without the CPU meter.
FrameSettings organizerFrame()
{
    FrameSettings s;
    s.title = QLatin1String(TPagewarden::Caption);
    s.outline = organizerOutline();
    s.resizable = true;
    s.clampToWorkArea = true;
    s.cpuMeter = false;
    return s;
}

} // namespace

// Main window: builds all controls first, then FormCreate restores settings and catalogues and
// navigates, since it needs URLEdit, the panels and the web view to exist.
TPagewarden::TPagewarden(const PagewardenPaths &paths, const QString &startAddress, QWidget *parent)
    : SkinnedFrame(organizerFrame(), parent)
    , m_paths(paths)
    , m_registry(paths.registryFile)
{
    setObjectName(QStringLiteral("Pagewarden"));
    buildWindow();
    FormCreate(startAddress);
}

// Window for a page: no parent and no FormCreate, so no settings file is read; its state comes
// from the main window instead and m_main points back to it.
TPagewarden::TPagewarden(TPagewarden &main, NewWindowTag)
    : SkinnedFrame(organizerFrame(), nullptr)
    , m_paths(main.m_paths)
    , m_registry(main.m_paths.registryFile)
    , m_main(&main)
{
    setObjectName(QStringLiteral("Pagewarden"));
    buildWindow();
    copyStateFrom(main);
}

// Only the main window (WindowCount 0) saves settings, and only if FormCreate did not stop at a
// configuration-folder problem.
TPagewarden::~TPagewarden()
{
    if (WindowCount == 0 && !m_creationFailed)
        FormDestroy();
    // The page goes before the view so the engine never paints into a dead
    // widget.
    if (WB)
        delete WB->page();
}

// Copies report to their main window (titles go there); with no m_main the window is its own main.
TPagewarden *TPagewarden::mainWindow()
{
    return m_main ? m_main.data() : this;
}

// Order matters: connectBrowser needs the WB created in buildAddressBar, and layoutOrganizer needs
// every piece built by the three calls before it.
void TPagewarden::buildWindow()
{
    buildFrame();
    buildAddressBar();
    buildSystemPanel();
    connectBrowser();

    auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, &TPagewarden::WBB003Click);
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &TPagewarden::WBB004Click);

    layoutOrganizer();
}

// Builds the top and bottom bars, the side strips and their drag and resize handles on the panels
// the base frame provides.
void TPagewarden::buildFrame()
{
    using skin::Edge;
    // The organizer has its own edge pieces, no side column and no CPU
    // meter: the standard pieces stay hidden.
    for (QWidget *w : std::initializer_list<QWidget *>{TopLeftImg, TopImg, TopRightImg, WB001, WB002, Image1,
                                                        Image2, Image3, CPI001, CPI002, CPULabel, LeftTopBImg,
                                                        LeftTopAImg, LeftImg, Image6, Image4, SysPanel})
        w->hide();

    TopLeft = piece(TopPanel, skin::edgePiece(Edge::Top, {26, kTopHeight}), "TopLeft");
    TopBorder = piece(TopPanel, skin::edgePiece(Edge::Top, {64, kTopHeight}), "TopBorder");
    TopRight = piece(TopPanel, skin::edgePiece(Edge::Top, {90, kTopHeight}), "TopRight");
    ProcessEdit = new QLineEdit(TopPanel);
    ProcessEdit->setObjectName(QStringLiteral("ProcessEdit"));
    ProcessEdit->setReadOnly(true);
    ProcessEdit->setFocusPolicy(Qt::NoFocus);
    ProcessEdit->setFrame(false);
    ProcessEdit->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: none; }")
                                   .arg(skin::css(skin::Black), skin::css(kProcessText)));
    MB003 = new BitmapButton(TopPanel);
    MB003->setObjectName(QStringLiteral("MB003"));
    MB003->resize(24, 18);
    MB003->setGlyph(skin::Glyph::Minimise);
    MB004 = new BitmapButton(TopPanel);
    MB004->setObjectName(QStringLiteral("MB004"));
    MB004->resize(24, 18);
    MB004->setGlyph(skin::Glyph::Close);
    connect(MB003, &QAbstractButton::clicked, this, &TPagewarden::MB003Click);
    connect(MB004, &QAbstractButton::clicked, this, &TPagewarden::MB004Click);

    BottomLeft = piece(BottomPanel, skin::edgePiece(Edge::Bottom, {100, kBottomHeight}), "BottomLeft");
    BottomBorder = piece(BottomPanel, skin::edgePiece(Edge::Bottom, {64, kBottomHeight}), "BottomBorder");
    BottomRightA = piece(BottomPanel, skin::edgePiece(Edge::Bottom, {294, kBottomHeight}), "BottomRightA");
    IPicture->setPixmap(skin::progressPicture({58, 10}));
    IPicture->raise();
    PIP001->raise();
    Resize = piece(BottomPanel, gripPicture({26, 37}), "Resize");
    Resize->setScaledContents(false);

    // Table tying each bottom button to its field, object name, glyph and slot; the object names
    // are the keys hoverText looks up.
    const struct {
        BitmapButton **button;
        const char *name;
        BrowserGlyph glyph;
        void (TPagewarden::*click)();
    } browserButtons[] = {
        {&WBB001, "WBB001", BrowserGlyph::Forward, &TPagewarden::WBB001Click},
        {&WBB002, "WBB002", BrowserGlyph::Back, &TPagewarden::WBB002Click},
        {&WBB003, "WBB003", BrowserGlyph::Refresh, &TPagewarden::WBB003Click},
        {&WBB004, "WBB004", BrowserGlyph::Stop, &TPagewarden::WBB004Click},
        {&WBB005, "WBB005", BrowserGlyph::Editor, &TPagewarden::WBB005Click},
        {&WBB006, "WBB006", BrowserGlyph::SidePanel, &TPagewarden::WBB006Click},
    };
    for (const auto &b : browserButtons) {
        *b.button = browserButton(BottomPanel, b.glyph, {34, 34}, b.name);
        connect(*b.button, &QAbstractButton::clicked, this, b.click);
        setHover(*b.button);
    }
    // Forward, back and stop start disabled; WBCommandStateChange and UpdateStopButton enable them
    // once history and loading allow it.
    WBB001->setEnabled(false);
    WBB002->setEnabled(false);
    WBB004->setEnabled(false);
    setHover(MB003);
    setHover(MB004);

    LeftTop = piece(LeftPanel, skin::edgePiece(Edge::Left, {kLeftWidth, 82}), "LeftTop");
    LeftBorder = piece(LeftPanel, skin::edgePiece(Edge::Left, {kLeftWidth, 62}), "LeftBorder");
    LeftBottom = piece(LeftPanel, skin::edgePiece(Edge::Left, {kLeftWidth, 64}), "LeftBottom");

    RightBorder = piece(RightPanel, skin::edgePiece(Edge::Right, {kRightWidth, 64}), "RightBorder");
    Image5->setPixmap(skin::edgePiece(Edge::Right, {kRightWidth, 70}));
    RightBottom = piece(RightPanel, skin::edgePiece(Edge::Right, {kRightWidth, 120}), "RightBottom");
    ProgressBar->setColors(skin::Olive, skin::OliveDark);
    ProgressBar->setValue(0);
    ProgressBar->raise();

    // Dragging any of these pieces moves the window; the three pieces below resize it instead.
    for (QWidget *handle : std::initializer_list<QWidget *>{TopBorder, TopRight, ProcessEdit, BottomLeft,
                                                             BottomRightA, LeftTop, LeftBorder, LeftBottom, Image5,
                                                             RightBottom})
        addDragHandle(handle);
    addResizeHandle(Resize, Qt::Horizontal | Qt::Vertical);
    addResizeHandle(RightBorder, Qt::Horizontal);
    addResizeHandle(BottomBorder, Qt::Vertical);
    // These filters let eventFilter set HResize and VResize while the mouse is over a resize
    // piece.
    for (QWidget *handle : {Resize, RightBorder, BottomBorder})
        handle->installEventFilter(this);
}

// Lays out the central panel: the address bar on top, then the web view beside the hidden side
// panel, which fills the remaining height.
void TPagewarden::buildAddressBar()
{
    auto *central = new QVBoxLayout(CentralPanel);
    central->setContentsMargins(1, 1, 1, 1);
    central->setSpacing(0);

    SelectPanel = colouredPanel(CentralPanel, kSelectPanel, "SelectPanel");
    SelectPanel->setFixedHeight(26);
    auto *bar = new QHBoxLayout(SelectPanel);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(2);
    WBL001 = new QLabel(QStringLiteral("  Go"), SelectPanel);
    WBL001->setObjectName(QStringLiteral("WBL001"));
    WBL001->setCursor(Qt::PointingHandCursor);
    GB001 = browserButton(SelectPanel, BrowserGlyph::Go, {18, 18}, "GB001");
    GB001->setFixedSize(18, 18);
    connect(GB001, &QAbstractButton::clicked, this, &TPagewarden::GB001Click);
    WBL001->installEventFilter(this);
    setHover(GB001);
    setHover(WBL001);

    URLEdit = new QComboBox(SelectPanel);
    URLEdit->setObjectName(QStringLiteral("URLEdit"));
    URLEdit->setEditable(true);
    URLEdit->setInsertPolicy(QComboBox::NoInsert);
    // The drop-down holds no more entries than the registry keeps typed addresses.
    URLEdit->setMaxCount(int(BrowserRegistry::maxTypedUrls));
    URLEdit->setStyleSheet(addressBoxStyle(false));
    connect(URLEdit, &QComboBox::activated, this, [this] {
        // Enter in the box also "activates" a matching list entry; that key
        // has its own event, so only a choice from the list counts here.
        if (!m_returnPressed)
            URLEditClick();
    });
    // Three filters: the box and its line edit report Return and Enter, and the list's viewport
    // reports mouse choices, all handled in eventFilter.
    URLEdit->installEventFilter(this);
    URLEdit->lineEdit()->installEventFilter(this);
    URLEdit->view()->viewport()->installEventFilter(this);

    SecuryPanel = colouredPanel(SelectPanel, kSelectPanel, "SecuryPanel");
    SecuryPanel->setFixedWidth(kSystemPanelWidth);
    auto *secure = new QHBoxLayout(SecuryPanel);
    secure->setContentsMargins(4, 0, 0, 0);
    secure->setSpacing(2);
    EcoSwitch = new LampSwitch(QStringLiteral(" ECO Mode"), true, SecuryPanel);
    EcoSwitch->setNames(QStringLiteral("EcoSwitch"), QStringLiteral("WBL002"), QStringLiteral("EB001"));
    EcoSwitch->setFixedSize(18 + 84, 20);
    // Auto-toggle is off, so the lamp changes only through EB001Click, which keeps it matched to
    // the ECO panel's visibility.
    EcoSwitch->setAutoToggle(false);
    // The address bar is light, like the side panel's panes.
    applyPaneSwitchStyle(EcoSwitch);
    connect(EcoSwitch, &LampSwitch::clicked, this, &TPagewarden::EB001Click);
    EB001 = EcoSwitch->lamp();
    WBL002 = EcoSwitch->label();
    SecurityLabel = new QLabel(QStringLiteral("Security Status:"), SecuryPanel);
    SecurityLabel->setObjectName(QStringLiteral("SecurityLabel"));
    SecurityLabel->setAlignment(Qt::AlignCenter);
    SSLImage = new QLabel(SecuryPanel);
    SSLImage->setObjectName(QStringLiteral("SSLImage"));
    SSLImage->setFixedSize(42, 26);
    // Both lock pictures start in the layout with the open lock shown; UpdateSecurityImages
    // switches them per page.
    SSLImage->setPixmap(lockPicture(true, {42, 26}));
    SSLImage->hide();
    UnlockImage = new QLabel(SecuryPanel);
    UnlockImage->setObjectName(QStringLiteral("UnlockImage"));
    UnlockImage->setFixedSize(42, 26);
    UnlockImage->setPixmap(lockPicture(false, {42, 26}));
    secure->addWidget(EcoSwitch);
    secure->addWidget(SecurityLabel, 1);
    secure->addWidget(SSLImage);
    secure->addWidget(UnlockImage);

    bar->addWidget(WBL001);
    bar->addWidget(GB001);
    bar->addWidget(URLEdit, 1);
    bar->addWidget(SecuryPanel);
    central->addWidget(SelectPanel);

    auto *work = new QHBoxLayout;
    work->setSpacing(0);
    PreviewPanel = new QWidget(CentralPanel);
    PreviewPanel->setObjectName(QStringLiteral("PreviewPanel"));
    auto *preview = new QVBoxLayout(PreviewPanel);
    preview->setContentsMargins(0, 0, 0, 0);
    // The view is created on the profile pagewardenProfile() returns, whose in-memory cache
    // FormDestroy relies on.
    WB = new WebView(pagewardenProfile(), PreviewPanel);
    WB->setObjectName(QStringLiteral("WB"));
    preview->addWidget(WB);
    work->addWidget(PreviewPanel, 1);
    SystemPanel = colouredPanel(CentralPanel, skin::Black, "SystemPanel");
    SystemPanel->setFixedWidth(kSystemPanelWidth);
    SystemPanel->hide();
    work->addWidget(SystemPanel);
    central->addLayout(work, 1);
}

// Fills the side panel top to bottom: speed buttons with the mail column, the ECO application row,
// the tab widget and the about caption.
void TPagewarden::buildSystemPanel()
{
    auto *column = new QVBoxLayout(SystemPanel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    SpeedBtnPanel = colouredPanel(SystemPanel, Qt::white, "SpeedBtnPanel");
    SpeedBtnPanel->setFixedHeight(129);
    SL001 = silverLabel(SpeedBtnPanel, kWebResource, QStringLiteral("SL001"));
    SL001->setGeometry(5, 4, 315, 16);
    // Six column positions reused for two rows; e.g. n = 7 lands at x 55, y 76, is named SB8 and
    // calls SBClick(8), which reads URLAddress[7].
    const int lefts[] = {5, 55, 105, 173, 223, 272};
    for (int n = 0; n < 12; ++n) {
        BitmapButton *b = linkButton(SpeedBtnPanel, {48, 48}, QStringLiteral("SB%1").arg(n + 1));
        b->move(lefts[n % 6], n < 6 ? 24 : 76);
        connect(b, &QAbstractButton::clicked, this, [this, n] { SBClick(n + 1); });
        b->installEventFilter(this);
        SB[size_t(n)] = b;
    }
    MailPanel = colouredPanel(SpeedBtnPanel, Qt::white, "MailPanel");
    // The mail column is drawn over the right end of the speed-button panel, 72 pixels wide and
    // full height.
    MailPanel->setGeometry(kSystemPanelWidth - 72, 0, 72, 129);
    SL002 = silverLabel(MailPanel, QStringLiteral("Web Mail"), QStringLiteral("SL002"));
    SL002->setGeometry(4, 4, 64, 16);
    SL002->setCursor(Qt::PointingHandCursor);
    SL002->installEventFilter(this);
    for (int n = 0; n < 2; ++n) {
        BitmapButton *b = linkButton(MailPanel, {58, 44}, QStringLiteral("MB%1").arg(n + 1));
        b->move(6, n == 0 ? 25 : 76);
        connect(b, &QAbstractButton::clicked, this, [this, n] { MBClick(n + 1); });
        b->installEventFilter(this);
        MB[size_t(n)] = b;
    }
    column->addWidget(SpeedBtnPanel);

    ECOModePanel = colouredPanel(SystemPanel, Qt::white, "ECOModePanel");
    ECOModePanel->setFixedHeight(85);
    // Five application buttons, each with a caption above it (ELP) whose text LoadCatalogues fills
    // from the catalogue name.
    const int ecoLefts[] = {5, 73, 141, 260, 330};
    for (int n = 0; n < 5; ++n) {
        QLabel *l = silverLabel(ECOModePanel, QString(), QStringLiteral("ELP%1").arg(n + 1));
        l->setGeometry(ecoLefts[n], 8, 64, 16);
        ELP[size_t(n)] = l;
        BitmapButton *b = linkButton(ECOModePanel, {64, 48}, QStringLiteral("EMB%1").arg(n + 1));
        b->move(ecoLefts[n], 29);
        connect(b, &QAbstractButton::clicked, this, [this, n] { EMBClick(n + 1); });
        b->installEventFilter(this);
        EMB[size_t(n)] = b;
    }
    ECOModePanel->hide();
    column->addWidget(ECOModePanel);

    PageControl = new QTabWidget(SystemPanel);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->setDocumentMode(true);
    PageControl->setStyleSheet(
        QStringLiteral("QTabWidget::pane { border: 1px solid %1; background: %2; }"
                       "QTabBar::tab { background: %3; color: %4; padding: 3px 9px; border: 1px solid %1;"
                       " border-bottom: none; }"
                       "QTabBar::tab:selected { background: %1; color: %5; }"
                       "QTabBar::tab:hover { color: %5; }")
            .arg(skin::css(skin::OliveDark), skin::css(skin::Black), skin::css(skin::OliveNight),
                 skin::css(skin::Olive), skin::css(skin::OliveGlow)));
    // Tab pages are created with this window as host; the System Tools tab connects to
    // settingsRestored, which FormCreate emits later.
    PageControl->addTab(createWebPagesTab(*this, PageControl), QStringLiteral("Web Pages"));
    PageControl->addTab(createHistoryTab(*this, PageControl), QStringLiteral("History"));
    PageControl->addTab(createSystemToolsTab(*this, PageControl), QStringLiteral("System Tools"));
    PageControl->addTab(createInformationTab(*this, PageControl), QStringLiteral("Information"));
    column->addWidget(PageControl, 1);

    AboutLabel = new QLabel(QStringLiteral("Pagewarden - Umbrane suite  "), SystemPanel);
    AboutLabel->setObjectName(QStringLiteral("AboutLabel"));
    AboutLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Olive on the panel's black, as the suite's idle captions.
    AboutLabel->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(skin::css(skin::Olive)));
    AboutLabel->setCursor(Qt::PointingHandCursor);
    AboutLabel->installEventFilter(this);
    column->addWidget(AboutLabel);
}

// Places every frame piece by hand from the current size; resizeEvent and outlineApplied call it,
// and it returns early if it runs before buildFrame.
void TPagewarden::layoutOrganizer()
{
    if (!TopLeft)
        return;
    const int w = width();
    const int h = height();
    // Height left between the top and bottom bars, used by both side strips and the central panel.
    const int sideH = h - kTopHeight - kBottomHeight;

    TopPanel->setGeometry(0, 0, w, kTopHeight);
    TopLeft->setGeometry(0, 0, 26, kTopHeight);
    // The top border stretches between the 26-pixel left piece and the 90-pixel right piece; with
    // w = 800 it spans x 26 to 710.
    TopBorder->setGeometry(26, 0, w - 116, kTopHeight);
    TopRight->setGeometry(w - 90, 0, 90, kTopHeight);
    // The status line ends 8 pixels before the minimise button and never gets a negative width.
    ProcessEdit->setGeometry(30, 6, qMax(0, w - 67 - 8 - 30), 16);
    MB003->setGeometry(w - 67, 5, 24, 18);
    MB004->setGeometry(w - 42, 5, 24, 18);

    BottomPanel->setGeometry(0, h - kBottomHeight, w, kBottomHeight);
    BottomLeft->setGeometry(0, 0, 100, kBottomHeight);
    // The bottom border fills between the 100-pixel left piece and the 294-pixel right piece; with
    // w = 800 it is 406 wide.
    BottomBorder->setGeometry(100, 0, qMax(0, w - 394), kBottomHeight);
    BottomRightA->setGeometry(w - 294, 0, 294, kBottomHeight);
    IPicture->setGeometry(17, 3, 58, 10);
    PIP001->setGeometry(77, 2, 8, 16);
    Resize->setGeometry(w - 25, 3, 26, 37);
    BitmapButton *const buttons[] = {WBB001, WBB002, WBB003, WBB004, WBB005, WBB006};
    // Buttons run right to left in table order; with w = 800 forward sits at x 737, then 697, 657,
    // 617, 577 and the side-panel button at 537.
    for (int i = 0; i < 6; ++i)
        buttons[i]->setGeometry(w - 63 - 40 * i, 3, 34, 34);

    LeftPanel->setGeometry(0, kTopHeight, kLeftWidth, sideH);
    LeftTop->setGeometry(0, 0, kLeftWidth, 82);
    LeftBorder->setGeometry(0, 82, kLeftWidth, 62);
    LeftBottom->setGeometry(0, 144, kLeftWidth, qMax(0, sideH - 144));

    RightPanel->setGeometry(w - kRightWidth, kTopHeight, kRightWidth, sideH);
    // The right strip is anchored at its bottom: the 70-pixel Image5 and the 120-pixel piece sit
    // in the last 190 pixels, e.g. from y 243 with sideH 433.
    RightBorder->setGeometry(0, 0, kRightWidth, qMax(0, sideH - 190));
    Image5->setGeometry(0, sideH - 190, kRightWidth, 70);
    RightBottom->setGeometry(0, sideH - 120, kRightWidth, 120);
    ProgressBar->setGeometry(8, sideH - 114, 11, 110);

    CentralPanel->setGeometry(kLeftWidth, kTopHeight, w - kLeftWidth - kRightWidth, sideH);
}

void TPagewarden::outlineApplied()
{
    layoutOrganizer();
}

void TPagewarden::resizeEvent(QResizeEvent *event)
{
    SkinnedFrame::resizeEvent(event);
    layoutOrganizer();
}

// Hover handling works only through eventFilter, so registering a control is just installing the
// filter.
void TPagewarden::setHover(QWidget *control)
{
    control->installEventFilter(this);
}

// Connects the view and page signals to the browser-event handlers below; downloads come through
// the profile, which other windows may share.
void TPagewarden::connectBrowser()
{
    QWebEnginePage *p = WB->page();
    connect(WB, &QWebEngineView::loadStarted, this, &TPagewarden::WBDownloadBegin);
    connect(WB, &QWebEngineView::loadFinished, this, &TPagewarden::WBDownloadComplete);
    connect(WB, &QWebEngineView::urlChanged, this, &TPagewarden::WBNavigateComplete);
    // The engine may report the last progress step after the load finished;
    // it must not replace the page title in the status line.
    connect(WB, &QWebEngineView::loadProgress, this, [this](int progress) {
        if (m_loading && m_refusal.isEmpty())
            WBProgressChange(progress, 100);
    });
    connect(WB, &QWebEngineView::titleChanged, this, &TPagewarden::WBTitleChange);
    connect(p, &QWebEnginePage::newWindowRequested, this, &TPagewarden::OpenNewWindow);
    connect(p, &QWebEnginePage::windowCloseRequested, this, &TPagewarden::WBCloseQuery);
    // A crashed renderer sends no load end, so loading is cleared here; otherwise the stop button
    // and the close refusal would stay on.
    connect(p, &QWebEnginePage::renderProcessTerminated, this, [this] {
        m_loading = false;
        WBCloseQuery();
        UpdateStopButton();
    });
    connect(p, &QWebEnginePage::certificateError, this, &TPagewarden::certificateError);
    // Every window on the profile receives every download; downloadRequested filters by page.
    connect(p->profile(), &QWebEngineProfile::downloadRequested, this, &TPagewarden::downloadRequested);
}

// --- creation and destruction -----------------------------------------------

void TPagewarden::FormCreate(const QString &startAddress)
{
    // Runs before anything reads the configuration folder, and before the folder check below.
    m_paths.files.prepare();
    HResize = false;
    VResize = false;
    LoadCatalogues();
    LastVisited = false;

    // With a configuration-folder problem the window shows a warning and keeps default size and
    // position; m_creationFailed also stops the destructor from saving.
    const std::string problem = m_paths.files.configFolderProblem();
    if (!problem.empty()) {
        QMessageBox::warning(nullptr, QLatin1String(Caption), QString::fromStdString(problem));
        m_creationFailed = true;
        return;
    }

    m_settings.load(m_paths.files.settingsFile());
    LastVisited = m_settings.LastVisited;
    move(m_settings.Left, m_settings.Top);
    resize(m_settings.Width, m_settings.Height);
    applyPanels();
    // Lets listeners such as the System Tools tab read the just-loaded settings.
    Q_EMIT settingsRestored();

    // Xp and Yp hold how far the restored size differs from 800 by 500 only while applyOutline
    // runs, e.g. 224 and 268 for 1024 by 768; they are zero otherwise.
    Xp = width() - 800;
    Yp = height() - 500;
    applyOutline();
    Xp = Yp = 0;

    for (const std::string &typed : m_registry.typedUrls())
        URLEdit->addItem(QString::fromStdString(typed));
    // The restored typed addresses fill the list but the edit text starts empty.
    URLEdit->setEditText(QString());

    LastVisitedPage = QString::fromStdString(m_registry.lastVisitedPage());
    HomePage = homePage();
    // Start page, in order: an address given on start, else the last visited page when the
    // registry says it should open, else the home page.
    if (!startAddress.trimmed().isEmpty()) {
        StartPageSwitchOn = LastVisited;
        NavigationStep(startAddress);
    } else if (BrowserRegistry::opensLastVisitedPage(LastVisited, LastVisitedPage.toStdString())) {
        StartPageSwitchOn = true;
        NavigationStep(LastVisitedPage);
    } else {
        StartPageSwitchOn = false;
        NavigationStep(HomePage);
    }
}

// The stored home page wins when it has any non-blank text; otherwise the suite's start page file,
// as a file URL.
QString TPagewarden::homePage() const
{
    const QString stored = QString::fromStdString(m_registry.homePage());
    if (!stored.trimmed().isEmpty())
        return stored;
    return QUrl::fromLocalFile(QString::fromStdString(m_paths.files.startPage())).toString();
}

void TPagewarden::applyPanels()
{
    SystemPanel->setVisible(m_settings.SystemPanel);
    SpeedBtnPanel->setVisible(m_settings.SpeedButtons);
    ECOModePanel->setVisible(m_settings.EcoMode);
    EcoSwitch->setOn(m_settings.EcoMode);
}

// Runs once per window; saves nothing when the configuration folder has a problem, and otherwise
// writes geometry and which of the three panels are shown.
void TPagewarden::FormDestroy()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    const std::string problem = m_paths.files.configFolderProblem();
    if (!problem.empty()) {
        QMessageBox::warning(nullptr, QLatin1String(Caption), QString::fromStdString(problem));
        return;
    }
    m_settings.LastVisited = LastVisited;
    m_settings.Left = x();
    m_settings.Top = y();
    m_settings.Height = height();
    m_settings.Width = width();
    m_settings.SystemPanel = !SystemPanel->isHidden();
    m_settings.SpeedButtons = !SpeedBtnPanel->isHidden();
    m_settings.EcoMode = !ECOModePanel->isHidden();
    std::string error;
    if (!m_settings.save(m_paths.files.settingsFile(), &error))
        QMessageBox::warning(nullptr, QLatin1String(Caption), QString::fromStdString(error));
    // Typed addresses are cleared from the registry at the end of each session, after the settings
    // are saved.
    m_registry.clearTypedUrls();
    // The engine's HTTP cache lives in memory only (pagewardenProfile()), so
    // it ends with the process; nothing of it is left to delete here.
}

// Called only for windows opened for a page; the settings copy carries the main window's flags,
// but panel visibility is taken from the main window's live widgets.
void TPagewarden::copyStateFrom(const TPagewarden &main)
{
    // One more than the main window, so this window counts as a copy: it never saves settings and
    // hides when its page closes itself.
    WindowCount = main.WindowCount + 1;
    m_settings = main.m_settings;
    LastVisited = main.LastVisited;
    StartPageSwitchOn = main.StartPageSwitchOn;
    HomePage = main.HomePage;
    SystemPanel->setVisible(!main.SystemPanel->isHidden());
    SpeedBtnPanel->setVisible(!main.SpeedBtnPanel->isHidden());
    ECOModePanel->setVisible(!main.ECOModePanel->isHidden());
    EcoSwitch->setOn(main.EcoSwitch->isOn());
    // The pictures and captions come along, the addresses and hints do not.
    auto copyPictures = [this, &main](BitmapButton *to, const BitmapButton *from) {
        const auto it = main.m_linkPictures.constFind(from->objectName());
        if (it != main.m_linkPictures.constEnd())
            setLinkPictures(to, *it);
    };
    for (size_t i = 0; i < SB.size(); ++i)
        copyPictures(SB[i], main.SB[i]);
    for (size_t i = 0; i < MB.size(); ++i)
        copyPictures(MB[i], main.MB[i]);
    for (size_t i = 0; i < EMB.size(); ++i) {
        copyPictures(EMB[i], main.EMB[i]);
        ELP[i]->setText(main.ELP[i]->text());
    }
    for (int i = 0; i < main.URLEdit->count(); ++i)
        URLEdit->addItem(main.URLEdit->itemText(i));
    // Copies always start at 800 by 500, not at the main window's size.
    resize(800, 500);
}

// Keeps the pictures by button name so copyStateFrom can hand them to a new window.
void TPagewarden::setLinkPictures(BitmapButton *button, const std::array<QPixmap, 3> &pictures)
{
    m_linkPictures.insert(button->objectName(), pictures);
    button->setPictures(pictures[0], pictures[1], pictures[2]);
}

// Each catalogue entry n fills button n of its row and the matching address, hint and name arrays
// used on click and hover.
void TPagewarden::LoadCatalogues()
{
    const LinkCatalogues catalogues = loadLinkCatalogues(m_paths.files.folders().mdb());
    auto pictures = [](const LinkButton &b) {
        return std::array<QPixmap, 3>{bitmapFromBytes(b.up), bitmapFromBytes(b.hot), bitmapFromBytes(b.down)};
    };
    auto text = [](const std::string &s) { return QString::fromStdString(s); };
    for (size_t n = 0; n < catalogues.pages.size(); ++n) {
        const LinkButton &b = catalogues.pages[n];
        setLinkPictures(SB[n], pictures(b));
        URLAddress[n] = text(b.address);
        URLHint[n] = text(b.hint);
        URLName[n] = text(b.name);
    }
    for (size_t n = 0; n < catalogues.mail.size(); ++n) {
        const LinkButton &b = catalogues.mail[n];
        setLinkPictures(MB[n], pictures(b));
        MailAddress[n] = text(b.address);
        MailHint[n] = text(b.hint);
        MailName[n] = text(b.name);
    }
    for (size_t n = 0; n < catalogues.apps.size(); ++n) {
        const LinkButton &b = catalogues.apps[n];
        setLinkPictures(EMB[n], pictures(b));
        ELP[n]->setText(text(b.name));
        AppAddress[n] = text(b.address);
        AppHint[n] = text(b.hint);
        EMB[n]->setToolTip(AppHint[n]);
    }
    // A missing or damaged catalogue leaves its buttons empty; the window
    // says so and starts with its settings and start page all the same.
    if (!catalogues.errors.empty()) {
        QStringList lines;
        for (const std::string &e : catalogues.errors)
            lines << text(e);
        // Shown once the window is up, without holding up the start.
        const QString message = lines.join(QLatin1Char('\n'));
        // Deferred to the event loop and opened with open(), which returns at once, so FormCreate
        // goes on to navigate; the box deletes itself on close.
        QTimer::singleShot(0, this, [this, message] {
            auto *box = new QMessageBox(QMessageBox::Warning, QLatin1String(Caption), message, QMessageBox::Ok, this);
            box->setObjectName(QStringLiteral("CatalogueErrors"));
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->open();
        });
    }
}

// --- operations ------------------------------------------------------------

void TPagewarden::NavigationStep(const QString &address)
{
    // The wait cursor covers only issuing the request: setUrl returns at once and the load goes on
    // in the background.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A load still running is stopped before the new address is set.
    StopIfBusy();
    WB->setUrl(addressUrl(address));
    QApplication::restoreOverrideCursor();
}

void TPagewarden::StopIfBusy()
{
    if (WB && isBusy())
        WB->stop();
}

// m_loading is set by WBDownloadBegin and cleared by WBDownloadComplete or a renderer crash.
bool TPagewarden::isBusy() const
{
    return m_loading;
}

void TPagewarden::UpdateStopButton()
{
    WBB004->setEnabled(isBusy());
}

void TPagewarden::UpdateSecurityImages()
{
    const QUrl url = WB->url();
    const bool secure = url.toString().contains(QLatin1String("https://"))
        && url.scheme() == QLatin1String("https");
    UnlockImage->setVisible(!secure);
    SSLImage->setVisible(secure);
    // The "secure" property remembers which style is set, so the style sheet is replaced only when
    // the state flips; unset, it reads false, matching the style set in buildAddressBar.
    if (URLEdit->property("secure").toBool() != secure) {
        URLEdit->setProperty("secure", secure);
        URLEdit->setStyleSheet(addressBoxStyle(secure));
    }
}

// Blank paths do nothing; a failure to start shows "Cannot start" with the path as given.
void TPagewarden::StartProgram(const QString &path)
{
    if (path.trimmed().isEmpty())
        return;
    // A bare program name is looked for beside this program first, then on
    // the PATH; anything else that is no program (a document, an address)
    // goes to the desktop's handler for it.
    QString program = path.trimmed();
    // A program of that name beside this program replaces the bare name when it is executable.
    const QString beside = QString::fromStdString(suiteProgramPath(program.toStdString()));
    if (QFileInfo(beside).isExecutable())
        program = beside;
    const QFileInfo info(program);
    // A program is an existing executable file, or a name without a slash that the PATH search
    // finds; e.g. a .html document fails both and goes to openUrl.
    const bool isProgram = (info.isFile() && info.isExecutable())
        || (!program.contains(QLatin1Char('/')) && !QStandardPaths::findExecutable(program).isEmpty());
    bool started = false;
    if (isProgram)
        started = QProcess::startDetached(program, {});
    else
        started = QDesktopServices::openUrl(QUrl::fromUserInput(program, QDir::currentPath(), QUrl::AssumeLocalFile));
    if (!started)
        showProcessText(QStringLiteral("Cannot start %1").arg(path));
}

// --- BrowserHost -----------------------------------------------------------

void TPagewarden::navigate(const QString &address)
{
    NavigationStep(address);
}

QUrl TPagewarden::currentUrl() const
{
    return WB->url();
}

QString TPagewarden::currentTitle() const
{
    return WB->title();
}

void TPagewarden::showProcessText(const QString &text)
{
    ProcessEdit->setText(text);
    ProcessEdit->setCursorPosition(0);
}

QWebEnginePage *TPagewarden::page() const
{
    return WB->page();
}

QWebEngineProfile *TPagewarden::profile() const
{
    return WB->page()->profile();
}

// --- commands --------------------------------------------------------------

void TPagewarden::GB001Click()
{
    // The typed text is remembered before the navigation, even when it is already first in the
    // list.
    rememberTypedAddress(URLEdit->currentText());
    NavigationStep(URLEdit->currentText());
}

void TPagewarden::URLEditClick()
{
    NavigationStep(URLEdit->currentText());
}

// Only 13, which eventFilter passes on an Enter release, navigates; other keys are ignored.
void TPagewarden::URLEditKeyUp(int key)
{
    if (key != 13)
        return;
    rememberTypedAddress(URLEdit->currentText());
    NavigationStep(URLEdit->currentText());
}

void TPagewarden::URLEditUrlSelected(const QString &address)
{
    NavigationStep(address);
}

// Records a typed address in the registry and moves it to the top of the drop-down; e.g. [a, b, c]
// with c typed becomes [c, a, b], and an address already first leaves the list alone.
void TPagewarden::rememberTypedAddress(const QString &address)
{
    const QString typed = address.trimmed();
    if (typed.isEmpty())
        return;
    m_registry.addTypedUrl(typed.toStdString());
    // findText gives -1 when the text is not listed, so the address is only inserted.
    const int at = URLEdit->findText(typed);
    if (at == 0)
        return;
    if (at > 0)
        URLEdit->removeItem(at);
    URLEdit->insertItem(0, typed);
    URLEdit->setEditText(typed);
}

void TPagewarden::WBB001Click()
{
    StopIfBusy();
    WB->forward();
}

void TPagewarden::WBB002Click()
{
    StopIfBusy();
    WB->back();
}

void TPagewarden::WBB003Click()
{
    StopIfBusy();
    WB->reload();
}

void TPagewarden::WBB004Click()
{
    StopIfBusy();
    WB->stop();
}

void TPagewarden::WBB005Click()
{
    StartProgram(QLatin1String(ButtonsEditor));
}

// Toggles the side panel; while the mouse is still over the button, its hover text is refreshed to
// describe the next click.
void TPagewarden::WBB006Click()
{
    SystemPanel->setVisible(SystemPanel->isHidden());
    if (WBB006->isHot())
        showProcessText(hoverText(QStringLiteral("WBB006"), !SystemPanel->isHidden()));
}

void TPagewarden::MB003Click()
{
    showMinimized();
}

void TPagewarden::MB004Click()
{
    close();
}

// ECOModePanel visibility is the state; the lamp is set to match it.
void TPagewarden::EB001Click()
{
    const bool show = ECOModePanel->isHidden();
    ECOModePanel->setVisible(show);
    EcoSwitch->setOn(show);
}

// Triggered by clicking the mail caption (SL002) through eventFilter.
void TPagewarden::SL002Click()
{
    SpeedBtnPanel->setVisible(SpeedBtnPanel->isHidden());
}

// n is 1-based from the button's name; SB1 reads URLAddress[0].
void TPagewarden::SBClick(int n)
{
    NavigationStep(URLAddress[size_t(n - 1)]);
}

void TPagewarden::MBClick(int n)
{
    NavigationStep(MailAddress[size_t(n - 1)]);
}

void TPagewarden::EMBClick(int n)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    StartProgram(AppAddress[size_t(n - 1)]);
    QApplication::restoreOverrideCursor();
}

// --- browser events --------------------------------------------------------

void TPagewarden::WBCommandStateChange()
{
    // The history buttons follow the engine's history after every load start, load end and address
    // change.
    WBB001->setEnabled(WB->history()->canGoForward());
    WBB002->setEnabled(WB->history()->canGoBack());
}

// PIP001 is the activity indicator on the bottom bar, shown for as long as a load runs.
void TPagewarden::startActivity()
{
    PIP001->show();
    startProgress();
}

void TPagewarden::stopActivity()
{
    PIP001->hide();
    stopProgress();
}

void TPagewarden::WBDownloadBegin()
{
    m_loading = true;
    UpdateStopButton();
    startActivity();
    WBCommandStateChange();
}

// The status line shows the page title, or the certificate refusal if one happened during this
// load; the refusal is then dropped so the next load starts clean.
void TPagewarden::WBDownloadComplete(bool ok)
{
    (void)ok;
    m_loading = false;
    showProcessText(m_refusal.isEmpty() ? WB->title() : m_refusal);
    m_refusal.clear();
    // Document complete: the page takes the keys.
    WB->setFocus();
    stopActivity();
    UpdateStopButton();
    WBCommandStateChange();
    // Lock level from the final address: https gives level 6, anything else 0.
    WBSetSecureLockIcon(secureLockLevel(WB->url()));
}

// Runs on every address change, including ones inside a page, so the box text and lock pictures
// follow the shown page.
void TPagewarden::WBNavigateComplete(const QUrl &url)
{
    showProcessText(m_refusal.isEmpty() ? QStringLiteral("Navigate Complete ...") : m_refusal);
    URLEdit->setEditText(url.toString());
    UpdateSecurityImages();
    WBCommandStateChange();
}

// The bar gets the percentage of maximum; the view always passes 100, so 37 shows 37. Progress 0
// resets the bar and clears the status line.
void TPagewarden::WBProgressChange(int progress, int maximum)
{
    if (progress >= 1 && maximum >= 2) {
        ProgressBar->setValue(progress * 100 / maximum);
        showProcessText(QStringLiteral("Download Progress ... "));
    } else {
        ProgressBar->setValue(0);
        ProcessEdit->clear();
    }
}

// Copies set the main window's title, not their own.
void TPagewarden::WBTitleChange(const QString &title)
{
    mainWindow()->setWindowTitle(title);
}

void TPagewarden::WBSetSecureLockIcon(int level)
{
    SecurityLabel->setFixedWidth(200);
    SecurityLabel->setText(QStringLiteral("Secure Level: ") + secureLevelName(level));
}

// Only a copy hides, and only when its own page asked; the main window just stops the activity
// display.
void TPagewarden::WBCloseQuery()
{
    stopActivity();
    // A page that closes its own window: a window opened for a page hides.
    if (WindowCount > 0 && sender() == WB->page())
        hide();
}

// The new window is built from the main window even when a copy's page asks, and it has no parent;
// newWindowOpened hands it to whoever listens.
void TPagewarden::OpenNewWindow(QWebEngineNewWindowRequest &request)
{
    // A copy of the main window as it is now, set up before the engine
    // gets its page, so the page opens into a finished window.
    auto *window = new TPagewarden(*mainWindow(), NewWindowTag{});
    // The request is answered with the new window's page, so that page carries the opened content.
    request.openIn(window->WB->page());
    window->show();
    window->raise();
    window->activateWindow();
    Q_EMIT newWindowOpened(window);
}

void TPagewarden::certificateError(const QWebEngineCertificateError &error)
{
    // The error is copied so the rejection can be made on a non-const object; every certificate
    // error is refused.
    QWebEngineCertificateError refused = error;
    refused.rejectCertificate();
    // Kept until the load ends, so the page title does not replace it.
    m_refusal = QStringLiteral("Refused %1: certificate error (%2)").arg(error.url().host(), error.description());
    showProcessText(m_refusal);
}

void TPagewarden::downloadRequested(QWebEngineDownloadRequest *download)
{
    // Only downloads from this window's page, and only requests not yet accepted, are handled
    // here; the others belong to other windows or are already running.
    if (download->page() != WB->page() || download->state() != QWebEngineDownloadRequest::DownloadRequested)
        return;
    // The folder is created first, since it may not exist.
    QDir().mkpath(m_paths.downloadFolder);
    const QFileInfo target(downloadTarget(m_paths.downloadFolder, download->downloadFileName()));
    download->setDownloadDirectory(target.absolutePath());
    download->setDownloadFileName(target.fileName());
    const QString name = target.fileName();
    // With a known size the bar and text show a percentage, e.g. 512 of 2048 bytes gives 25 %;
    // with no size only kilobytes, e.g. 5000 bytes shows 4 KB.
    connect(download, &QWebEngineDownloadRequest::receivedBytesChanged, this, [this, download, name] {
        const qint64 total = download->totalBytes();
        const qint64 received = download->receivedBytes();
        if (total > 0) {
            ProgressBar->setValue(int(received * 100 / total));
            showProcessText(QStringLiteral("Downloading %1 ... %2 %").arg(name).arg(received * 100 / total));
        } else {
            showProcessText(QStringLiteral("Downloading %1 ... %2 KB").arg(name).arg(received / 1024));
        }
    });
    // Fires for success, failure and cancel alike; the bar resets and the state decides which
    // message is shown.
    connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this, [this, download, target] {
        ProgressBar->setValue(0);
        if (download->state() == QWebEngineDownloadRequest::DownloadCompleted)
            showProcessText(QStringLiteral("Download complete: %1").arg(target.absoluteFilePath()));
        else
            showProcessText(QStringLiteral("Download failed: %1 (%2)")
                                .arg(target.fileName(), download->interruptReasonString()));
    });
    // Accepted only after directory, name and handlers are set.
    download->accept();
    showProcessText(QStringLiteral("Downloading %1 ...").arg(name));
}

// --- closing ---------------------------------------------------------------

void TPagewarden::closeEvent(QCloseEvent *event)
{
    // Close query: record the page, stop a load, and refuse while the engine
    // is still busy; the user closes again.
    if (WB && !WB->url().isEmpty())
        m_registry.setLastVisitedPage(WB->url().toString().toStdString());
    // stop() does not clear m_loading itself, so while the engine has not yet reported the end of
    // a load the check below still refuses the close.
    StopIfBusy();
    const QString site = CurrentPath + QStringLiteral("Site.html");
    if (QFile::exists(site))
        QFile::remove(site);
    // A refused close leaves the window open and emits nothing.
    if (!WB || isBusy()) {
        event->ignore();
        return;
    }
    // The blank page is set only once the close goes ahead, just before the base class handles the
    // event and closed() is emitted.
    WB->setUrl(QUrl(QStringLiteral("about:blank")));
    SkinnedFrame::closeEvent(event);
    Q_EMIT closed();
}

// --- mouse and keys --------------------------------------------------------

bool TPagewarden::eventFilter(QObject *watched, QEvent *event)
{
    // Until every control exists only the frame's own handling runs.
    if (!PageControl)
        return SkinnedFrame::eventFilter(watched, event);
    // Many watched objects are not widgets; widget is null for them and only their hover text is
    // skipped.
    auto *widget = qobject_cast<QWidget *>(watched);
    const QEvent::Type type = event->type();

    // Keys reach the box itself, which hands them to its line edit past any
    // filter; a line edit that has the focus of its own gets them directly.
    if (watched == URLEdit || watched == URLEdit->lineEdit()) {
        // Any key press records whether it was Enter; the Enter release navigates only when the
        // last press was Enter and it is not an auto-repeat, and the flag also keeps URLEdit's
        // activated handler from navigating twice.
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
            auto *key = static_cast<QKeyEvent *>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (type == QEvent::KeyPress) {
                m_returnPressed = enter;
            } else if (enter && !key->isAutoRepeat() && m_returnPressed) {
                m_returnPressed = false;
                URLEditKeyUp(13);
            }
        }
        return SkinnedFrame::eventFilter(watched, event);
    }
    // Every filtered event still reaches the base class filter; the branches here only add
    // behaviour.
    if (watched == URLEdit->view()->viewport() && type == QEvent::MouseButtonRelease) {
        // A list entry chosen with the mouse: the URL-selected event, after
        // the click event the box raises for the same choice.
        const QModelIndex index = URLEdit->view()->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (index.isValid()) {
            const QString address = index.data().toString();
            // Deferred so it runs after the activated signal the box raises for the same choice,
            // which then navigates first.
            QTimer::singleShot(0, this, [this, address] { URLEditUrlSelected(address); });
        }
        return SkinnedFrame::eventFilter(watched, event);
    }

    // Entering and leaving the resize pieces sets the resize flags: the corner grip both, the
    // right border only horizontal, the bottom border only vertical.
    if (type == QEvent::Enter || type == QEvent::Leave) {
        const bool enter = type == QEvent::Enter;
        if (watched == Resize) {
            HResize = VResize = enter;
        } else if (watched == RightBorder) {
            HResize = enter;
        } else if (watched == BottomBorder) {
            VResize = enter;
        }
        if (widget) {
            const QString text = hoverText(widget->objectName(), !SystemPanel->isHidden());
            // Hover text is written on enter and cleared on leave only for controls hoverText
            // knows.
            if (!text.isEmpty())
                showProcessText(enter ? text : QString());
        }
        // A speed button shows its name in the status line and its hint in the silver caption
        // while hovered; on leave the default caption comes back.
        for (size_t i = 0; i < SB.size(); ++i) {
            if (watched == SB[i]) {
                if (enter) {
                    showProcessText(URLName[i]);
                    SL001->setText(URLHint[i]);
                } else {
                    SL001->setText(kWebResource);
                }
                setTransparent(SL001, !enter);
            }
        }
        for (size_t i = 0; i < MB.size(); ++i) {
            if (watched == MB[i]) {
                if (enter) {
                    showProcessText(MailName[i]);
                    SL002->setText(MailHint[i]);
                } else {
                    SL002->setText(QStringLiteral("WEB Mail"));
                }
                setTransparent(SL002, !enter);
            }
        }
        // Application buttons only light their caption; their hint is the tooltip set by
        // LoadCatalogues.
        for (size_t i = 0; i < EMB.size(); ++i) {
            if (watched == EMB[i])
                setTransparent(ELP[i], !enter);
        }
    } else if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // Only left-button releases on these three labels act as clicks: the Go caption, the mail
        // caption and the about caption.
        if (watched == WBL001)
            GB001Click();
        else if (watched == SL002)
            SL002Click();
        else if (watched == AboutLabel)
            NavigationStep(homePage());
    }
    return SkinnedFrame::eventFilter(watched, event);
}

} // namespace umb
