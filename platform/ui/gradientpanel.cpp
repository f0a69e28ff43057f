/*
 * Fills the whole widget with a linear gradient from m_start to m_end, or draws nothing while
 * transparent. Each setter only stores its value and schedules a repaint, so setters can be called
 * in any order, before or after the panel is shown.
 */
#include "gradientpanel.h"

#include "skinpalette.h"

#include <QLinearGradient>
#include <QPainter>

namespace umb {

GradientPanel::GradientPanel(QWidget *parent)
    : QWidget(parent)
    , m_start(skin::Olive)
    , m_end(skin::Black)
{
}

void GradientPanel::setColors(const QColor &start, const QColor &end)
{
    m_start = start;
    m_end = end;
    update();
}

void GradientPanel::setOrientation(Qt::Orientation orientation)
{
    m_orientation = orientation;
    update();
}

void GradientPanel::setTransparent(bool transparent)
{
    if (m_transparent == transparent)
        return;
    m_transparent = transparent;
    update();
}

void GradientPanel::paintEvent(QPaintEvent *)
{
    if (m_transparent)
        return;
    QPainter p(this);
    // The gradient runs across the full width or the full height. For a 10×12 vertical lamp it
    // goes from (0,0) to (0,12), with the start colour at the top edge and the end colour at the
    // bottom.
    const QPointF end = m_orientation == Qt::Horizontal ? QPointF(width(), 0) : QPointF(0, height());
    QLinearGradient g(QPointF(0, 0), end);
    g.setColorAt(0, m_start);
    g.setColorAt(1, m_end);
    p.fillRect(rect(), g);
}

} // namespace umb
