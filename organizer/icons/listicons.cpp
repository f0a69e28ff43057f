/*
 * Draws the organizer's four list icons as 16 by 16 pixmaps on a transparent background with an
 * antialiased painter in the skin palette's colours, and wraps one in a QIcon. Each call to
 * listIcon draws a fresh pixmap.
 */
#include "listicons.h"

#include "skinpalette.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace umb {

namespace {

QPixmap draw(ListIcon kind)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Coordinates ending in .5 put the one-pixel lines on pixel centres, so antialiasing keeps
    // them sharp.
    p.setPen(QPen(skin::Olive, 1));
    switch (kind) {
    case ListIcon::Folder:
    case ListIcon::LinkedFolder: {
        // Outline with a tab rising to y 3 between x 6 and 14.5; the line at y 6.5 separates the
        // flap from the body.
        QPainterPath folder;
        folder.moveTo(1.5, 4.5);
        folder.lineTo(6, 4.5);
        folder.lineTo(7.5, 3);
        folder.lineTo(14.5, 3);
        folder.lineTo(14.5, 13.5);
        folder.lineTo(1.5, 13.5);
        folder.closeSubpath();
        p.setBrush(skin::OliveDark);
        p.drawPath(folder);
        p.drawLine(QPointF(1.5, 6.5), QPointF(14.5, 6.5));
        // The linked folder adds an arrow: a shaft rising to its tip at (10, 8.5) and two short
        // strokes from the tip, one left and one down.
        if (kind == ListIcon::LinkedFolder) {
            p.setPen(QPen(skin::OliveGlow, 1.5));
            p.drawLine(QPointF(5, 11.5), QPointF(10, 8.5));
            p.drawLine(QPointF(10, 8.5), QPointF(7.5, 8.5));
            p.drawLine(QPointF(10, 8.5), QPointF(10, 11));
        }
        break;
    }
    case ListIcon::Page: {
        QPainterPath page;
        // A page whose top right corner is cut between (10, 1.5) and (12.5, 4); the loop draws
        // four text lines at y 6, 8, 10 and 12.
        page.moveTo(3.5, 1.5);
        page.lineTo(10, 1.5);
        page.lineTo(12.5, 4);
        page.lineTo(12.5, 14.5);
        page.lineTo(3.5, 14.5);
        page.closeSubpath();
        p.setBrush(skin::OliveNight);
        p.drawPath(page);
        p.setPen(QPen(skin::OliveMid, 1));
        for (int y = 6; y <= 12; y += 2)
            p.drawLine(QPointF(5.5, y + 0.5), QPointF(10.5, y + 0.5));
        break;
    }
    // A clock face: two hands from the centre (8, 8), one up and one to the lower right.
    case ListIcon::Day:
        p.setBrush(skin::OliveDark);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.setPen(QPen(skin::OliveGlow, 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 8), QPointF(8, 4));
        p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
        break;
    }
    return pm;
}

} // namespace

QIcon listIcon(ListIcon kind)
{
    return QIcon(draw(kind));
}

} // namespace umb
