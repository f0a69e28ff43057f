/*
 * Declares the main window, which is both a skinned frame with public widget fields and the
 * TrafficReceiver that its TrafficMonitor writes to. Sources bundles the four readers the window
 * draws on, so tests can replace the interface table and row lookup. The click and timer methods
 * are public so they can be driven directly. The private helpers build the panels and route each
 * Direction to its widgets.
 */
#pragma once

#include "skinnedframe.h"
#include "trafficmonitor.h"
#include "trafficreceiver.h"

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QTextEdit;
class QTimer;

namespace umb {

class LampSwitch;
class LogEditorPanel;
class SampleList;
class StyledTextSink;
class NetworkSource;
class SystemSource;
class TextEditSink;
class TrafficChart;

// The network and system monitor's main window: live traffic of one
// interface, the network report and the system report in NetInterfaceInfo.
// Busy while NetTimer runs; the commands that need the window idle are then
// silently ignored.
class TNetControlForm : public SkinnedFrame, public TrafficReceiver {
    Q_OBJECT
public:
    // Where the window reads the system; tests hand in their own.
    struct Sources {
        // Default to the system's interface table and row reader.
        TrafficMonitor::TableReader table = interfaceTable;
        TrafficMonitor::RowReader row = readInterfaceRow;
        // When left empty, the constructor fills these with the machine's network and system
        // sources. Each call makes a new source for one report.
        std::function<std::unique_ptr<NetworkSource>()> network;
        std::function<std::unique_ptr<SystemSource>()> system;
    };

    explicit TNetControlForm(QWidget *parent = nullptr);
    explicit TNetControlForm(Sources sources, QWidget *parent = nullptr);
    ~TNetControlForm() override;

    // True while NetTimer runs.
    bool isBusy() const override;

    // Dereferences the monitor made in FormCreate, which the constructor runs.
    TrafficMonitor &monitor() { return *m_monitor; }
    LogEditorPanel *logEditor() const { return m_logEditor.get(); }

    // Commands and events, named as the controls they belong to.
    void SB001Click();
    void SB002Click();
    void SB003Click();
    void ClearAllBtnClick();
    void HopsDecButtonClick();
    void HopsIncButtonClick();
    void NetTimerTimer();
    // The selected interface's lines, baseline and charts reset (number from NetControlerEdit).
    void ShowInterfaceInfo();
    void WriteNetworkReport();
    void WriteSystemReport();

    // TrafficReceiver
    StyledTextSink &infoSink() override;
    void clearChart(Direction direction) override;
    void setChartRange(Direction direction, double minimum, double maximum) override;
    void addChartPoint(Direction direction, double x, double y) override;
    void setGauge(Direction direction, int percent) override;
    void setRateText(Direction direction, const std::string &text) override;
    void addHistoryLine(Direction direction, const std::string &line) override;
    void setPacketText(Direction direction, const std::string &text) override;

    // Working area (CentralPanel).
    QWidget *SelectPanel = nullptr;
    QLabel *Label12 = nullptr;
    BitmapButton *HopsDecButton = nullptr;
    // Holds the 1-based position of the selected interface in NetInterface. The minus button never
    // takes it below 1, and the plus button never above NetInterface's count.
    QLineEdit *NetControlerEdit = nullptr;
    BitmapButton *HopsIncButton = nullptr;
    LampSwitch *ReseivedControlPanel = nullptr;
    LampSwitch *SendControlPanel = nullptr;
    QWidget *NetInterfacePanel = nullptr;
    QWidget *EditButtonsPanel = nullptr;
    QTextEdit *NetInterfaceInfo = nullptr;
    QWidget *ControlPanel = nullptr;
    QWidget *GraphPanel = nullptr;
    QWidget *DebugPanel = nullptr;
    TrafficChart *Graph_Download = nullptr;
    TrafficChart *Graph_Upload = nullptr;
    GradientProgressBar *DownloadGauge = nullptr;
    GradientProgressBar *UploadGauge = nullptr;
    QLabel *Pnl_Tx_Download = nullptr;
    QLabel *Pnl_Tx_Upload = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *UPackIn = nullptr;
    QLabel *UPackOut = nullptr;
    SampleList *ReseivedHistory = nullptr;
    SampleList *SendHistory = nullptr;
    QWidget *RzPanel4 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *NetStatisticLabel = nullptr;
    QLabel *InfoLabel = nullptr;
    // Kept hidden; its count bounds NetControlerEdit, and its current index mirrors the monitor's
    // selection.
    QComboBox *NetInterface = nullptr;
    QLabel *ResetAllLabel = nullptr;
    BitmapButton *ClearAllBtn = nullptr;
    QTimer *NetTimer = nullptr;

protected:
    // Empty: nothing extra runs when the window is shown.
    void FormShow() override {}
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void buildSelectPanel(QWidget *parent);
    void buildControlPanel(QWidget *parent);
    void layoutCharts();
    void setInfoColor(const QColor &color);
    void showReportView();
    void writeReport(const std::function<void(StyledTextSink &)> &write);
    void addStopLines(SampleList *history);
    TrafficChart *chart(Direction direction) const;

    Sources m_sources;
    // Writes into NetInterfaceInfo. As a member declared before the monitor and the log editor, it
    // is destroyed after both.
    std::unique_ptr<TextEditSink> m_infoSink;
    std::unique_ptr<TrafficMonitor> m_monitor;
    std::unique_ptr<LogEditorPanel> m_logEditor;
};

} // namespace umb
