#pragma once

#include <qcustomplot.h>

namespace umb {

// Value marks of a line series on every n-th point ("0.#"), drawn only for
// the points inside the visible key range: the series keeps every point
// since the last Clear All, so marks for all of them would grow without end.
class TimeMarks : public QCPLayerable {
    Q_OBJECT
public:
    TimeMarks(QCPGraph *graph, int every);

    static QString markText(double value);

protected:
    void applyDefaultAntialiasingHint(QCPPainter *painter) const override;
    void draw(QCPPainter *painter) override;
    QRect clipRect() const override;

private:
    QCPGraph *m_graph;
    int m_every;
};

} // namespace umb
