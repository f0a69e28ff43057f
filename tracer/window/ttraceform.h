#pragma once

#include "runningtraces.h"
#include "skinnedframe.h"
#include "tracereceiver.h"

#include <memory>
#include <array>

class QCPBars;
class QCPGraph;
class QCPItemText;
class QCustomPlot;
class QLineEdit;
class QTextEdit;
class QVBoxLayout;
class QHBoxLayout;

namespace umb {

class GuiReceiverThread;
class LampSwitch;
class TextEditSink;
class TraceNetwork;

// Routelark's window: host field, hop count, trace log, address list, ping
// bars and the time graph, on the suite's frame. It is the receiver of every
// trace it starts; each change a trace makes arrives here on the window's
// thread while the trace waits.
//
// Several traces may run at once: the window is busy (DoTrace) while any of
// them is, and a window closed mid-trace stops them without calling back.
//
// The log editor panel attaches with placeLogEditor(): its button row goes
// above TraceEditInfo, its status strip below the log, its Edit switch into
// the log's header beside the graph switch. SB002 and SB003 (IP Information,
// Who Is Info) are exposed for the lookups to connect.
class TTraceForm : public SkinnedFrame, public TraceReceiver {
    Q_OBJECT
public:
    explicit TTraceForm(QWidget *parent = nullptr);
    ~TTraceForm() override;

    // The network the traces use (tests give a scripted one); null: the system's.
    void setTraceNetwork(std::shared_ptr<TraceNetwork> network) { m_network = std::move(network); }
    int runningTraces() const { return m_running; }
    int liveTraceThreads() const { return static_cast<int>(m_traces.size()); }

    void placeLogEditor(QWidget *editButtonsPanel, QWidget *editorsInfoPanel, QWidget *editSwitch);

    bool isBusy() const override { return DoTrace; }

    // TraceReceiver
    void appendToLog(std::string_view piece) override;
    void setPingBar(int bar, double value) override;
    void addTimePoint(double x, double y) override;
    double tracePointCounter() const override { return TracePointCounter; }
    void setTracePointCounter(double value) override { TracePointCounter = value; }
    double timeAxisMinimum() const override;
    double timeAxisMaximum() const override;
    void setTimeAxisMinimum(double value) override;
    void setTimeAxisMaximum(double value) override;
    void appendToAddressList(std::string_view line) override;
    void enterBusyState() override;
    void leaveBusyState() override;

    // Commands
    void StartTraceExecute();
    void ClearAllBtnClick();
    void HopsDecButtonClick();
    void HopsIncButtonClick();

    bool DoTrace = false;
    double TracePointCounter = 0;

    QLabel *Label11 = nullptr;
    QLineEdit *HostEdit = nullptr;
    QWidget *RzPanel2 = nullptr;
    QLabel *TracertLabel = nullptr;
    LampSwitch *GraphSwichPanel = nullptr;
    QWidget *TraseEditPanel = nullptr;
    QTextEdit *TraceEditInfo = nullptr;
    QWidget *GraphPanel = nullptr;
    QCustomPlot *TimeGraph = nullptr;
    QWidget *EditorsInfoPanel = nullptr; // from the log editor panel, once placed
    QWidget *AddressPanel = nullptr;
    QWidget *PingPanel = nullptr;
    QCustomPlot *PingGraph = nullptr;
    QWidget *AddressListPanel = nullptr;
    QTextEdit *AddressInfo = nullptr;
    QWidget *EditHopsPanel = nullptr;
    BitmapButton *HopsDecButton = nullptr;
    QLineEdit *HopsEdit = nullptr;
    BitmapButton *HopsIncButton = nullptr;
    BitmapButton *SB001 = nullptr;
    BitmapButton *SB002 = nullptr;
    BitmapButton *SB003 = nullptr;
    BitmapButton *ClearAllBtn = nullptr;
    QLabel *Sl004 = nullptr;

    QCPBars *pingBars() const { return m_bars; }
    QCPGraph *timeSeries() const { return m_line; }

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildTitleStrip();
    void buildWorkArea();
    void buildCharts();
    void buildSideButtons();
    void setGraphSwitch(bool on);
    void showGraphs(bool on);
    void stopTraces();

    std::unique_ptr<GuiReceiverThread> m_receiverThread;
    std::shared_ptr<TraceNetwork> m_network;
    RunningTraces m_traces;
    std::unique_ptr<TextEditSink> m_log;
    std::unique_ptr<TextEditSink> m_addresses;
    QCPBars *m_bars = nullptr;
    QCPGraph *m_line = nullptr;
    std::array<QCPItemText *, 3> m_barMarks{};
    double m_timeMax = 0;
    QVBoxLayout *m_leftColumn = nullptr;
    QVBoxLayout *m_logLayout = nullptr;
    QHBoxLayout *m_headerLayout = nullptr;
    int m_running = 0;
};

} // namespace umb
