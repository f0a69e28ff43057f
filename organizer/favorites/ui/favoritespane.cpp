/*
 * Builds the favorites pane: a strip of four buttons above a list of one folder level. refresh()
 * rebuilds the rows from FavoritesFolder::items for m_current, storing each row's path, address
 * and folder flags in custom data roles, and points a file-system watcher at that folder so
 * outside changes trigger another refresh. Clicks, Enter, Backspace and the context menu all lead
 * to openItem or the FB00x handlers, which act on those stored roles. Adding goes through
 * TFavoriteForm, whose added signal refreshes the list. Exporting runs BookmarkExport with
 * exportSettings and reports through the replaceable showMessage and showFolder hooks.
 */
#include "favoritespane.h"

#include "bitmapbutton.h"
#include "listicons.h"
#include "browserhost.h"
#include "dialogstyle.h"
#include "gradientpanel.h"
#include "skinpalette.h"
#include "tfavoriteform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>

namespace umb {

namespace {

// Custom roles above Qt::UserRole, so the path, address and folder flags a row carries never clash
// with its display text or icon.
constexpr int kPathRole = Qt::UserRole + 1;
constexpr int kUrlRole = Qt::UserRole + 2;
constexpr int kFolderRole = Qt::UserRole + 3;
constexpr int kLinkRole = Qt::UserRole + 4;

// The folder-up face: an arrow up out of a folder.
QPixmap folderUpFace(QSize size, skin::ButtonState state)
{
    // Draws over the plain face of the given state: the hot state uses the glow colour, and the
    // down state moves the drawing one pixel lower, like a pressed button.
    QPixmap face = skin::buttonFace(skin::Glyph::None, size, state);
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = state == skin::ButtonState::Hot ? skin::OliveGlow : skin::Olive;
    const QPointF m(size.width() / 2.0, size.height() / 2.0 + (state == skin::ButtonState::Down ? 1 : 0));
    p.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // An open-topped box 18 wide reaching 8 below the centre, then a shaft from 5 below to 5 above
    // and a triangular head whose tip is 10 above.
    p.drawPolyline(QPolygonF{m + QPointF(-9, 0), m + QPointF(-9, 8), m + QPointF(9, 8), m + QPointF(9, 0)});
    p.setBrush(c);
    p.drawLine(m + QPointF(0, 5), m + QPointF(0, -5));
    p.drawPolygon(QPolygonF{m + QPointF(0, -10), m + QPointF(-5, -4), m + QPointF(5, -4)});
    return face;
}

BitmapButton *stripButton(QWidget *parent, const char *name, int x)
{
    auto *b = new BitmapButton(parent);
    b->setObjectName(QLatin1String(name));
    // Buttons are 42 by 40 at y = 1 in the 42-high strip, so the callers' x values of 0, 42, 84
    // and 126 set them side by side.
    b->setGeometry(x, 1, 42, 40);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

// m_current is initialised from m_folder.root(), which works because m_folder is declared before
// m_current; the list starts at the root.
FavoritesPane::FavoritesPane(BrowserHost &host, FavoritesFolder folder, QString programFolder, QWidget *parent)
    : QWidget(parent)
    , m_host(host)
    , m_folder(std::move(folder))
    , m_current(QString::fromStdString(m_folder.root()))
{
    setObjectName(QStringLiteral("FavoritesPane"));
    exportSettings = BookmarkExport::defaultSettings();
    // The export reads this pane's Favorites folder rather than the default one.
    exportSettings.favoritesFolder = m_folder.root();
    showMessage = [this](const QString &text) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Pagewarden"), text, QMessageBox::Ok, this);
        skin::styleDialog(&box);
        box.exec();
    };
    showFolder = [](const QString &folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); };

    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);

    // The skin's plain panel, in the tab's light grey.
    auto *strip = new GradientPanel(this);
    strip->setColors(QColor(244, 244, 244), QColor(244, 244, 244));
    FavoritePanel = strip;
    FavoritePanel->setObjectName(QStringLiteral("FavoritePanel"));
    FavoritePanel->setFixedHeight(42);
    FB001 = stripButton(FavoritePanel, "FB001", 0);
    FB001->setGlyph(skin::Glyph::Plus);
    FB002 = stripButton(FavoritePanel, "FB002", 42);
    FB002->setGlyph(skin::Glyph::Minus);
    FB003 = stripButton(FavoritePanel, "FB003", 84);
    FB003->setGlyph(skin::Glyph::Save);
    FB004 = stripButton(FavoritePanel, "FB004", 126);
    FB004->setPictures(folderUpFace({42, 40}, skin::ButtonState::Up), folderUpFace({42, 40}, skin::ButtonState::Hot),
                       folderUpFace({42, 40}, skin::ButtonState::Down));
    // Each button shows its hover text in the host's process line while the mouse is over it, and
    // clears the line on leaving.
    const std::pair<BitmapButton *, const char *> hovers[] = {
        {FB001, AddHover}, {FB002, DeleteHover}, {FB003, ExportHover}, {FB004, UpHover}};
    for (const auto &[button, text] : hovers) {
        const QString hoverText = QString::fromLatin1(text);
        connect(button, &BitmapButton::entered, this, [this, hoverText] { m_host.showProcessText(hoverText); });
        connect(button, &BitmapButton::left, this, [this] { m_host.showProcessText(QString()); });
    }
    connect(FB001, &QAbstractButton::clicked, this, &FavoritesPane::FB001Click);
    connect(FB002, &QAbstractButton::clicked, this, &FavoritesPane::FB002Click);
    connect(FB003, &QAbstractButton::clicked, this, &FavoritesPane::FB003Click);
    connect(FB004, &QAbstractButton::clicked, this, &FavoritesPane::FB004Click);
    m_column->addWidget(FavoritePanel);

    FavoritesList = new QListWidget(this);
    FavoritesList->setObjectName(QStringLiteral("FavoritesList"));
    FavoritesList->setUniformItemSizes(true);
    FavoritesList->setSelectionMode(QAbstractItemView::SingleSelection);
    FavoritesList->setContextMenuPolicy(Qt::CustomContextMenu);
    // A white list in the light panes of the side panel, the suite's olive
    // marking the selection.
    FavoritesList->setStyleSheet(QStringLiteral("QListWidget { background: #ffffff; color: #000000; border: none; }"
                                                "QListWidget::item:selected { background: %1; color: #ffffff; }"
                                                "QListWidget::item:hover { color: %1; }"
                                                // Olive on olive otherwise: the selected row under the mouse.
                                                "QListWidget::item:selected:hover { color: #ffffff; }")
                                     .arg(skin::css(skin::OliveMid)));
    // One click opens, as in the browser's favorites bar; the second click
    // of a double click is not a second choice (it would open what the
    // folder just opened shows under the mouse). Enter opens as well.
    connect(FavoritesList, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // m_lastChoice is invalid until the first choice, so the first click always opens; a click
        // within the double-click interval of the last choice is dropped.
        if (m_lastChoice.isValid() && m_lastChoice.elapsed() < QApplication::doubleClickInterval())
            return;
        m_lastChoice.start();
        openItem(item);
    });
    // Enter and Backspace on the list are handled in eventFilter.
    FavoritesList->installEventFilter(this);
    connect(FavoritesList, &QWidget::customContextMenuRequested, this, &FavoritesPane::showContextMenu);
    m_column->addWidget(FavoritesList, 1);

    // TFavoriteForm is given the same host and folder; its added signal rereads the list.
    FavoriteForm = new TFavoriteForm(host, m_folder, std::move(programFolder), this);
    connect(FavoriteForm, &TFavoriteForm::added, this, &FavoritesPane::refresh);

    // Favorites added or removed by other programs show at once.
    m_watcher = new QFileSystemWatcher(this);
    // The watcher must exist before refresh(), which reads its watched directories; refresh() then
    // sets it to the current folder.
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &FavoritesPane::refresh);
    refresh();
}

void FavoritesPane::insertBelowStrip(QWidget *row)
{
    // Index 1 is directly after the strip, which was added first, so the list moves down a row.
    m_column->insertWidget(1, row);
}

void FavoritesPane::refresh()
{
    // Only the folder shown is ever watched, so the old one is dropped before the new one is
    // added.
    if (!m_watcher->directories().isEmpty())
        m_watcher->removePaths(m_watcher->directories());
    // A folder that went away (deleted elsewhere) falls back to its parent.
    while (m_current != QString::fromStdString(m_folder.root()) && !QFileInfo(m_current).isDir())
        m_current = QString::fromStdString(m_folder.parentFolder(m_current.toStdString()));
    // The loop above stops at the root even if the root is missing; a missing root is then simply
    // not watched.
    if (QFileInfo(m_current).isDir())
        m_watcher->addPath(m_current);

    // The selection is remembered by path, since clear() deletes every row; the row with the same
    // path is selected again during the rebuild.
    const QString selected = FavoritesList->currentItem() ? FavoritesList->currentItem()->data(kPathRole).toString()
                                                          : QString();
    // Repainting is held off while the list is cleared and refilled row by row.
    FavoritesList->setUpdatesEnabled(false);
    FavoritesList->clear();
    const QIcon folderIcon = listIcon(ListIcon::Folder);
    const QIcon linkIcon = listIcon(ListIcon::LinkedFolder);
    const QIcon pageIcon = listIcon(ListIcon::Page);
    for (const FavoriteItem &f : m_folder.items(m_current.toStdString())) {
        // Real folders, linked folders and pages each get their own icon; linkedFolder is looked
        // at only for folders.
        auto *item = new QListWidgetItem(f.folder ? (f.linkedFolder ? linkIcon : folderIcon) : pageIcon,
                                         QString::fromStdString(f.caption));
        item->setData(kPathRole, QString::fromStdString(f.path));
        item->setData(kUrlRole, QString::fromStdString(f.url));
        item->setData(kFolderRole, f.folder);
        item->setData(kLinkRole, f.linkedFolder);
        // Only pages have an address, which is shown as the tooltip.
        if (!f.folder)
            item->setToolTip(QString::fromStdString(f.url));
        FavoritesList->addItem(item);
        if (item->data(kPathRole).toString() == selected)
            FavoritesList->setCurrentItem(item);
    }
    FavoritesList->setUpdatesEnabled(true);
}

void FavoritesPane::openFolder(const QString &folder)
{
    m_current = folder;
    refresh();
}

void FavoritesPane::openItem(QListWidgetItem *item)
{
    // currentItem() may be null, for example on Enter with nothing selected.
    if (!item)
        return;
    if (item->data(kFolderRole).toBool())
        openFolder(item->data(kPathRole).toString());
    else
        m_host.navigate(item->data(kUrlRole).toString());
}

bool FavoritesPane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FavoritesList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openItem(FavoritesList->currentItem());
            // Returning true keeps the list from also handling the key.
            return true;
        }
        if (key == Qt::Key_Backspace) {
            // Backspace goes one folder up, as the up button does.
            FB004Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FavoritesPane::showContextMenu(const QPoint &at)
{
    QListWidgetItem *item = FavoritesList->itemAt(at);
    if (!item)
        return;
    // The right-clicked row becomes current because Delete acts on the current item.
    FavoritesList->setCurrentItem(item);
    QMenu menu(this);
    skin::styleDialog(&menu);
    menu.addAction(QStringLiteral("Open"), this, [this, item] { openItem(item); });
    // Delete is offered only for pages and linked folders, the kinds FavoritesFolder::remove
    // deletes; a real folder is kept with its contents.
    if (!item->data(kFolderRole).toBool() || item->data(kLinkRole).toBool())
        menu.addAction(QStringLiteral("Delete"), this, &FavoritesPane::FB002Click);
    menu.exec(FavoritesList->viewport()->mapToGlobal(at));
}

void FavoritesPane::FB001Click()
{
    FavoriteForm->Execute();
}

void FavoritesPane::FB002Click()
{
    QListWidgetItem *item = FavoritesList->currentItem();
    if (!item)
        return;
    // The selected item's own file, wherever the list is: a favorite of the
    // same name at the top of the folder is a different one.
    const QString path = item->data(kPathRole).toString();
    m_host.showProcessText(QStringLiteral("Delete ") + path + QStringLiteral(" from favorite list ..."));
    // The address is left empty; the row's path and flags identify what is removed.
    FavoriteItem favorite;
    favorite.caption = item->text().toStdString();
    favorite.path = path.toStdString();
    favorite.folder = item->data(kFolderRole).toBool();
    favorite.linkedFolder = item->data(kLinkRole).toBool();
    // The list is reread whatever remove returns, so it shows what is actually on disk.
    m_folder.remove(favorite);
    refresh();
}

void FavoritesPane::FB003Click()
{
    const BookmarkExport::Result result = BookmarkExport::run(exportSettings);
    // The exporter's message is shown on success as well as failure. Only a successful export goes
    // on to open its folder and then load the written file in the browser as a file URL.
    if (!result.message.empty())
        showMessage(QString::fromStdString(result.message));
    if (!result.ok)
        return;
    showFolder(QString::fromStdString(exportSettings.targetFolder));
    m_host.navigate(QUrl::fromLocalFile(QString::fromStdString(result.path)).toString());
}

void FavoritesPane::FB004Click()
{
    // parentFolder never leaves the root, so at the top level this reopens the root.
    openFolder(QString::fromStdString(m_folder.parentFolder(m_current.toStdString())));
}

} // namespace umb
