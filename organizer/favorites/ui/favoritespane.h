#pragma once

#include "bookmarkexport.h"
#include "favoritesfolder.h"

#include <QElapsedTimer>
#include <QWidget>

#include <functional>

class QFileSystemWatcher;
class QListWidget;
class QListWidgetItem;
class QVBoxLayout;

namespace umb {

class BitmapButton;
class BrowserHost;
class TFavoriteForm;

// The favorites part of the "Web Pages" tab: the button strip FavoritePanel
// with add, delete, export and folder-up, and FavoritesList, a view of the
// Favorites folder and its sub-folders. Choosing a favorite opens it in the
// browser; choosing a folder opens the folder.
class FavoritesPane : public QWidget {
    Q_OBJECT
public:
    FavoritesPane(BrowserHost &host, FavoritesFolder folder, QString programFolder, QWidget *parent = nullptr);

    static constexpr const char *AddHover = "Add to favorite ...";
    static constexpr const char *DeleteHover = "Delete from to favorite ...";
    static constexpr const char *ExportHover = "Export favorite ...";
    static constexpr const char *UpHover = "Favorite directory Up ...";

    QWidget *FavoritePanel = nullptr;
    BitmapButton *FB001 = nullptr;
    BitmapButton *FB002 = nullptr;
    BitmapButton *FB003 = nullptr;
    BitmapButton *FB004 = nullptr;
    QListWidget *FavoritesList = nullptr;
    TFavoriteForm *FavoriteForm = nullptr;

    void FB001Click();
    void FB002Click();
    void FB003Click();
    void FB004Click();

    // Rereads the folder shown.
    void refresh();
    const QString &currentFolder() const { return m_current; }
    void openFolder(const QString &folder);
    const FavoritesFolder &favorites() const { return m_folder; }

    // A row below the strip (the home page row).
    void insertBelowStrip(QWidget *row);

    // Where the export goes and how it reports; tests aim it elsewhere.
    BookmarkExport::Settings exportSettings;
    // The exporter's messages (a message box unless set).
    std::function<void(const QString &)> showMessage;
    // Opens the export's folder in the file manager (the desktop's default).
    std::function<void(const QString &)> showFolder;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openItem(QListWidgetItem *item);
    void showContextMenu(const QPoint &at);

    BrowserHost &m_host;
    FavoritesFolder m_folder;
    QString m_current;
    QVBoxLayout *m_column = nullptr;
    QFileSystemWatcher *m_watcher = nullptr;
    QElapsedTimer m_lastChoice;
};

} // namespace umb
