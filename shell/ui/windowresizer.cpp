/*
 * Follows a resize drag in a rectangle with exclusive right and bottom edges, starting from the
 * window's geometry at press(). Each move() passes the mouse delta since the previous event
 * through step(), which only moves the right and bottom edges, and shows the result on a band.
 * release() hides the band and returns the final geometry. move() relies on press() having created
 * the band.
 */
#include "windowresizer.h"

#include "resizeband.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace umb {

WindowResizer::WindowResizer(QWidget *window)
    : m_window(window)
{
}

WindowResizer::~WindowResizer() = default;

void WindowResizer::addHandle(QWidget *handle, Qt::Orientations directions)
{
    handle->setCursor(directions == Qt::Horizontal ? Qt::SizeHorCursor
                      : directions == Qt::Vertical ? Qt::SizeVerCursor
                                                   : Qt::SizeFDiagCursor);
    m_handles.emplace_back(handle, directions);
}

bool WindowResizer::isHandle(const QWidget *widget) const
{
    return widget && std::any_of(m_handles.begin(), m_handles.end(), [widget](const auto &h) { return h.first == widget; });
}

QPoint WindowResizer::press(QWidget *handle, QMouseEvent *event)
{
    // The directions come from the grip's registration; a handle that was never added gets none,
    // so its drag changes nothing.
    m_directions = {};
    for (const auto &[w, dirs] : m_handles) {
        if (w == handle)
            m_directions = dirs;
    }
    m_active = true;
    m_last = event->globalPosition().toPoint();
    const QRect g = m_window->geometry();
    m_rect = {g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
    if (!m_band)
        m_band = std::make_unique<ResizeBand>();
    m_band->setGeometry(g);
    m_band->show();
    return {m_rect.right, m_rect.bottom};
}

void WindowResizer::move(QMouseEvent *event)
{
    if (!m_active)
        return;
    const QPoint now = event->globalPosition().toPoint();
    // Deltas are measured from the last event, not from the press, so a step dropped by the limits
    // is lost rather than carried over.
    m_rect = step(m_rect, now - m_last, screenSize(), m_directions);
    m_last = now;
    m_band->setGeometry(m_rect.left, m_rect.top, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top);
}

std::optional<QRect> WindowResizer::release()
{
    if (!m_active)
        return std::nullopt;
    m_active = false;
    m_band->hide();
    return QRect(m_rect.left, m_rect.top, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top);
}

WindowResizer::DragRect WindowResizer::step(DragRect r, QPoint delta, QSize screen, Qt::Orientations directions)
{
    const int dx = directions.testFlag(Qt::Horizontal) ? delta.x() : 0;
    const int dy = directions.testFlag(Qt::Vertical) ? delta.y() : 0;
    // For example, with right 900, left 0 and dx -150, the width of 750 is not above 800, so right
    // stays; the same step with dy 20 on a 1080-high screen moves bottom from 600 to 620.
    if (r.right + dx - r.left > kMinWidth && r.right + dx < screen.width())
        r.right += dx;
    if (r.bottom + dy - r.top > kMinHeight && r.bottom + dy <= screen.height())
        r.bottom += dy;
    return r;
}

QSize WindowResizer::screenSize() const
{
    const QScreen *s = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
    if (!s)
        return m_window->size();
    const QRect g = s->geometry();
    // The origin plus the size gives the screen's exclusive far corner in global coordinates, for
    // example 3840 for a 1920-wide screen at x 1920.
    return QSize(g.x() + g.width(), g.y() + g.height());
}

} // namespace umb
