#pragma once

#include "favoritesfolder.h"

#include <QDialog>
#include <QPoint>

#include <functional>

class QLabel;
class QLineEdit;

namespace umb {

class BitmapButton;
class BrowserHost;

// The add-to-favorites dialog: shows the page's title and address, and on
// "Add to list" writes the internet shortcut of the browser's current page
// into the Favorites folder under the title typed in the dialog.
class TFavoriteForm : public QDialog {
    Q_OBJECT
public:
    TFavoriteForm(BrowserHost &host, FavoritesFolder folder, QString programFolder, QWidget *parent = nullptr);

    // Fills the boxes from the browser and shows the dialog modally; true
    // when the favorite was added.
    bool Execute();

    // File errors, shown as the application's error handling would (a
    // message box unless set); the dialog stays open.
    std::function<void(const QString &)> showError;

    QWidget *RzPanel19 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *RzLabel5 = nullptr;
    QLabel *RzLabel2 = nullptr;
    QLineEdit *TitleEdit = nullptr;
    QLabel *RzLabel3 = nullptr;
    QLineEdit *AddressEdit = nullptr;
    QLabel *AFL001 = nullptr;
    BitmapButton *AFB001 = nullptr;
    QLabel *AFL002 = nullptr;
    BitmapButton *AFB002 = nullptr;

    void AFL001Click();
    void AFL002Click();

Q_SIGNALS:
    // A shortcut was written (its path).
    void added(const QString &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    BrowserHost &m_host;
    FavoritesFolder m_folder;
    QString m_programFolder;
    QPoint m_dragOffset;
    bool m_dragging = false;
};

} // namespace umb
