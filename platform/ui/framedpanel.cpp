/*
 * Paints the panel as a black fill with a one-pixel frame in m_frameColor, or paints nothing while
 * transparent. Both setters repaint through update(). The transparency setter skips the repaint
 * when the state is unchanged.
 */
#include "framedpanel.h"

#include "skinpalette.h"

#include <QPainter>

namespace umb {

FramedPanel::FramedPanel(QWidget *parent)
    : QWidget(parent)
    , m_frameColor(skin::OliveDark)
{
    setAttribute(Qt::WA_StyledBackground, false);
}

void FramedPanel::setTransparent(bool transparent)
{
    if (m_transparent == transparent)
        return;
    m_transparent = transparent;
    update();
}

void FramedPanel::setFrameColor(const QColor &color)
{
    m_frameColor = color;
    update();
}

void FramedPanel::paintEvent(QPaintEvent *)
{
    if (m_transparent)
        return;
    QPainter p(this);
    p.fillRect(rect(), skin::Black);
    p.setPen(m_frameColor);
    // Shrinking the rectangle by one on the right and bottom keeps the outline inside the widget,
    // because a rectangle of width w drawn with a 1-pixel pen covers w+1 pixels.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace umb
