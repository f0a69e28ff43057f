/*
 * A frameless, always-on-top tool window that takes no input or focus and shows only its rim: the
 * mask cuts out all but a kRim-wide border, and paintEvent fills it olive with a glow line around
 * the outer edge.
 */
#include "resizeband.h"

#include "skinpalette.h"

#include <QPainter>

namespace umb {

ResizeBand::ResizeBand()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                           | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ResizeBand::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QRect whole = rect();
    // Rebuilt on every resize because the hole follows the size; a 100 by 60 band keeps a 2 px
    // frame around a 96 by 56 hole.
    setMask(QRegion(whole) - QRegion(whole.adjusted(kRim, kRim, -kRim, -kRim)));
}

void ResizeBand::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), skin::Olive);
    p.setPen(skin::OliveGlow);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace umb
