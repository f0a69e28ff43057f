/*
 * The trace window. It builds its title strip, work area, charts and side buttons in that order,
 * because each step uses widgets from an earlier one. Start Trace adds a TTraceThread that reports
 * back through m_receiverThread. enterBusyState and leaveBusyState count busy traces in m_running
 * to drive the progress lamp, the wait cursor and DoTrace. A close or destruction shuts the
 * hand-over down before stopping the traces, then pops each wait cursor still pushed and creates a
 * fresh hand-over. setPingBar and addTimePoint feed the two charts, and Clear All resets both
 * charts, the point counter and the two logs.
 */
#include "ttraceform.h"

#include "guireceiverthread.h"
#include "lampswitch.h"
#include "reporttabstops.h"
#include "skinpalette.h"
#include "texteditsink.h"
#include "timemarks.h"
#include "tracetools.h"
#include "ttracethread.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace umb {

namespace {

const QColor kGreyText{150, 150, 150};

FrameSettings traceFrameSettings()
{
    FrameSettings s;
    s.title = QStringLiteral("Routelark");
    s.outline = standardOutline();
    s.highlight = skin::OliveDeep;
    return s;
}

// Sets both the edit roles (Text, Base) and the label and panel roles (WindowText, Window), so one
// call colours any widget.
void setColors(QWidget *w, const QColor &text, const QColor &base = skin::Black)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Text, text);
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::Base, base);
    pal.setColor(QPalette::Window, base);
    w->setPalette(pal);
}

// Undo stays enabled here; ReplaceAllText turns it off only around its own edits.
QTextEdit *makeLog(QWidget *parent, const QColor &text)
{
    auto *edit = new QTextEdit(parent);
    edit->setReadOnly(true);
    edit->setFrameShape(QFrame::NoFrame);
    edit->setAcceptRichText(true);
    edit->setUndoRedoEnabled(true);
    setColors(edit, text);
    edit->setFont(QFont(QStringLiteral("Tahoma"), 8));
    skin::useReportTabStops(edit);
    return edit;
}

QWidget *blackPanel(QWidget *parent)
{
    auto *w = new QWidget(parent);
    // Without auto-fill the Window colour set below is not painted behind the panel.
    w->setAutoFillBackground(true);
    setColors(w, skin::OliveMid);
    return w;
}

void styleChart(QCustomPlot *plot, const QString &title)
{
    plot->setBackground(QBrush(skin::Black));
    plot->axisRect()->setBackground(QBrush(skin::PlotBase));
    // With no interactions the user cannot drag or zoom, so the axes stay where the code sets
    // them.
    plot->setInteractions(QCP::Interactions());
    plot->legend->setVisible(false);
    const QFont font(QStringLiteral("Tahoma"), 8);
    for (QCPAxis *axis : {plot->xAxis, plot->yAxis}) {
        axis->setBasePen(QPen(skin::OliveDark));
        axis->setTickPen(QPen(skin::OliveDark));
        axis->setSubTickPen(Qt::NoPen);
        axis->setTickLabelColor(skin::OliveMid);
        axis->setLabelColor(skin::OliveMid);
        axis->setTickLabelFont(font);
        axis->setLabelFont(font);
        axis->grid()->setPen(QPen(skin::OliveGrid, 0));
        axis->grid()->setZeroLinePen(Qt::NoPen);
    }
    // Inserting a row at the top makes room for the heading above the axis rect, with no gap
    // between them.
    plot->plotLayout()->insertRow(0);
    auto *heading = new QCPTextElement(plot, title, QFont(QStringLiteral("Tahoma"), 8, QFont::Bold));
    heading->setTextColor(skin::Olive);
    plot->plotLayout()->addElement(0, 0, heading);
    plot->plotLayout()->setRowSpacing(0);
    // Nothing is drawn on the overlay: one paint buffer instead of two saves
    // clearing and blending a second full-size buffer on every repaint.
    plot->layer(QStringLiteral("overlay"))->setMode(QCPLayer::lmLogical);
}

// Under ssMultiples the tick spacing stays an integer multiple of step when the range is too wide
// for step itself.
QSharedPointer<QCPAxisTickerFixed> stepTicker(double step)
{
    auto ticker = QSharedPointer<QCPAxisTickerFixed>::create();
    ticker->setTickStep(step);
    ticker->setScaleStrategy(QCPAxisTickerFixed::ssMultiples);
    return ticker;
}

} // namespace

// m_receiverThread exists before any trace can start. m_log and m_address wrap controls made by
// buildWorkArea, and attachTraceTools comes last because it uses the log, the title label, SB002,
// SB003 and the layouts built above.
TTraceForm::TTraceForm(QWidget *parent)
    : SkinnedFrame(traceFrameSettings(), parent)
    , m_receiverThread(std::make_unique<GuiReceiverThread>())
{
    buildTitleStrip();
    buildWorkArea();
    buildCharts();
    buildSideButtons();
    m_log = std::make_unique<TextEditSink>(TraceEditInfo);
    m_log->setFollowEnd(true);
    m_addresses = std::make_unique<TextEditSink>(AddressInfo);
    // Each call also rescales the ping axis and sets the bar's mark to "0".
    for (int bar = 0; bar < 3; ++bar)
        setPingBar(bar, 0);
    TracePointCounter = 0;
    attachTraceTools(this);
}

TTraceForm::~TTraceForm()
{
    // The traces are stopped before the members they report into are destroyed.
    stopTraces();
}

void TTraceForm::buildTitleStrip()
{
    Label11 = new QLabel(QStringLiteral("Host or IP-address:"), TopPanel);
    Label11->setGeometry(26, 5, 104, 17);
    setColors(Label11, skin::OliveMid);
    HostEdit = new QLineEdit(TopPanel);
    HostEdit->setObjectName(QStringLiteral("HostEdit"));
    HostEdit->setGeometry(132, 5, 592, 17);
    HostEdit->setFrame(false);
    setColors(HostEdit, skin::Olive, skin::EditBase);
    // Enter in the host field starts a trace just like SB001.
    connect(HostEdit, &QLineEdit::returnPressed, this, &TTraceForm::StartTraceExecute);
}

void TTraceForm::buildWorkArea()
{
    auto *outer = new QHBoxLayout(CentralPanel);
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(1);

    auto *left = new QWidget(CentralPanel);
    m_leftColumn = new QVBoxLayout(left);
    m_leftColumn->setContentsMargins(0, 0, 0, 0);
    m_leftColumn->setSpacing(1);

    RzPanel2 = blackPanel(left);
    RzPanel2->setFixedHeight(23);
    m_headerLayout = new QHBoxLayout(RzPanel2);
    m_headerLayout->setContentsMargins(6, 2, 4, 2);
    TracertLabel = new QLabel(QStringLiteral("Tracert log:"), RzPanel2);
    setColors(TracertLabel, skin::OliveMid);
    m_headerLayout->addWidget(TracertLabel);
    m_headerLayout->addStretch();

    GraphSwichPanel = new LampSwitch(QStringLiteral("Graph"), true, RzPanel2);
    GraphSwichPanel->setObjectName(QStringLiteral("GraphSwichPanel"));
    GraphSwichPanel->setFixedSize(72, 18);
    // The graphs stay as they are while a trace runs.
    GraphSwichPanel->setInertWhile([this] { return DoTrace; });
    connect(GraphSwichPanel, &LampSwitch::toggled, this, &TTraceForm::showGraphs);
    m_headerLayout->addWidget(GraphSwichPanel);
    m_leftColumn->addWidget(RzPanel2);

    TraseEditPanel = blackPanel(left);
    m_logLayout = new QVBoxLayout(TraseEditPanel);
    m_logLayout->setContentsMargins(0, 0, 0, 0);
    m_logLayout->setSpacing(0);
    TraceEditInfo = makeLog(TraseEditPanel, skin::OliveMid);
    TraceEditInfo->setObjectName(QStringLiteral("TraceEditInfo"));
    m_logLayout->addWidget(TraceEditInfo);
    // The log takes all spare height in the left column, and the graph keeps its fixed 290 px.
    m_leftColumn->addWidget(TraseEditPanel, 1);

    GraphPanel = blackPanel(left);
    GraphPanel->setFixedHeight(290);
    m_leftColumn->addWidget(GraphPanel);
    outer->addWidget(left, 1);

    AddressPanel = blackPanel(CentralPanel);
    AddressPanel->setFixedWidth(155);
    auto *right = new QVBoxLayout(AddressPanel);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(1);
    PingPanel = blackPanel(AddressPanel);
    PingPanel->setFixedHeight(112);
    right->addWidget(PingPanel);
    AddressListPanel = blackPanel(AddressPanel);
    AddressListPanel->setFixedHeight(24);
    auto *listTitle = new QLabel(QStringLiteral("Address List:"), AddressListPanel);
    setColors(listTitle, skin::OliveMid);
    auto *listLayout = new QHBoxLayout(AddressListPanel);
    listLayout->setContentsMargins(6, 0, 0, 0);
    listLayout->addWidget(listTitle);
    right->addWidget(AddressListPanel);
    // Created with makeLog like the trace log, but in grey, and given the stretch of the right
    // column.
    AddressInfo = makeLog(AddressPanel, kGreyText);
    AddressInfo->setObjectName(QStringLiteral("AddressInfo"));
    right->addWidget(AddressInfo, 1);

    EditHopsPanel = blackPanel(AddressPanel);
    EditHopsPanel->setFixedHeight(22);
    auto *hops = new QHBoxLayout(EditHopsPanel);
    hops->setContentsMargins(6, 1, 6, 1);
    hops->setSpacing(3);
    auto *hopsLabel = new QLabel(QStringLiteral("Hops:"), EditHopsPanel);
    setColors(hopsLabel, skin::OliveMid);
    HopsDecButton = new BitmapButton(EditHopsPanel);
    HopsDecButton->setFixedSize(22, 18);
    HopsDecButton->setGlyph(skin::Glyph::Minus);
    HopsEdit = new QLineEdit(QStringLiteral("30"), EditHopsPanel);
    // Read-only, so the value changes only through the two buttons, which keep it within 5 to 50.
    HopsEdit->setReadOnly(true);
    HopsEdit->setAlignment(Qt::AlignCenter);
    HopsEdit->setFixedSize(40, 18);
    HopsEdit->setFrame(false);
    setColors(HopsEdit, skin::Olive, skin::EditBase);
    HopsIncButton = new BitmapButton(EditHopsPanel);
    HopsIncButton->setFixedSize(22, 18);
    HopsIncButton->setGlyph(skin::Glyph::Plus);
    hops->addWidget(hopsLabel);
    hops->addStretch();
    hops->addWidget(HopsDecButton);
    hops->addWidget(HopsEdit);
    hops->addWidget(HopsIncButton);
    right->addWidget(EditHopsPanel);
    outer->addWidget(AddressPanel);

    connect(HopsDecButton, &QAbstractButton::clicked, this, &TTraceForm::HopsDecButtonClick);
    connect(HopsIncButton, &QAbstractButton::clicked, this, &TTraceForm::HopsIncButtonClick);
}

void TTraceForm::buildCharts()
{
    PingGraph = new QCustomPlot(PingPanel);
    PingGraph->setObjectName(QStringLiteral("PingGraph"));
    auto *pingLayout = new QVBoxLayout(PingPanel);
    pingLayout->setContentsMargins(0, 0, 0, 0);
    pingLayout->addWidget(PingGraph);
    styleChart(PingGraph, QStringLiteral("Trip Times [ms]"));
    PingGraph->xAxis->setLabel(QStringLiteral("Ping No"));
    PingGraph->xAxis->setTicker(stepTicker(1));
    // With bars at 0, 1 and 2, each 0.6 wide, the range leaves 0.3 of margin: bar 0 spans -0.3 to
    // 0.3 and bar 2 spans 1.7 to 2.3.
    PingGraph->xAxis->setRange(-0.6, 2.6);
    PingGraph->yAxis->setVisible(false);
    PingGraph->yAxis->grid()->setVisible(false);
    PingGraph->yAxis->setRange(0, 1);
    m_bars = new QCPBars(PingGraph->xAxis, PingGraph->yAxis);
    m_bars->setWidth(0.6);
    QLinearGradient barFill(0, 0, 0, 1);
    // In ObjectMode the gradient runs over each bar's own rectangle, so every bar fades from glow
    // at the top to dark at the bottom, whatever its height.
    barFill.setCoordinateMode(QGradient::ObjectMode);
    barFill.setColorAt(0, skin::OliveGlow);
    barFill.setColorAt(1, skin::OliveDark);
    m_bars->setBrush(barFill);
    m_bars->setPen(QPen(skin::Olive));
    // The three bars exist from the start, because setPingBar indexes into their data rather than
    // adding points.
    m_bars->setData({0, 1, 2}, {0, 0, 0});
    for (int i = 0; i < 3; ++i) {
        auto *mark = new QCPItemText(PingGraph);
        mark->setPositionAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        // In plot coordinates the marks follow the bar tops. Bottom alignment puts the text just
        // above each bar, and no clipping keeps a mark visible above the axis rect.
        mark->position->setType(QCPItemPosition::ptPlotCoords);
        mark->position->setCoords(i, 0);
        mark->setColor(skin::OliveGlow);
        mark->setFont(QFont(QStringLiteral("Tahoma"), 7));
        mark->setClipToAxisRect(false);
        m_barMarks[static_cast<size_t>(i)] = mark;
    }

    TimeGraph = new QCustomPlot(GraphPanel);
    TimeGraph->setObjectName(QStringLiteral("TimeGraph"));
    auto *timeLayout = new QVBoxLayout(GraphPanel);
    timeLayout->setContentsMargins(0, 0, 0, 0);
    timeLayout->addWidget(TimeGraph);
    styleChart(TimeGraph, QStringLiteral("Trip Time [ms]"));
    TimeGraph->xAxis->setLabel(QStringLiteral("Trace Points"));
    TimeGraph->xAxis->setTickLabels(false);
    TimeGraph->xAxis->setTicker(stepTicker(1));
    TimeGraph->xAxis->setRange(0, 60);
    TimeGraph->yAxis->setTicker(stepTicker(1));
    TimeGraph->yAxis->setRange(0, 10);
    m_line = TimeGraph->addGraph();
    m_line->setPen(QPen(skin::Olive, 1));
    m_line->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDiamond, skin::Teal, skin::Teal, 3));
    m_line->setAdaptiveSampling(true);
    new TimeMarks(m_line, 5); // owned by the plot, like the series
}

void TTraceForm::buildSideButtons()
{
    // Position 1 is the group that sideButton(1) returns when its caption highlight is cleared
    // after a trace.
    SideButtonGroup &start = addSideButton(1, QStringLiteral("Start Trace"), skin::Glyph::Start, SideButtonRole::StartsJob);
    SB001 = start.SB;
    SideButtonGroup &ip = addSideButton(2, QStringLiteral("IP Information"), skin::Glyph::Info,
                                        SideButtonRole::InertWhileBusy);
    SB002 = ip.SB;
    SideButtonGroup &whois = addSideButton(3, QStringLiteral("Who Is Info"), skin::Glyph::WhoIs,
                                           SideButtonRole::InertWhileBusy);
    SB003 = whois.SB;
    SB003->setToolTip(QStringLiteral("Who Is ..."));
    SideButtonGroup &clear = addSideButton(4, QStringLiteral("Clear All"), skin::Glyph::Clear,
                                           SideButtonRole::InertWhileBusy, QSize(95, 22), QSize(74, 18));
    ClearAllBtn = clear.SB;
    ClearAllBtn->setObjectName(QStringLiteral("ClearAllBtn"));
    Sl004 = clear.SL;
    Sl004->setObjectName(QStringLiteral("Sl004"));

    connect(SB001, &QAbstractButton::clicked, this, &TTraceForm::StartTraceExecute);
    connect(ClearAllBtn, &QAbstractButton::clicked, this, &TTraceForm::ClearAllBtnClick);
}

void TTraceForm::placeLogEditor(QWidget *editButtonsPanel, QWidget *editorsInfoPanel, QWidget *editSwitch)
{
    // Any of the three pieces may be null, and it is then skipped.
    if (editButtonsPanel) {
        editButtonsPanel->setParent(TraseEditPanel);
        m_logLayout->insertWidget(0, editButtonsPanel);
    }
    if (editorsInfoPanel) {
        EditorsInfoPanel = editorsInfoPanel;
        editorsInfoPanel->setParent(CentralPanel);
        // Between the log and the time graph.
        m_leftColumn->insertWidget(m_leftColumn->indexOf(GraphPanel), editorsInfoPanel);
    }
    if (editSwitch) {
        editSwitch->setParent(RzPanel2);
        // The Edit switch goes just before the Graph switch in the header row.
        m_headerLayout->insertWidget(m_headerLayout->indexOf(GraphSwichPanel), editSwitch);
    }
}

void TTraceForm::FormShow()
{
    // Both logs start empty each time this is called.
    m_log->clear();
    m_addresses->clear();
}

void TTraceForm::closeEvent(QCloseEvent *event)
{
    // FormCloseQuery: the close goes ahead even during a trace; the traces
    // stop here rather than report into a window that is going away.
    SkinnedFrame::closeEvent(event);
    // Stopping after the base handler means the traces end whether or not the close was accepted.
    stopTraces();
}

void TTraceForm::stopTraces()
{
    // Shutting down first makes any trace blocked in runAndWait return at once, so none is left
    // waiting on this thread while stopAll waits for the traces.
    m_receiverThread->shutdown();
    m_traces.stopAll();
    // Each busy trace pushed one wait cursor, and each is popped here, leaving m_running at 0.
    // With two busy traces there are two pops.
    for (; m_running > 0; --m_running)
        QApplication::restoreOverrideCursor();
    // A fresh hand-over for traces started should the window be shown again.
    m_receiverThread = std::make_unique<GuiReceiverThread>();
}

void TTraceForm::StartTraceExecute()
{
    m_addresses->clear();
    AddressListPanel->show();
    PingPanel->show();
    EditHopsPanel->show();
    GraphPanel->show();
    if (EditorsInfoPanel)
        EditorsInfoPanel->hide();
    TracertLabel->setText(QStringLiteral("Tracert log:"));
    setGraphSwitch(true);
    PIP001->show();

    // Out-of-range text is clamped: "70" gives 50, and an empty or non-numeric text reads as 0 and
    // gives 5.
    const int hops = std::clamp(HopsEdit->text().toInt(), 5, 50);
    // The trace keeps references to this form, to the hand-over current now and to m_network.
    TTraceThread &trace = m_traces.add(std::make_unique<TTraceThread>(
        HostEdit->text().toStdString(), static_cast<std::uint8_t>(hops), *this, *m_receiverThread, m_network));
    // The callback runs on the trace's worker when the trace ends.
    trace.start([this, ended = &trace] {
        // The trace's last hand-over: it may not be destroyed here (its
        // destructor joins the worker that waits for this call to return).
        // A close before the queued call runs has destroyed it already.
        QMetaObject::invokeMethod(
            this,
            [this, ended] {
                m_traces.finish(ended);
                // A trace that failed before it got busy (unresolved host)
                // leaves the lamp lit; the last one to end puts it out.
                if (m_running == 0) {
                    PIP001->hide();
                    // The highlight is cleared only while SB001 does not report itself hot.
                    if (SideButtonGroup *g = sideButton(1); g && !SB001->isHot())
                        setCaptionHighlighted(*g, false);
                }
            },
            Qt::QueuedConnection);
    });
}

void TTraceForm::ClearAllBtnClick()
{
    for (int bar = 0; bar < 3; ++bar)
        setPingBar(bar, 0);
    // m_timeMax is reset with the data, so the next point sets the value axis afresh.
    m_line->data()->clear();
    m_timeMax = 0;
    // This is the only point now, so addTimePoint resets the value axis to 0 to 10.
    addTimePoint(0, 0);
    TracePointCounter = 0;
    m_log->clear();
    m_addresses->clear();
}

void TTraceForm::HopsDecButtonClick()
{
    // The hop count cannot change while a trace runs.
    if (DoTrace)
        return;
    // The count goes down by one but not below 5; at 5 it stays 5.
    HopsEdit->setText(QString::number(std::max(HopsEdit->text().toInt() - 1, 5)));
}

void TTraceForm::HopsIncButtonClick()
{
    if (DoTrace)
        return;
    // The count goes up by one but not above 50.
    HopsEdit->setText(QString::number(std::min(HopsEdit->text().toInt() + 1, 50)));
}

void TTraceForm::setGraphSwitch(bool on)
{
    GraphSwichPanel->setOn(on);
    // The panels are shown or hidden here directly, as well as through the switch.
    showGraphs(on);
}

void TTraceForm::showGraphs(bool on)
{
    PingPanel->setVisible(on);
    EditHopsPanel->setVisible(on);
    GraphPanel->setVisible(on);
}

void TTraceForm::appendToLog(std::string_view piece)
{
    m_log->setColor({64, 128, 128});
    m_log->appendPiece(piece);
}

void TTraceForm::setPingBar(int bar, double value)
{
    // Only bars 0 to 2 exist; any other index is ignored.
    if (bar < 0 || bar > 2)
        return;
    auto it = m_bars->data()->begin() + bar;
    it->value = value;
    double top = 0;
    for (const QCPBarsData &d : *m_bars->data())
        top = std::max(top, d.value);
    // The axis top is 1.3 times the tallest bar, with a floor of 1. Bars of 10, 40 and 20 give 0
    // to 52, and all zeros give 0 to 1.
    PingGraph->yAxis->setRange(0, std::max(1.0, top * 1.3));
    QCPItemText *mark = m_barMarks[static_cast<size_t>(bar)];
    mark->position->setCoords(bar, value);
    mark->setText(TimeMarks::markText(value));
    // A queued replot merges the updates made in one event-loop pass into a single repaint.
    PingGraph->replot(QCustomPlot::rpQueuedReplot);
}

void TTraceForm::addTimePoint(double x, double y)
{
    m_line->addData(x, y);
    // The value axis grows with the largest time; tracked here instead of
    // rescaling over every point the series holds.
    if (y > m_timeMax || m_line->data()->size() == 1) {
        m_timeMax = std::max(y, 0.0);
        TimeGraph->yAxis->setRange(0, std::max(10.0, m_timeMax * 1.15));
    }
    TimeGraph->replot(QCustomPlot::rpQueuedReplot);
}

double TTraceForm::timeAxisMinimum() const
{
    return TimeGraph->xAxis->range().lower;
}

double TTraceForm::timeAxisMaximum() const
{
    return TimeGraph->xAxis->range().upper;
}

void TTraceForm::setTimeAxisMinimum(double value)
{
    TimeGraph->xAxis->setRangeLower(value);
    TimeGraph->replot(QCustomPlot::rpQueuedReplot);
}

void TTraceForm::setTimeAxisMaximum(double value)
{
    TimeGraph->xAxis->setRangeUpper(value);
    TimeGraph->replot(QCustomPlot::rpQueuedReplot);
}

void TTraceForm::appendToAddressList(std::string_view line)
{
    m_addresses->addLine(line);
}

void TTraceForm::enterBusyState()
{
    // Each busy entry pushes one wait cursor, which leaveBusyState or stopTraces later pops.
    ++m_running;
    startProgress();
    DoTrace = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TTraceForm::leaveBusyState()
{
    // A leave with no busy trace, such as one after stopTraces has reset the count, changes
    // nothing and pops no cursor.
    if (m_running == 0)
        return;
    --m_running;
    QApplication::restoreOverrideCursor();
    // With several traces at once the window stays busy until the last ends.
    if (m_running > 0)
        return;
    PIP001->hide();
    stopProgress();
    DoTrace = false;
    if (SideButtonGroup *g = sideButton(1))
        setCaptionHighlighted(*g, false);
}

} // namespace umb
