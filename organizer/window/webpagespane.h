#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace umb {

class BitmapButton;
class FavoritesPane;
class LampSwitch;
class TPagewarden;

// The "Web Pages" tab: the favorites with their button strip, the switches
// for the link button panel and the start page in that strip, and the home
// page row below it.
class WebPagesPane : public QWidget {
    Q_OBJECT
public:
    WebPagesPane(TPagewarden &window, QWidget *parent = nullptr);

    // Shown in the home page box at every start; not stored.
    static constexpr const char *DefaultHomePage = "https://www.wikipedia.org/";

    FavoritesPane *Favorites = nullptr;
    LampSwitch *SMB001 = nullptr;
    QLabel *SML001 = nullptr;
    LampSwitch *SMB002 = nullptr;
    QLabel *SML002 = nullptr;
    QWidget *HomePagePanel = nullptr;
    QLabel *SML003 = nullptr;
    BitmapButton *SMB003 = nullptr;
    QLineEdit *HPE001 = nullptr;
    BitmapButton *SPB001 = nullptr;

    void SMB001Click();
    void SMB002Click();
    void SMB003Click();
    void HPE001Enter();
    void SPB001Click();

    // The switch captions in line with the window: the link button panel as
    // shown, the start page as opened.
    void syncSwitches();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildHomePageRow();
    void makeHomePage();

    TPagewarden &m_window;
};

} // namespace umb
