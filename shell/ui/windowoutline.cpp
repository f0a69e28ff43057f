/*
 * Holds fixed outlines for 800 x 500 windows and grows them by shifting fixed index ranges of a
 * 17-point array. The polygon is built from the first 16 of those points.
 */
#include "windowoutline.h"

namespace umb {

Outline standardOutline()
{
    return {QPoint(0, 17), {17, 0},    {782, 0},   {790, 8},   {790, 355}, {799, 365}, {799, 482}, {782, 499},
            {684, 499},    {672, 487}, {123, 487}, {115, 495}, {15, 495},  {8, 487},   {8, 122},   {0, 114}};
}

Outline organizerOutline()
{
    return {QPoint(0, 17), {17, 0},    {780, 0},  {790, 10}, {790, 328}, {799, 338}, {799, 474}, {774, 499},
            {535, 499},    {506, 469}, {94, 470}, {87, 476}, {14, 476},  {8, 470},   {8, 119},   {0, 110}};
}

void stretchOutline(std::array<QPoint, 17> &points, int xp, int yp)
{
    for (size_t i = 2; i <= 9; ++i)
        points[i].rx() += xp;
    // Points 4 to 9 lie in both ranges and move diagonally: standard point 4, (790,355), grown by
    // (100,50) becomes (890,405).
    for (size_t i = 4; i <= 13; ++i)
        points[i].ry() += yp;
}

QPolygon outlinePolygon(const std::array<QPoint, 17> &points)
{
    QPolygon poly;
    for (size_t i = 0; i < 16; ++i)
        poly << points[i];
    return poly;
}

} // namespace umb
