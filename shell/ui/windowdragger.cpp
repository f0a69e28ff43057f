/*
 * Tracks a left-button drag as the offset from the window's top-left corner to the cursor, and
 * moves the window by that offset on each move. The move can be shifted into the work area of the
 * window's screen. press() starts the drag, move() follows it and drops it once the button is up,
 * and release() ends it.
 */
#include "windowdragger.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace umb {

WindowDragger::WindowDragger(QWidget *window, bool clampToWorkArea)
    : m_window(window)
    , m_clamp(clampToWorkArea)
{
}

void WindowDragger::addHandle(QWidget *handle)
{
    m_handles.emplace_back(handle);
}

bool WindowDragger::isHandle(const QWidget *widget) const
{
    return widget && std::find(m_handles.begin(), m_handles.end(), widget) != m_handles.end();
}

bool WindowDragger::press(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    m_dragging = true;
    // For example, a window at (100,50) pressed at (130,60) gives an offset of (30,10); a move to
    // (230,160) then places the window at (200,150).
    m_offset = event->globalPosition().toPoint() - m_window->pos();
    return true;
}

bool WindowDragger::move(QMouseEvent *event)
{
    if (!m_dragging)
        return false;
    if (!(event->buttons() & Qt::LeftButton)) {
        m_dragging = false;
        return false;
    }
    QRect proposed(event->globalPosition().toPoint() - m_offset, m_window->size());
    if (m_clamp)
        proposed = clampToWorkArea(proposed, workAreaOf(m_window));
    m_window->move(proposed.topLeft());
    return true;
}

QRect WindowDragger::clampToWorkArea(QRect r, const QRect &area)
{
    if (r.left() < area.left())
        r.translate(area.left() - r.left(), 0);
    if (r.top() < area.top())
        r.translate(0, area.top() - r.top());
    const int areaRight = area.x() + area.width();
    const int areaBottom = area.y() + area.height();
    // The right and bottom shifts run last, so a rectangle larger than the area ends flush right
    // or bottom with its left or top edge outside.
    if (r.x() + r.width() > areaRight)
        r.translate(areaRight - (r.x() + r.width()), 0);
    if (r.y() + r.height() > areaBottom)
        r.translate(0, areaBottom - (r.y() + r.height()));
    return r;
}

QRect workAreaOf(const QWidget *widget)
{
    const QScreen *s = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    // With no screen at all, the widget's own size at the origin serves as the area.
    return s ? s->availableGeometry() : QRect(QPoint(0, 0), widget->size());
}

} // namespace umb
