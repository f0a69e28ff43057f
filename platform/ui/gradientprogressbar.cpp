/*
 * Draws a percentage as a bar rising from the bottom inside a one-pixel black border. setValue()
 * clamps its input and ignores a value equal to the current one, so only real changes repaint.
 */
#include "gradientprogressbar.h"

#include "skinpalette.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace umb {

GradientProgressBar::GradientProgressBar(QWidget *parent)
    : QWidget(parent)
    , m_bar(skin::Olive)
    , m_background(skin::OliveDark)
{
}

void GradientProgressBar::setValue(int percent)
{
    percent = std::clamp(percent, 0, 100);
    if (percent == m_value)
        return;
    m_value = percent;
    update();
}

void GradientProgressBar::setColors(const QColor &bar, const QColor &background)
{
    m_bar = bar;
    m_background = background;
    update();
}

void GradientProgressBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_background);
    // The filled height is a share of the rows inside the border, truncated by integer division.
    // With height 52 and 37 %, it is 50*37/100 = 18 rows. At 0 %, or in a widget two pixels high,
    // no bar is drawn.
    const int filled = (height() - 2) * m_value / 100;
    if (filled > 0) {
        // The bar sits one pixel inside the left, right and bottom border, with its top at
        // height-1-filled. With height 52 and 18 rows it covers y 33 to 50, leaving row 51 for the
        // border.
        const QRect bar(1, height() - 1 - filled, width() - 2, filled);
        // Bright in the middle, darker at the sides: a rounded rod.
        QLinearGradient g(bar.left(), 0, bar.right() + 1, 0);
        g.setColorAt(0, m_bar.darker(160));
        g.setColorAt(0.5, m_bar.lighter(130));
        g.setColorAt(1, m_bar.darker(160));
        p.fillRect(bar, g);
    }
    p.setPen(skin::Black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace umb
