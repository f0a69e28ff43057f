#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QMouseEvent;
class QWidget;

namespace umb {

class ResizeBand;

// Resizes a window from grips dragged with any mouse button, at least 800 x
// 500 and inside the screen. While dragging only a band shows the new size;
// the window takes it on release.
class WindowResizer {
public:
    explicit WindowResizer(QWidget *window);
    ~WindowResizer();

    // A grip resizing in the given directions.
    void addHandle(QWidget *handle, Qt::Orientations directions);
    bool isHandle(const QWidget *widget) const;
    bool isActive() const { return m_active; }

    // press() answers the window's right and bottom edge (exclusive) the drag
    // starts from; release() the geometry to take, none without a drag.
    QPoint press(QWidget *handle, QMouseEvent *event);
    void move(QMouseEvent *event);
    std::optional<QRect> release();

    const ResizeBand *band() const { return m_band.get(); }

    // One mouse step of a resize drag. rect uses exclusive right/bottom
    // (x + width); a step that would make the window 800 wide or narrower or
    // put the right edge at or past screen.width() is dropped, likewise for
    // the height with 500, where the bottom may reach the screen height.
    struct DragRect {
        int left = 0, top = 0, right = 0, bottom = 0;
        friend bool operator==(const DragRect &, const DragRect &) = default;
    };
    static DragRect step(DragRect rect, QPoint delta, QSize screen, Qt::Orientations directions);

    static constexpr int kMinWidth = 800;
    static constexpr int kMinHeight = 500;

private:
    QSize screenSize() const;

    QWidget *m_window;
    std::vector<std::pair<QPointer<QWidget>, Qt::Orientations>> m_handles;
    std::unique_ptr<ResizeBand> m_band;
    bool m_active = false;
    QPoint m_last;
    DragRect m_rect;
    Qt::Orientations m_directions;
};

} // namespace umb
