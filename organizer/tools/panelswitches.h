#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace umb {

class BitmapButton;
class PressLabel;

// The two switches of the "Web Pages" button strip: the link button panel
// (SMB001, SML001) and the start page (SMB002, SML002). A switch's state is
// its label's transparency: transparent is on.
class PanelSwitches : public QObject {
    Q_OBJECT
public:
    // strip: where the switches go; speedButtons: the link button panel they
    // show and hide (its caption follows it however it is shown or hidden).
    // setLastVisited: the window's LastVisited, kept for the settings file.
    PanelSwitches(QWidget *strip, QWidget *speedButtons, std::function<void(bool)> setLastVisited);

    BitmapButton *SMB001 = nullptr;
    PressLabel *SML001 = nullptr;
    BitmapButton *SMB002 = nullptr;
    PressLabel *SML002 = nullptr;

    bool startPageOn() const;
    // The start page switch as the window chose the start page.
    void setStartPageSwitch(bool on);

public Q_SLOTS:
    void SMB001Click();
    void SMB002Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showSpeedButtonsState();

    QPointer<QWidget> m_speedButtons;
    std::function<void(bool)> m_setLastVisited;
};

} // namespace umb
