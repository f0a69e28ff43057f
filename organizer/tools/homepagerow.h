#pragma once

#include <QWidget>

#include <functional>

class QLineEdit;

namespace umb {

class BitmapButton;
class BrowserHost;
class PressLabel;

// The home page row of the "Web Pages" tab: "Be home page" makes the
// current address the home page, Enter in the box makes the box's address
// the home page, and the button on the right goes there. The box is not
// stored: it shows DefaultHomePage at every start.
class HomePageRow : public QWidget {
    Q_OBJECT
public:
    static constexpr const char *DefaultHomePage = "https://www.wikipedia.org/";

    // setHomePage(address, accepted): HomePage was set to address; accepted
    // when the address check passed and it becomes the engine's home page.
    HomePageRow(BrowserHost *host, std::function<void(const QString &, bool)> setHomePage, QWidget *parent = nullptr);

    // The address check; tests replace it.
    std::function<bool(const QString &)> checkUrl;
    // The text of the window's address box (the shown page's address unless
    // the window says otherwise).
    std::function<QString()> addressText;

    PressLabel *SML003 = nullptr;
    BitmapButton *SMB003 = nullptr;
    QLineEdit *HPE001 = nullptr;
    BitmapButton *SPB001 = nullptr;

public Q_SLOTS:
    void SMB003Click();
    void HPE001Enter();
    void SPB001Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void makeHomePage(const QString &address);
    void go(const QString &address);

    BrowserHost *m_host;
    std::function<void(const QString &, bool)> m_setHomePage;
};

} // namespace umb
