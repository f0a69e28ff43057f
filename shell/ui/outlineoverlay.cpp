#include "outlineoverlay.h"

#include "skinpalette.h"

#include <QPainter>

namespace umb {

OutlineOverlay::OutlineOverlay(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void OutlineOverlay::setOutline(const QPolygon &outline)
{
    m_outline = outline;
    update();
}

void OutlineOverlay::paintEvent(QPaintEvent *)
{
    if (m_outline.size() < 3)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The mask keeps pixels strictly inside the polygon: draw the rim one
    // pixel in, bright outside and dark inside for a bevelled edge.
    p.setPen(QPen(skin::Olive, 2));
    p.drawPolygon(m_outline);
    p.setPen(QPen(skin::OliveDark, 1));
    const QPointF c = m_outline.boundingRect().center();
    QPolygonF inner;
    for (const QPoint &pt : m_outline) {
        const QPointF d = c - QPointF(pt);
        const qreal sx = d.x() > 0 ? 3 : (d.x() < 0 ? -3 : 0);
        const qreal sy = d.y() > 0 ? 3 : (d.y() < 0 ? -3 : 0);
        inner << QPointF(pt) + QPointF(sx, sy);
    }
    p.drawPolygon(inner);
}

} // namespace umb
