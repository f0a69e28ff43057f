/*
 * Builds the System Tools pane: a proxy header with two commands over a grid of six proxy fields,
 * then a download header and check list, then a user interface header and check list, all inside
 * one scroll area. Checking an item applies that list's bitset to the engine, emits optionsChanged
 * and reloads the current page. check() raises m_restoring while it sets items, so the itemChanged
 * handlers stay quiet and each caller applies once. The proxy commands forward to ProxyOptions and
 * report a rejected port through showError.
 */
#include "systemtoolspane.h"

#include "bitmapbutton.h"
#include "browserhost.h"
#include "dialogstyle.h"
#include "engineoptions.h"
#include "panestyle.h"
#include "presslabel.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWebEnginePage>

#include <algorithm>

namespace umb {

namespace {

// Each logical column takes two grid columns, caption then edit: column 0 uses grid columns 0 and
// 1, and column 1 uses 2 and 3.
QLineEdit *field(QGridLayout *grid, int row, int column, const char *caption, const char *name, QWidget *parent)
{
    auto *label = new QLabel(QString::fromLatin1(caption), parent);
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    grid->addWidget(label, row, column * 2);
    grid->addWidget(edit, row, column * 2 + 1);
    return edit;
}

} // namespace

SystemToolsPane::SystemToolsPane(BrowserHost *host, EngineOptions *engine, ProxyOptions *proxy, QWidget *parent)
    : QWidget(parent)
    , m_host(host)
    , m_engine(engine)
    , m_proxy(proxy)
{
    setObjectName(QStringLiteral("SystemToolsPane"));
    applyPaneStyle(this);
    // showError is a public std::function that can be replaced. This default runs a modal box
    // parented to the top-level window.
    showError = [this](const QString &text) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Pagewarden"), text, QMessageBox::Ok, window());
        skin::styleDialog(&box);
        box.exec();
    };

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setWidgetResizable(true);
    ScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox->setFrameShape(QFrame::NoFrame);
    outer->addWidget(ScrollBox);
    // content has no parent until ScrollBox->setWidget adopts it further down. A resizable widget
    // follows the viewport's width, so no horizontal bar is needed.
    auto *content = new QWidget;
    content->setAutoFillBackground(true);
    {
        QPalette pal = content->palette();
        pal.setColor(QPalette::Window, Qt::white);
        content->setPalette(pal);
    }
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Proxy header and fields.
    RzPanel1 = header("RzPanel1", "Image2", &Image2, "Label14", QStringLiteral("Proxy settings:"), &Label14,
                      int(skin::Glyph::Network));
    addCommand(RzPanel1, 0, &PSB001, "PSB001", &PL001, "PL001", QStringLiteral("Auto load proxy OFF"), false,
               &SystemToolsPane::ToggleAutoLoadProxy);
    // PL001 starts with the OFF look that ToggleAutoLoadProxy gives: silver fill with the darker
    // border.
    PL001->setTransparent(false);
    PL001->setBorderColor(QColor(177, 174, 160));
    addCommand(RzPanel1, 1, &PSB002, "PSB002", &PL002, "PL002", QStringLiteral("Applay proxy settings"), true,
               &SystemToolsPane::ApplyProxySettings);
    layout->addWidget(RzPanel1);

    RzPanel2 = paneStrip("RzPanel2", Qt::white, 86, content);
    auto *grid = new QGridLayout(RzPanel2);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    PSE001 = field(grid, 0, 0, "Addresss:", "PSE001", RzPanel2);
    PSE002 = field(grid, 0, 1, "Port:", "PSE002", RzPanel2);
    PSE002->setText(QStringLiteral("80"));
    PSE003 = field(grid, 1, 0, "Username:", "PSE003", RzPanel2);
    PSE004 = field(grid, 1, 1, "Bypass:", "PSE004", RzPanel2);
    PSE005 = field(grid, 2, 0, "Password:", "PSE005", RzPanel2);
    PSE005->setEchoMode(QLineEdit::Password);
    PSE006 = field(grid, 2, 1, "User Agent:", "PSE006", RzPanel2);
    layout->addWidget(RzPanel2);

    // Download options.
    RzPanel4 = header("RzPanel4", "Image4", &Image4, "Label5", QStringLiteral("Download options:"), &Label5,
                      int(skin::Glyph::Plus));
    addCommand(RzPanel4, 0, &DOB001, "DOB001", &DL001, "DL001", QStringLiteral("Standart settings"), true,
               &SystemToolsPane::DownloadStandardSettings);
    addCommand(RzPanel4, 1, &DOB002, "DOB002", &DL002, "DL002", QStringLiteral("Clear All "), true,
               &SystemToolsPane::DownloadClearAll);
    layout->addWidget(RzPanel4);
    // Item order follows the options array, and bit i of a state set is item i.
    DownloadCheckList = checkList("DownloadCheckList", 260, DownloadOptions.data(), DownloadOptions.size());
    layout->addWidget(DownloadCheckList);

    // User interface options.
    RzPanel3 = header("RzPanel3", "Image3", &Image3, "Label8", QStringLiteral("User Interface Options:"), &Label8,
                      int(skin::Glyph::Page));
    addCommand(RzPanel3, 0, &UIB001, "UIB001", &UIL001, "UIL001", QStringLiteral("Standart settings"), false,
               &SystemToolsPane::InterfaceStandardSettings);
    addCommand(RzPanel3, 1, &UIB002, "UIB002", &UIL002, "UIL002", QStringLiteral("Clear All "), false,
               &SystemToolsPane::InterfaceClearAll);
    layout->addWidget(RzPanel3);
    UICheckList = checkList("UICheckList", 340, InterfaceOptions.data(), InterfaceOptions.size());
    layout->addWidget(UICheckList);
    layout->addStretch(1);

    ScrollBox->setWidget(content);
    Image3->setToolTip(QStringLiteral("Add to Favorites ..."));
    Image4->setToolTip(QStringLiteral("Add to Favorites ..."));

    // itemChanged also fires for programmatic setCheckState. m_restoring screens out the calls
    // made by check(), which would otherwise apply and reload once per item.
    connect(DownloadCheckList, &QListWidget::itemChanged, this, [this] {
        if (!m_restoring) {
            ApplyDownloadOptions();
            reloadPage();
        }
    });
    connect(UICheckList, &QListWidget::itemChanged, this, [this] {
        if (!m_restoring) {
            ApplyUserInterfaceOptions();
            reloadPage();
        }
    });
}

QWidget *SystemToolsPane::header(const char *panel, const char *image, QLabel **imageOut, const char *label,
                                 const QString &caption, QLabel **labelOut, int glyph)
{
    // The title sits at y 4, and addCommand places its buttons at y 25 on the same 48-pixel strip,
    // to the right of the 32 x 32 picture.
    QWidget *p = paneStrip(panel, QColor(244, 244, 244), 48, this);
    auto *picture = new QLabel(p);
    picture->setObjectName(QString::fromLatin1(image));
    picture->setGeometry(8, 8, 32, 32);
    picture->setPixmap(buttonFace(static_cast<skin::Glyph>(glyph), QSize(32, 32), skin::ButtonState::Up));
    *imageOut = picture;
    auto *title = new QLabel(caption, p);
    title->setObjectName(QString::fromLatin1(label));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->move(48, 4);
    *labelOut = title;
    return p;
}

void SystemToolsPane::addCommand(QWidget *panel, int position, BitmapButton **button, const char *buttonName,
                                 PressLabel **label, const char *labelName, const QString &caption, bool pressColours,
                                 void (SystemToolsPane::*slot)())
{
    // Two commands side by side under the block's title; a caption wider
    // than its 120 pixels in this font widens its label rather than clip.
    int x = 48;
    // A later command starts 12 pixels right of the widest PressLabel already on the panel. For
    // example, a first label at 70 with width 120 has right() 189, so the second button goes to x
    // 201. The header's title is a plain QLabel and is not counted.
    if (position > 0) {
        const QList<PressLabel *> labels = panel->findChildren<PressLabel *>(QString(), Qt::FindDirectChildrenOnly);
        for (const PressLabel *other : labels)
            x = std::max(x, other->geometry().right() + 12);
    }
    auto *b = new BitmapButton(panel);
    b->setObjectName(QString::fromLatin1(buttonName));
    b->setGeometry(x, 25, 18, 18);
    b->setGlyph(skin::Glyph::Start);
    auto *l = new PressLabel(labelName, caption, panel);
    // The label keeps 120 pixels unless its text needs more: sizeHint plus 8 pixels of padding.
    l->setFixedWidth(std::max(120, l->sizeHint().width() + 8));
    // The label starts 22 pixels right of the 18-pixel button, leaving a 4-pixel gap, and sits one
    // pixel lower.
    l->move(x + 22, 26);
    l->setTransparent(true);
    // The button and the label run the same slot, so a click on either runs the command.
    connect(b, &QAbstractButton::clicked, this, slot);
    connect(l, &PressLabel::clicked, this, slot);
    // Only commands with press colours light their label while the button or the label is held.
    if (pressColours) {
        connect(b, &QAbstractButton::pressed, l, &PressLabel::pressed);
        connect(b, &QAbstractButton::released, l, &PressLabel::released);
        connect(l, &PressLabel::mousePressed, l, &PressLabel::pressed);
        connect(l, &PressLabel::mouseReleased, l, &PressLabel::released);
    }
    *button = b;
    *label = l;
}

QListWidget *SystemToolsPane::checkList(const char *name, int height, const BrowserOption *options, std::size_t count)
{
    auto *list = new QListWidget(this);
    list->setObjectName(QString::fromLatin1(name));
    list->setFrameShape(QFrame::NoFrame);
    QPalette pal = list->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    list->setPalette(pal);
    for (std::size_t i = 0; i < count; ++i) {
        auto *item = new QListWidgetItem(QString::fromUtf8(options[i].caption.data(), int(options[i].caption.size())));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
        item->setToolTip(QString::fromUtf8(options[i].howHere.data(), int(options[i].howHere.size())));
        list->addItem(item);
    }
    // Every item in sight: the list grows past its design height when this
    // font's rows are taller.
    const int rows = list->sizeHintForRow(0) * int(count) + 2 * list->frameWidth() + 4;
    list->setFixedHeight(std::max(height, rows));
    return list;
}

template<std::size_t N>
std::bitset<N> SystemToolsPane::states(const QListWidget *list) const
{
    std::bitset<N> s;
    // Only the first min(N, count) items are read, and any bits past the list stay clear.
    for (std::size_t i = 0; i < N && int(i) < list->count(); ++i)
        s.set(i, list->item(int(i))->checkState() == Qt::Checked);
    return s;
}

template<std::size_t N>
void SystemToolsPane::check(QListWidget *list, const std::bitset<N> &states)
{
    // The previous flag value is put back rather than cleared, so a nested call keeps the outer
    // call's suppression.
    const bool was = m_restoring;
    m_restoring = true;
    for (std::size_t i = 0; i < N && int(i) < list->count(); ++i)
        list->item(int(i))->setCheckState(states.test(i) ? Qt::Checked : Qt::Unchecked);
    m_restoring = was;
}

DownloadStates SystemToolsPane::downloadStates() const
{
    return states<DownloadOptionCount>(DownloadCheckList);
}

InterfaceStates SystemToolsPane::interfaceStates() const
{
    return states<InterfaceOptionCount>(UICheckList);
}

void SystemToolsPane::restore(const DownloadStates &download, const InterfaceStates &ui)
{
    check(DownloadCheckList, download);
    check(UICheckList, ui);
    // Both lists are applied even if nothing changed, so optionsChanged is emitted twice.
    ApplyDownloadOptions();
    ApplyUserInterfaceOptions();
}

void SystemToolsPane::showStates(const DownloadStates &download, const InterfaceStates &ui)
{
    // Unlike restore, nothing reaches the engine and no signal is emitted.
    check(DownloadCheckList, download);
    check(UICheckList, ui);
}

void SystemToolsPane::ApplyDownloadOptions()
{
    if (m_engine)
        m_engine->ApplyDownloadOptions(downloadStates());
    Q_EMIT optionsChanged();
}

void SystemToolsPane::ApplyUserInterfaceOptions()
{
    if (m_engine)
        m_engine->ApplyUserInterfaceOptions(interfaceStates());
    Q_EMIT optionsChanged();
}

void SystemToolsPane::reloadPage()
{
    // There is no reload when there is no host, no page, or the page has loaded nothing yet.
    if (QWebEnginePage *page = m_host ? m_host->page() : nullptr) {
        if (!page->url().isEmpty())
            page->triggerAction(QWebEnginePage::Reload);
    }
}

void SystemToolsPane::DownloadStandardSettings()
{
    // check() keeps itemChanged quiet, so the new set is applied exactly once here, followed by
    // one reload.
    check(DownloadCheckList, standardDownloadStates());
    ApplyDownloadOptions();
    reloadPage();
}

void SystemToolsPane::DownloadClearAll()
{
    // A default-built bitset has every bit clear, so every item is unchecked.
    check(DownloadCheckList, DownloadStates());
    ApplyDownloadOptions();
    reloadPage();
}

void SystemToolsPane::InterfaceStandardSettings()
{
    check(UICheckList, standardInterfaceStates());
    ApplyUserInterfaceOptions();
    reloadPage();
}

void SystemToolsPane::InterfaceClearAll()
{
    check(UICheckList, InterfaceStates());
    ApplyUserInterfaceOptions();
    reloadPage();
}

void SystemToolsPane::ToggleAutoLoadProxy()
{
    if (!m_proxy)
        return;
    // The label shows the new state: OFF uses the pressed look (silver with the darker border),
    // and ON is transparent with the lighter border.
    if (m_proxy->autoLoad()) {
        m_proxy->setAutoLoad(false);
        PL001->setBorderColor(QColor(177, 174, 160));
        PL001->setTransparent(false);
        PL001->setText(QStringLiteral("Auto load proxy OFF"));
    } else {
        m_proxy->setAutoLoad(true);
        PL001->setBorderColor(QColor(192, 192, 192));
        PL001->setTransparent(true);
        PL001->setText(QStringLiteral("Auto load proxy ON"));
    }
}

void SystemToolsPane::ApplyProxySettings()
{
    if (!m_proxy)
        return;
    ProxyFields f;
    f.address = PSE001->text();
    f.port = PSE002->text();
    f.userName = PSE003->text();
    f.bypass = PSE004->text();
    f.password = PSE005->text();
    f.userAgent = PSE006->text();
    QString message;
    // A rejected port leaves the proxy unchanged. The message is shown only if showError holds a
    // function.
    if (!m_proxy->apply(f, &message) && showError)
        showError(message);
}

} // namespace umb
