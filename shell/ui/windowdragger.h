#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>

#include <vector>

class QMouseEvent;
class QWidget;

namespace umb {

// Moves a borderless window while the left button is dragged on the window
// itself or on one of its registered handles; optionally keeps it inside the
// screen's work area.
class WindowDragger {
public:
    WindowDragger(QWidget *window, bool clampToWorkArea);

    void addHandle(QWidget *handle);
    bool isHandle(const QWidget *widget) const;
    bool isDragging() const { return m_dragging; }

    // Each returns whether it took the event.
    bool press(QMouseEvent *event);
    bool move(QMouseEvent *event);
    void release() { m_dragging = false; }

    // The moving clamp: the proposed window rectangle shifted into area,
    // left, top, right, bottom in that order.
    static QRect clampToWorkArea(QRect proposed, const QRect &area);

private:
    QWidget *m_window;
    bool m_clamp;
    std::vector<QPointer<QWidget>> m_handles;
    bool m_dragging = false;
    QPoint m_offset;
};

// The available geometry of the screen the widget is on.
QRect workAreaOf(const QWidget *widget);

} // namespace umb
