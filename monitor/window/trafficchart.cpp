/*
 * Builds a QCustomPlot line chart with a black background, an olive-to-black gradient behind the
 * axes, one graph and a pool of hidden text labels. Callers add points with addPoint, move the
 * view with setBottomRange, then call refresh. refresh scales the left axis to the peak value in
 * view, hands the pooled labels to the recorded every-10th points that fall in view, and queues a
 * replot. clearSeries resets the data, the mark list and the point counter together, so marking
 * starts again with the next point added.
 */
#include "trafficchart.h"

#include "skinpalette.h"

#include <QLocale>

#include <algorithm>

namespace umb {

namespace {
// The bottom range holds 61 units; one mark per 10 points gives at most 7.
constexpr int kMarkPool = 8;
} // namespace

TrafficChart::TrafficChart(const QColor &lineColor, int transparencyPercent, QWidget *parent)
    : QCustomPlot(parent)
{
    setBackground(QBrush(Qt::black));
    setInteractions({}); // no zoom, no panning
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, skin::Olive);
    gradient.setColorAt(1, Qt::black);
    axisRect()->setBackground(QBrush(gradient));
    // Only the left margin is computed automatically, so the tick labels fit; the other three
    // sides keep the fixed margins set next.
    axisRect()->setAutoMargins(QCP::msLeft);
    axisRect()->setMargins(QMargins(0, 4, 4, 4));

    const QPen dotted(skin::Olive, 0, Qt::DotLine);
    for (QCPAxis *axis : {xAxis, yAxis}) {
        axis->setBasePen(QPen(skin::OliveBorder));
        axis->setTickPen(QPen(skin::OliveBorder));
        axis->setSubTickPen(Qt::NoPen);
        axis->grid()->setPen(dotted);
        axis->setTickLabelColor(skin::Olive);
        axis->setTickLabelFont(QFont(QStringLiteral("Tahoma"), 7));
    }
    xAxis->setTickLabels(false);
    xAxis->setRange(0, 60);
    yAxis->setRange(0, 1);
    // Whole values only (the series counts bytes), in steps of 1, 2, 5, 10 ...
    auto ticker = QSharedPointer<QCPAxisTickerFixed>::create();
    ticker->setTickStep(1.0);
    ticker->setScaleStrategy(QCPAxisTickerFixed::ssMultiples);
    // The count is a target: with ssMultiples the ticker may only use whole multiples of the step
    // of 1, so labels never show fractions.
    ticker->setTickCount(4);
    yAxis->setTicker(ticker);
    yAxis->setNumberFormat(QStringLiteral("f"));
    yAxis->setNumberPrecision(0);
    xAxis2->setVisible(false);
    yAxis2->setVisible(false);
    legend->setVisible(false);

    m_series = addGraph();
    QColor c = lineColor;
    // Transparency turns into alpha with integer arithmetic, e.g. 25 percent gives 255 * 75 / 100
    // = 191.
    c.setAlpha(255 * (100 - transparencyPercent) / 100);
    m_series->setPen(QPen(c, 1));
    m_series->setLineStyle(QCPGraph::lsLine);
    m_series->setScatterStyle(QCPScatterStyle::ssNone);
    // Adaptive sampling thins the drawn points when many share a pixel, which keeps long series
    // cheap to draw.
    m_series->setAdaptiveSampling(true);

    // Labels are created once and only moved, retexted and shown or hidden by placeMarks, so no
    // item is added per redraw.
    for (int i = 0; i < kMarkPool; ++i) {
        auto *mark = new QCPItemText(this);
        mark->setColor(lineColor.lighter(130));
        mark->setFont(QFont(QStringLiteral("Tahoma"), 7));
        mark->setPositionAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        // Clipping keeps a label near the top or side of the plot from spilling outside the axis
        // rect.
        mark->setClipToAxisRect(true);
        mark->setVisible(false);
        m_marks.push_back(mark);
    }
}

void TrafficChart::clearSeries()
{
    m_series->data()->clear();
    m_marked.clear();
    // Resetting the counter makes the next point index 0, so it is marked again.
    m_points = 0;
    // The left axis stays 0 to 0 until the next refresh sets it.
    yAxis->setRange(0, 0);
    for (QCPItemText *mark : m_marks)
        mark->setVisible(false);
}

void TrafficChart::setBottomRange(double minimum, double maximum)
{
    xAxis->setRange(minimum, maximum);
}

void TrafficChart::addPoint(double x, double y)
{
    m_series->addData(x, y);
    // Marking goes by point index, not by x: the 1st, 11th, 21st points are kept. m_marked stays
    // sorted only while x grows, which placeMarks' binary search needs.
    if (m_points % 10 == 0)
        m_marked.emplace_back(x, y);
    ++m_points;
}

void TrafficChart::placeMarks()
{
    const QCPRange range = xAxis->range();
    // Binary search finds the first mark with x at or after the left edge, so marks scrolled off
    // the left are skipped without a scan.
    auto it = std::lower_bound(m_marked.begin(), m_marked.end(), range.lower,
                               [](const std::pair<double, double> &p, double x) { return p.first < x; });
    const QLocale locale;
    for (QCPItemText *mark : m_marks) {
        // Past the right edge or the list end, every remaining label is hidden; if more marks are
        // in view than labels, the extra ones get none.
        if (it == m_marked.end() || it->first > range.upper) {
            mark->setVisible(false);
            continue;
        }
        mark->position->setCoords(it->first, it->second);
        // The value is truncated toward zero and formatted with the default locale's digit
        // grouping, e.g. 12345.7 becomes 12,345 in an English locale.
        mark->setText(locale.toString(static_cast<qlonglong>(it->second)));
        mark->setVisible(true);
        ++it;
    }
}

void TrafficChart::refresh()
{
    bool found = false;
    // Only the keys inside the visible bottom range are searched; found stays false when no point
    // lies in view.
    const QCPRange values = m_series->getValueRange(found, QCP::sdBoth, xAxis->range());
    const double top = found ? values.upper : 0;
    // Ten percent headroom: a peak of 500 gives 0 to 550; with nothing in view or a peak of 0 or
    // below, the axis is 0 to 1.
    yAxis->setRange(0, top > 0 ? top * 1.1 : 1);
    placeMarks();
    // A queued replot merges several refresh calls into one redraw on the next event-loop pass.
    replot(QCustomPlot::rpQueuedReplot);
}

} // namespace umb
