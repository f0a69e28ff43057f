#pragma once

#include "browseroptions.h"
#include "proxyoptions.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QScrollArea;

namespace umb {

class BitmapButton;
class BrowserHost;
class EngineOptions;
class PressLabel;

// The "System Tools" tab's content: the proxy block, and the download and
// user interface option lists with their standard and clear commands.
// Every change of a list is applied to the engine at once and the page
// reloaded.
class SystemToolsPane : public QWidget {
    Q_OBJECT
public:
    SystemToolsPane(BrowserHost *host, EngineOptions *engine, ProxyOptions *proxy, QWidget *parent = nullptr);

    // The check states, as the settings file keeps them.
    DownloadStates downloadStates() const;
    InterfaceStates interfaceStates() const;
    // Restores the check states and applies both lists (at start).
    void restore(const DownloadStates &download, const InterfaceStates &ui);
    // Only shows the states (the engine already runs with them).
    void showStates(const DownloadStates &download, const InterfaceStates &ui);

    // Shows a message as the application's error handling would (a message
    // box by default; tests record it).
    std::function<void(const QString &)> showError;

    QScrollArea *ScrollBox = nullptr;
    QWidget *RzPanel1 = nullptr;
    QLabel *Image2 = nullptr;
    QLabel *Label14 = nullptr;
    BitmapButton *PSB001 = nullptr;
    PressLabel *PL001 = nullptr;
    BitmapButton *PSB002 = nullptr;
    PressLabel *PL002 = nullptr;
    QWidget *RzPanel2 = nullptr;
    QLineEdit *PSE001 = nullptr;
    QLineEdit *PSE002 = nullptr;
    QLineEdit *PSE003 = nullptr;
    QLineEdit *PSE004 = nullptr;
    QLineEdit *PSE005 = nullptr;
    QLineEdit *PSE006 = nullptr;
    QWidget *RzPanel4 = nullptr;
    QLabel *Image4 = nullptr;
    QLabel *Label5 = nullptr;
    BitmapButton *DOB001 = nullptr;
    PressLabel *DL001 = nullptr;
    BitmapButton *DOB002 = nullptr;
    PressLabel *DL002 = nullptr;
    QListWidget *DownloadCheckList = nullptr;
    QWidget *RzPanel3 = nullptr;
    QLabel *Image3 = nullptr;
    QLabel *Label8 = nullptr;
    BitmapButton *UIB001 = nullptr;
    PressLabel *UIL001 = nullptr;
    BitmapButton *UIB002 = nullptr;
    PressLabel *UIL002 = nullptr;
    QListWidget *UICheckList = nullptr;

public Q_SLOTS:
    void ApplyDownloadOptions();
    void ApplyUserInterfaceOptions();
    void DownloadStandardSettings();
    void DownloadClearAll();
    void InterfaceStandardSettings();
    void InterfaceClearAll();
    void ToggleAutoLoadProxy();
    void ApplyProxySettings();

Q_SIGNALS:
    // A list changed (the window keeps the states for the settings file).
    void optionsChanged();

private:
    QWidget *header(const char *panel, const char *image, QLabel **imageOut, const char *label,
                    const QString &caption, QLabel **labelOut, int glyph);
    void addCommand(QWidget *panel, int position, BitmapButton **button, const char *buttonName, PressLabel **label,
                    const char *labelName, const QString &caption, bool pressColours, void (SystemToolsPane::*slot)());
    QListWidget *checkList(const char *name, int height, const BrowserOption *options, std::size_t count);
    void reloadPage();
    template<std::size_t N>
    std::bitset<N> states(const QListWidget *list) const;
    template<std::size_t N>
    void check(QListWidget *list, const std::bitset<N> &states);

    BrowserHost *m_host;
    EngineOptions *m_engine;
    ProxyOptions *m_proxy;
    bool m_restoring = false;
};

} // namespace umb
