/*
 * Draws a value label above every m_every-th point of a graph series on the plot's main layer,
 * clipped to the axis rect. Only the stretch of data inside the key axis's visible range is
 * walked, so the drawing cost follows the view and not the length of the series.
 */
#include "timemarks.h"

#include "skinpalette.h"

#include <cmath>

namespace umb {

TimeMarks::TimeMarks(QCPGraph *graph, int every)
    : QCPLayerable(graph->parentPlot(), QStringLiteral("main"))
    , m_graph(graph)
    , m_every(every)
{
}

QString TimeMarks::markText(double value)
{
    // Rounds to one decimal and drops the decimal when the result is whole: 12.34 gives "12.3",
    // and 4.98 rounds to 5.0 and gives "5".
    const double r = std::round(value * 10.0) / 10.0;
    return QString::number(r, 'f', r == std::floor(r) ? 0 : 1);
}

void TimeMarks::applyDefaultAntialiasingHint(QCPPainter *painter) const
{
    applyAntialiasingHint(painter, true, QCP::aeOther);
}

QRect TimeMarks::clipRect() const
{
    return m_graph->keyAxis()->axisRect()->rect();
}

void TimeMarks::draw(QCPPainter *painter)
{
    const auto data = m_graph->data();
    if (data->isEmpty())
        return;
    const QCPRange keys = m_graph->keyAxis()->range();
    const auto begin = data->findBegin(keys.lower, false);
    const auto end = data->findEnd(keys.upper, false);
    QFont font = painter->font();
    font.setPointSize(7);
    painter->setFont(font);
    painter->setPen(skin::OliveMid);
    const QFontMetrics fm(font);
    for (auto it = begin; it != end; ++it) {
        // The index counts from the start of the series, not from the visible begin, so with every
        // = 5 the marks stay on points 0, 5, 10, … while the view scrolls.
        const auto index = it - data->constBegin();
        if (index % m_every != 0)
            continue;
        const QPointF at = m_graph->coordsToPixels(it->key, it->value);
        const QString text = markText(it->value);
        // The box is centred on the point with 2 px of margin on each side, is one text line tall
        // and ends 4 px above the point.
        const QRectF box(at.x() - fm.horizontalAdvance(text) / 2.0 - 2, at.y() - fm.height() - 4,
                         fm.horizontalAdvance(text) + 4, fm.height());
        painter->fillRect(box, QColor(0, 0, 0, 200));
        painter->drawText(box, Qt::AlignCenter, text);
    }
}

} // namespace umb
