/*
 * Builds the monitor's main window and routes its commands. The constructor lays out the side
 * buttons, the interface selector, the report box, the traffic charts with their gauges and the
 * two sample lists. FormCreate then makes the TrafficMonitor, which reads interfaces through
 * m_sources and writes back through the TrafficReceiver methods at the end of the file. Starting
 * an analysis runs NetTimer, whose ticks take one sample at a time; while it runs, isBusy is true
 * and the report, clear and interface-number commands return at once. The network and system
 * reports replace the box's text in one batch through m_infoSink, and showReportView swaps the
 * traffic display for the edit buttons.
 */
#include "tnetcontrolform.h"

#include "lampswitch.h"
#include "logeditorpanel.h"
#include "networkreport.h"
#include "networksource.h"
#include "rateformat.h"
#include "reporttabstops.h"
#include "samplelist.h"
#include "skinpalette.h"
#include "systemreport.h"
#include "texteditsink.h"
#include "trafficchart.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace umb {

namespace {

// Sets both the WindowText and the Text role, so one call colours a QLabel and a text-entry widget
// alike.
void setTextColor(QWidget *w, const QColor &c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::Text, c);
    w->setPalette(pal);
}

// Every caption of the window is made here: parented, given an object name for findChild and
// tests, set in one 8-point face and coloured.
QLabel *label(QWidget *parent, const char *name, const QString &text, const QColor &color)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(QFont(QStringLiteral("Tahoma"), 8));
    setTextColor(l, color);
    return l;
}

// Shows busy (hourglass) for the length of a handler.
class WaitCursor {
public:
    // The cursor is pushed in the constructor and popped in the destructor, so it comes back on
    // any way out of the scope that holds it.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// Delegates with default Sources. The table and row readers default to the system ones declared in
// the header, and the empty report factories are filled in by the other constructor.
TNetControlForm::TNetControlForm(QWidget *parent)
    : TNetControlForm(Sources{}, parent)
{
}

TNetControlForm::TNetControlForm(Sources sources, QWidget *parent)
    : SkinnedFrame(FrameSettings{QStringLiteral("Flowmere"), standardOutline(), false, true, skin::OliveDeep, true}, parent)
    , m_sources(std::move(sources))
{
    setObjectName(QStringLiteral("NetControlForm"));
    setWindowTitle(QStringLiteral("NetControlForm"));
    // Empty factories are replaced here, so a caller may set only the interface readers and still
    // get the machine's network and system reports.
    if (!m_sources.network)
        m_sources.network = [] { return std::make_unique<SystemNetworkSource>(); };
    if (!m_sources.system)
        m_sources.system = [] { return std::make_unique<LocalSystemSource>(); };

    // Side column.
    SideButtonGroup &g1 = addSideButton(1, QStringLiteral("Start Analyze"), skin::Glyph::Monitor, SideButtonRole::StartsJob);
    SideButtonGroup &g2 = addSideButton(2, QStringLiteral("Net Interface"), skin::Glyph::Network, SideButtonRole::InertWhileBusy);
    SideButtonGroup &g3 = addSideButton(3, QStringLiteral("Current User Info"), skin::Glyph::System, SideButtonRole::InertWhileBusy);
    SideButtonGroup &g4 = addSideButton(4, QStringLiteral("Clear All"), skin::Glyph::Clear, SideButtonRole::InertWhileBusy,
                                        QSize(95, 22), QSize(74, 18));
    // Only the Clear All group gets its own sizes and names; its button is kept in ClearAllBtn for
    // the connection below.
    ClearAllBtn = g4.SB;
    ClearAllBtn->setObjectName(QStringLiteral("ClearAllBtn"));
    g4.SL->setObjectName(QStringLiteral("Sl004"));
    // Side buttons map by position: 1 starts or stops the analysis, 2 writes the network report, 3
    // writes the system report, and 4 clears.
    connect(g1.SB, &QAbstractButton::clicked, this, &TNetControlForm::SB001Click);
    connect(g2.SB, &QAbstractButton::clicked, this, &TNetControlForm::SB002Click);
    connect(g3.SB, &QAbstractButton::clicked, this, &TNetControlForm::SB003Click);
    connect(ClearAllBtn, &QAbstractButton::clicked, this, &TNetControlForm::ClearAllBtnClick);
    // Lies under the column's background picture: never seen.
    ResetAllLabel = label(SysPanel, "ResetAllLabel", QStringLiteral("Reset All"), skin::Olive);
    ResetAllLabel->move(32, 430);
    ResetAllLabel->lower();

    // Title strip.
    NetStatisticLabel = label(TopPanel, "NetStatisticLabel", QStringLiteral("TCP/IP statistic OFF ..."), skin::OliveMid);
    // Raised above the strip's other children; the log editor also receives this label and uses it
    // as its hint line.
    NetStatisticLabel->setGeometry(26, 5, 400, 16);
    NetStatisticLabel->raise();
    InfoLabel = label(TopPanel, "InfoLabel", QString(), skin::OliveMid);
    InfoLabel->move(33, 10);

    // Working area.
    auto *column = new QVBoxLayout(CentralPanel);
    // No margins or spacing, so the four strips stack flush. Only NetInterfacePanel, with stretch
    // 1, grows with the window; the other strips have fixed heights.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    SelectPanel = new QWidget(CentralPanel);
    SelectPanel->setObjectName(QStringLiteral("SelectPanel"));
    SelectPanel->setFixedHeight(24);
    buildSelectPanel(SelectPanel);
    column->addWidget(SelectPanel);

    NetInterfacePanel = new FramedPanel(CentralPanel);
    NetInterfacePanel->setObjectName(QStringLiteral("NetInterfacePanel"));
    auto *infoColumn = new QVBoxLayout(NetInterfacePanel);
    infoColumn->setContentsMargins(5, 4, 5, 5);
    infoColumn->setSpacing(0);
    NetInterfaceInfo = new QTextEdit(NetInterfacePanel);
    NetInterfaceInfo->setObjectName(QStringLiteral("NetInterfaceInfo"));
    NetInterfaceInfo->setFrameShape(QFrame::NoFrame);
    NetInterfaceInfo->setFont(QFont(QStringLiteral("Tahoma"), 8));
    NetInterfaceInfo->setLineWrapMode(QTextEdit::NoWrap);
    skin::useReportTabStops(NetInterfaceInfo);
    // The four interface lines fill the strip between selection and traffic
    // display; with the empty line after them they need no scroll bar.
    NetInterfaceInfo->document()->setDocumentMargin(1);
    // Five line spacings hold the four interface lines and the empty line after them. The extra 2
    // pixels are the document margin of 1 above and 1 below.
    NetInterfaceInfo->setMinimumHeight(5 * QFontMetrics(NetInterfaceInfo->font()).lineSpacing() + 2);
    {
        QPalette pal = NetInterfaceInfo->palette();
        pal.setColor(QPalette::Base, Qt::black);
        pal.setColor(QPalette::Text, skin::ReportStone);
        NetInterfaceInfo->setPalette(pal);
    }
    // The sink must exist before setInfoColor, which sets the sink's colour. Every interface line
    // and report reaches NetInterfaceInfo through this sink.
    m_infoSink = std::make_unique<TextEditSink>(NetInterfaceInfo);
    setInfoColor(skin::ReportStone);

    LogEditorOptions options = LogEditorOptions::networkMonitor();
    // EB001's hint promises a save: it saves as RTF like the other programs.
    options.saveButtonActs = true;
    // The editor gets a callable rather than a snapshot, so each time it asks it reads the live
    // timer state.
    options.busy = [this] { return isBusy(); };
    options.programFolder = CurrentPath;
    m_logEditor = std::make_unique<LogEditorPanel>(this, NetInterfaceInfo, NetStatisticLabel, options);
    NetInterfaceInfo->setReadOnly(false); // always editable in this window
    EditButtonsPanel = m_logEditor->editButtonsPanel();
    EditButtonsPanel->setObjectName(QStringLiteral("EditButtonsPanel"));
    EditButtonsPanel->setFixedHeight(28);
    infoColumn->addWidget(EditButtonsPanel);
    infoColumn->addWidget(NetInterfaceInfo, 1);
    // The edit buttons show only in report view: showReportView shows them and SB001Click hides
    // them again.
    EditButtonsPanel->hide();
    column->addWidget(NetInterfacePanel, 1);

    ControlPanel = new FramedPanel(CentralPanel);
    ControlPanel->setObjectName(QStringLiteral("ControlPanel"));
    ControlPanel->setFixedHeight(340); // the sample lists end at 338
    buildControlPanel(ControlPanel);
    column->addWidget(ControlPanel);

    RzPanel4 = new FramedPanel(CentralPanel);
    RzPanel4->setObjectName(QStringLiteral("RzPanel4"));
    RzPanel4->setFixedHeight(18);
    Label1 = label(RzPanel4, "Label1", QStringLiteral("Errors:"), skin::OliveMid);
    Label1->move(6, 2);
    column->addWidget(RzPanel4);

    // Kept hidden. It only holds the interface names from FormCreate; its count bounds
    // HopsIncButtonClick, and its current index follows the monitor's selection.
    NetInterface = new QComboBox(this);
    NetInterface->setObjectName(QStringLiteral("NetInterface"));
    NetInterface->hide();

    NetTimer = new QTimer(this);
    NetTimer->setObjectName(QStringLiteral("NetTimer"));
    // Samples come 300 ms apart. NetTimerTimer restarts the timer after each sample, so each gap
    // is counted from the end of a sample.
    NetTimer->setInterval(300);
    connect(NetTimer, &QTimer::timeout, this, &TNetControlForm::NetTimerTimer);

    // Called last because it needs the readers, the combo box, the edit, the sinks and the timer
    // made above: ClearAllBtnClick checks isBusy and shows the first interface.
    FormCreate();
}

TNetControlForm::~TNetControlForm()
{
    // Stops sampling before the members are destroyed.
    NetTimer->stop();
}

void TNetControlForm::buildSelectPanel(QWidget *panel)
{
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Qt::black);
    panel->setPalette(pal);
    panel->setAutoFillBackground(true);

    Label12 = label(panel, "Label12", QStringLiteral("Select Net Interface Number "), skin::OliveMid);
    Label12->move(6, 4);

    // Makes a framed holder 4 pixels larger than its content, with the child placed at (2, 2). For
    // example, a 16x16 button gets a 20x20 frame at y 1.
    const auto framed = [panel](int x, QSize size) {
        auto *frame = new FramedPanel(panel);
        frame->setGeometry(x, 1, size.width() + 4, size.height() + 4);
        return frame;
    };
    FramedPanel *decFrame = framed(152, {16, 16});
    HopsDecButton = new BitmapButton(decFrame);
    HopsDecButton->setObjectName(QStringLiteral("HopsDecButton"));
    HopsDecButton->setGeometry(2, 2, 16, 16);
    HopsDecButton->setGlyph(skin::Glyph::Minus);

    FramedPanel *editFrame = framed(191, {33, 14});
    // Read-only: the number starts at 1 and changes only through the minus and plus buttons and
    // ClearAllBtnClick.
    NetControlerEdit = new QLineEdit(QStringLiteral("1"), editFrame);
    NetControlerEdit->setObjectName(QStringLiteral("NetControlerEdit"));
    NetControlerEdit->setGeometry(2, 2, 33, 16);
    NetControlerEdit->setAlignment(Qt::AlignCenter);
    NetControlerEdit->setReadOnly(true);
    NetControlerEdit->setFrame(false);
    NetControlerEdit->setFont(QFont(QStringLiteral("Tahoma"), 8));
    {
        QPalette p = NetControlerEdit->palette();
        p.setColor(QPalette::Base, Qt::black);
        p.setColor(QPalette::Text, skin::Olive);
        NetControlerEdit->setPalette(p);
    }

    FramedPanel *incFrame = framed(247, {16, 16});
    HopsIncButton = new BitmapButton(incFrame);
    HopsIncButton->setObjectName(QStringLiteral("HopsIncButton"));
    HopsIncButton->setGeometry(2, 2, 16, 16);
    HopsIncButton->setGlyph(skin::Glyph::Plus);
    connect(HopsDecButton, &QAbstractButton::clicked, this, &TNetControlForm::HopsDecButtonClick);
    connect(HopsIncButton, &QAbstractButton::clicked, this, &TNetControlForm::HopsIncButtonClick);

    ReseivedControlPanel = new LampSwitch(QStringLiteral("Reseived Control"), true, panel);
    ReseivedControlPanel->setNames(QStringLiteral("ReseivedControlPanel"), QStringLiteral("ReseivedControllabel"),
                                   QStringLiteral("reseivedIndicator"));
    ReseivedControlPanel->setLampColors(skin::Olive, skin::OliveLampDim, Qt::Horizontal);
    ReseivedControlPanel->setCaptionLeft(22);
    ReseivedControlPanel->move(370, 1);
    SendControlPanel = new LampSwitch(QStringLiteral("Send Control"), true, panel);
    SendControlPanel->setNames(QStringLiteral("SendControlPanel"), QStringLiteral("SendConrolLabel"),
                               QStringLiteral("SendIndicator"));
    SendControlPanel->setLampColors(skin::TealLamp, skin::TealLampDim, Qt::Horizontal);
    SendControlPanel->setCaptionLeft(32);
    SendControlPanel->move(520, 1);
    for (LampSwitch *s : {ReseivedControlPanel, SendControlPanel})
        s->resize(132, 18);
    // These connections do not check isBusy, so each direction's sampling can be switched on or
    // off during a run.
    connect(ReseivedControlPanel, &LampSwitch::toggled, this, [this](bool on) { m_monitor->setReceivedOn(on); });
    connect(SendControlPanel, &LampSwitch::toggled, this, [this](bool on) { m_monitor->setSendOn(on); });
}

void TNetControlForm::buildControlPanel(QWidget *panel)
{
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    GraphPanel = new QWidget(panel);
    GraphPanel->setObjectName(QStringLiteral("GraphPanel"));
    DebugPanel = new FramedPanel(panel);
    DebugPanel->setObjectName(QStringLiteral("DebugPanel"));
    row->addWidget(GraphPanel, 1);
    row->addWidget(DebugPanel);

    // The sample lists are as wide as their longest line; the charts take
    // what is left.
    const QString widestLine = QString::fromStdString(historyLine("00:00:00,0000 ms", true, 4294967295u));
    // Makes one direction's caption, right-aligned rate label, chart and gauge on GraphPanel. Only
    // the rate label is returned; the chart and gauge go out through the reference parameters, and
    // layoutCharts places them.
    const auto direction = [this](int top, const char *caption, const QString &captionText, const char *rateName,
                                  TrafficChart *&chart, const char *chartName, const QColor &line, int transparency,
                                  GradientProgressBar *&gauge, const char *gaugeName, const QColor &bar) -> QLabel * {
        QLabel *title = label(GraphPanel, caption, captionText, skin::OliveMid);
        title->move(6, top + 2);
        QLabel *rate = label(GraphPanel, rateName, QStringLiteral("N/A"), skin::Olive);
        rate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        chart = new TrafficChart(line, transparency, GraphPanel);
        chart->setObjectName(QString::fromLatin1(chartName));
        gauge = new GradientProgressBar(GraphPanel);
        gauge->setObjectName(QString::fromLatin1(gaugeName));
        gauge->setColors(bar, Qt::black);
        return rate;
    };
    Pnl_Tx_Download = direction(4, "Label2", QStringLiteral("Received ..."), "Pnl_Tx_Download", Graph_Download,
                                "Graph_Download", skin::Olive, 37, DownloadGauge, "DownloadGauge", skin::Olive);
    Pnl_Tx_Upload = direction(170, "Label3", QStringLiteral("Send ..."), "Pnl_Tx_Upload", Graph_Upload, "Graph_Upload",
                              skin::Teal, 20, UploadGauge, "UploadGauge", skin::TealText);
    // The lambda named the captions Label2 and Label3, so they are looked up again by those names.
    Label2 = GraphPanel->findChild<QLabel *>(QStringLiteral("Label2"));
    Label3 = GraphPanel->findChild<QLabel *>(QStringLiteral("Label3"));

    UPackIn = label(DebugPanel, "UPackIn", QStringLiteral("Unicast Received Packets:"), skin::OliveMid);
    ReseivedHistory = new SampleList(QStringLiteral("ReseivedHistory"), skin::OliveList, DebugPanel);
    UPackOut = label(DebugPanel, "UPackOut", QStringLiteral("Unicast Send Packets:"), skin::TealText);
    SendHistory = new SampleList(QStringLiteral("SendHistory"), skin::TealText, DebugPanel);
    // The widest line is built from 4294967295, the largest 32-bit unsigned value, so its count
    // has the most digits. widthFor adds room for the vertical scroll bar, and the wider of the
    // two results sets both lists.
    const int listWidth = std::max(ReseivedHistory->widthFor(widestLine), SendHistory->widthFor(widestLine));
    UPackIn->setGeometry(6, 4, listWidth, 16);
    ReseivedHistory->setGeometry(6, 22, listWidth, 148);
    UPackOut->setGeometry(6, 174, listWidth, 16);
    SendHistory->setGeometry(6, 192, listWidth, 146);
    // The extra 12 pixels are the 6-pixel margin on each side of the lists.
    DebugPanel->setFixedWidth(listWidth + 12);
    // From here on every resize of GraphPanel reaches eventFilter, which lays the charts out
    // again.
    GraphPanel->installEventFilter(this);
}

void TNetControlForm::layoutCharts()
{
    // Chart, then its gauge, three pixels from the right; the rate ends
    // where the chart ends.
    const int chartWidth = GraphPanel->width() - 25;
    // Worked example: a 425-pixel GraphPanel gives chartWidth 400. The chart spans x 6 to 406, the
    // gauge 408 to 422 (3 pixels from the edge), and the rate label starts at x 150 with width
    // 256, so it ends at 406.
    const auto place = [chartWidth](int top, QLabel *rate, TrafficChart *chart, GradientProgressBar *gauge) {
        rate->setGeometry(150, top + 2, chartWidth + 6 - 150, 16);
        chart->setGeometry(6, top + 20, chartWidth, 138);
        gauge->setGeometry(chartWidth + 8, top + 20, 14, 138);
    };
    // Both directions use the same layout. The sending half starts at 170, below the receiving
    // chart, which ends at 24 + 138 = 162.
    place(4, Pnl_Tx_Download, Graph_Download, DownloadGauge);
    place(170, Pnl_Tx_Upload, Graph_Upload, UploadGauge);
}

bool TNetControlForm::eventFilter(QObject *watched, QEvent *event)
{
    // Only GraphPanel's resizes are handled here; the event is still passed on and never consumed.
    if (watched == GraphPanel && event->type() == QEvent::Resize)
        layoutCharts();
    return SkinnedFrame::eventFilter(watched, event);
}

void TNetControlForm::FormCreate()
{
    // CurrentPath, the CPU timer and the outline come with the frame.
    m_monitor = std::make_unique<TrafficMonitor>(*this, m_sources.table, m_sources.row);
    // The monitor, made just above with the form as its receiver, supplies the names. With no
    // interfaces the box stays empty with index -1, and HopsIncButtonClick then clamps the number
    // to 0.
    NetInterface->clear();
    for (const std::string &item : m_monitor->fillInterfaceList())
        NetInterface->addItem(QString::fromStdString(item));
    NetInterface->setCurrentIndex(NetInterface->count() > 0 ? 0 : -1);
    // Leaves the form in its idle start state: empty lists, the first interface's lines and reset
    // charts.
    ClearAllBtnClick();
}

bool TNetControlForm::isBusy() const
{
    // Busy exactly while the timer is active; before NetTimer exists, the form reads as idle.
    return NetTimer && NetTimer->isActive();
}

void TNetControlForm::setInfoColor(const QColor &color)
{
    // The channels are narrowed to 8 bits for the sink. The edit's own text colour is set too, so
    // text typed into the editable box matches.
    m_infoSink->setColor(Rgb{static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
                             static_cast<std::uint8_t>(color.blue())});
    NetInterfaceInfo->setTextColor(color);
}

TrafficChart *TNetControlForm::chart(Direction direction) const
{
    // Any direction other than Received selects the upload chart.
    return direction == Direction::Received ? Graph_Download : Graph_Upload;
}

void TNetControlForm::ShowInterfaceInfo()
{
    // The edit's number is passed as is: a 1-based position, or 0 when no interface is listed. The
    // monitor picks the interface, and the combo box follows its selectedItem.
    m_monitor->ShowInterfaceInfo(NetControlerEdit->text().toInt());
    NetInterface->setCurrentIndex(m_monitor->selectedItem());
    // Scrolls back to the first line after the box has been rewritten.
    NetInterfaceInfo->moveCursor(QTextCursor::Start);
    Graph_Download->refresh();
    Graph_Upload->refresh();
}

void TNetControlForm::SB001Click()
{
    // Held for the whole handler, in both branches.
    WaitCursor wait;
    SideButtonGroup *g1 = sideButton(1);
    // The same button starts and stops; the timer's state chooses the branch.
    if (!isBusy()) {
        setInfoColor(skin::OliveMid);
        // The interface lines and charts are reset before startRun, so each run begins from fresh
        // charts.
        ShowInterfaceInfo();
        EditButtonsPanel->hide();
        ControlPanel->show();
        SelectPanel->show();
        PIP001->show();
        startProgress(); // IPicture and ProcessTimer
        setCaptionHighlighted(*g1, true);
        NetStatisticLabel->setText(QStringLiteral("TCP/IP Statistic ON ..."));
        g1->SL->setText(QStringLiteral("STOP Analyze"));
        m_monitor->startRun();
        Graph_Download->refresh();
        Graph_Upload->refresh();
        // The timer starts last, after the display and the monitor are ready; from here on isBusy
        // is true.
        NetTimer->start();
    } else {
        PIP001->hide();
        stopProgress();
        // Once the timer has stopped, the commands that need the window idle work again.
        NetTimer->stop();
        setTextColor(g1->SL, skin::OliveFaded);
        g1->LP->setTransparent(true);
        NetStatisticLabel->setText(QStringLiteral("TCP/IP Statistic OFF ..."));
        g1->SL->setText(QStringLiteral("Start Analyze"));
        // Each list gets a stop block, which keeps runs apart in the histories.
        addStopLines(SendHistory);
        addStopLines(ReseivedHistory);
    }
}

void TNetControlForm::addStopLines(SampleList *list)
{
    // Adds three lines: a blank, the stop text in grey, and another blank. For example, a list of
    // 10 lines grows to 13, with the stop text at row 11.
    list->addLine(QString());
    list->addLine(QStringLiteral("... Stop ..."), skin::StopGrey);
    list->addLine(QString());
}

void TNetControlForm::showReportView()
{
    setInfoColor(skin::ReportStone);
    // The traffic display and selector give way to the edit buttons. Only SB001Click brings them
    // back; ClearAllBtnClick does not.
    ControlPanel->hide();
    SelectPanel->hide();
    EditButtonsPanel->show();
}

void TNetControlForm::SB002Click()
{
    // Ignored while monitoring, and returns before the wait cursor is shown.
    if (isBusy())
        return;
    WaitCursor wait;
    showReportView();
    WriteNetworkReport();
}

void TNetControlForm::SB003Click()
{
    if (isBusy())
        return;
    WaitCursor wait;
    showReportView();
    WriteSystemReport();
}

void TNetControlForm::WriteNetworkReport()
{
    // A fresh source is made for each report. It lives until writeReport returns, which is as long
    // as the lambda's reference needs it.
    const auto source = m_sources.network();
    writeReport([&source](StyledTextSink &sink) { umb::WriteNetworkReport(sink, *source); });
}

void TNetControlForm::WriteSystemReport()
{
    const auto source = m_sources.system();
    writeReport([&source](StyledTextSink &sink) { umb::WriteSystemReport(sink, *source); });
}

void TNetControlForm::writeReport(const std::function<void(StyledTextSink &)> &write)
{
    // One batch for the whole report: laid out once, not once per line (a
    // server with 10,000 connections has 140,000 lines).
    m_infoSink->beginBatch();
    // Cleared inside the batch, so clearing and writing share the single layout pass.
    m_infoSink->clear();
    write(*m_infoSink);
    m_infoSink->endBatch();
    NetInterfaceInfo->moveCursor(QTextCursor::Start);
}

void TNetControlForm::ClearAllBtnClick()
{
    // Ignored while monitoring, so the lists are never cleared while the timer is filling them.
    if (isBusy())
        return;
    m_infoSink->clear();
    setInfoColor(skin::OliveMid);
    ReseivedHistory->clear();
    SendHistory->clear();
    ShowInterfaceInfo();
    // Rewrites the edit with the integer it holds: "3" stays "3", and text that is not a number
    // becomes "0".
    NetControlerEdit->setText(QString::number(NetControlerEdit->text().toInt()));
}

void TNetControlForm::HopsDecButtonClick()
{
    if (isBusy())
        return;
    setInfoColor(skin::OliveMid);
    // Worked example: from 1 the result 0 is raised to 1; from 0, when no interfaces are listed,
    // -1 also becomes 1.
    int n = NetControlerEdit->text().toInt() - 1;
    if (n <= 0)
        n = 1;
    NetControlerEdit->setText(QString::number(n));
    ShowInterfaceInfo();
}

void TNetControlForm::HopsIncButtonClick()
{
    if (isBusy())
        return;
    setInfoColor(skin::OliveMid);
    int n = NetControlerEdit->text().toInt() + 1;
    // The upper bound is the number of listed interfaces: with 3, 3 stays 3; with none, the number
    // drops to 0.
    if (n > NetInterface->count())
        n = NetInterface->count();
    NetControlerEdit->setText(QString::number(n));
    ShowInterfaceInfo();
}

void TNetControlForm::NetTimerTimer()
{
    // No overlapping samples: a slow one delays the next.
    NetTimer->stop();
    // The sample reaches the charts, gauges, rate texts and history lists through the receiver
    // methods below, and then both charts redraw.
    m_monitor->SampleTraffic();
    Graph_Download->refresh();
    Graph_Upload->refresh();
    // Restarted unconditionally, so a run continues until SB001Click stops it.
    NetTimer->start();
}

StyledTextSink &TNetControlForm::infoSink()
{
    // The monitor writes the interface lines into NetInterfaceInfo through this sink.
    return *m_infoSink;
}

void TNetControlForm::clearChart(Direction direction)
{
    chart(direction)->clearSeries();
}

void TNetControlForm::setChartRange(Direction direction, double minimum, double maximum)
{
    chart(direction)->setBottomRange(minimum, maximum);
}

void TNetControlForm::addChartPoint(Direction direction, double x, double y)
{
    chart(direction)->addPoint(x, y);
}

// Received picks the download gauge and every other direction the upload one; the three methods
// below make the same choice for their widgets.
void TNetControlForm::setGauge(Direction direction, int percent)
{
    (direction == Direction::Received ? DownloadGauge : UploadGauge)->setValue(percent);
}

void TNetControlForm::setRateText(Direction direction, const std::string &text)
{
    (direction == Direction::Received ? Pnl_Tx_Download : Pnl_Tx_Upload)->setText(QString::fromStdString(text));
}

// The list appends the line and scrolls to it, and adding costs the same at any length.
void TNetControlForm::addHistoryLine(Direction direction, const std::string &line)
{
    (direction == Direction::Received ? ReseivedHistory : SendHistory)->addLine(QString::fromStdString(line));
}

void TNetControlForm::setPacketText(Direction direction, const std::string &text)
{
    (direction == Direction::Received ? UPackIn : UPackOut)->setText(QString::fromStdString(text));
}

} // namespace umb
