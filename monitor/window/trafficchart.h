#pragma once

#include <qcustomplot.h>

#include <vector>

namespace umb {

// One scrolling line chart of the traffic monitor (Graph_Download,
// Graph_Upload): a fixed bottom range that the monitor moves on, a left
// axis from 0 to the largest value in view, and a value mark on every 10th
// point. Only the points in view are looked at per redraw, so the cost of a
// sample stays flat however long the series grows.
class TrafficChart : public QCustomPlot {
    Q_OBJECT
public:
    TrafficChart(const QColor &lineColor, int transparencyPercent, QWidget *parent = nullptr);

    QCPGraph *series() const { return m_series; }
    // Series emptied, left axis 0 to 0.
    void clearSeries();
    void setBottomRange(double minimum, double maximum);
    void addPoint(double x, double y);
    // Left axis to the largest value in view, marks placed, queued redraw.
    void refresh();

    int pointCount() const { return m_series->dataCount(); }
    QCPRange bottomRange() const { return xAxis->range(); }
    QCPRange leftRange() const { return yAxis->range(); }

private:
    void placeMarks();

    QCPGraph *m_series;
    std::vector<std::pair<double, double>> m_marked; // every 10th point, in order
    std::vector<QCPItemText *> m_marks;              // reused labels for the marks in view
    int m_points = 0;
};

} // namespace umb
