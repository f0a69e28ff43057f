#pragma once

#include <QPoint>
#include <QPolygon>

#include <array>

namespace umb {

// The 16 points of a window outline, in window coordinates at 800 x 500.
using Outline = std::array<QPoint, 16>;

// The octagon-like outline of the tracer, monitor and analyser windows.
Outline standardOutline();
// The web organizer's outline.
Outline organizerOutline();

// The points of a window grown by xp to the right and yp down: the right
// points (2..9) move by xp, the bottom points (4..13) by yp. Only the first
// 16 of points make the outline; the 17th is the programs' spare.
void stretchOutline(std::array<QPoint, 17> &points, int xp, int yp);
QPolygon outlinePolygon(const std::array<QPoint, 17> &points);

} // namespace umb
