/*
 * Draws each edit glyph as strokes on a 16 by 16 grid and bakes it into square pixmaps, one per
 * icon mode. picture() fills the ground, scales the painter by size / 16 and hands it to
 * drawGlyph, so at size 24 every coordinate is drawn 1.5 times larger. editGlyphIcon combines four
 * such pixmaps that differ only in ink and ground colours.
 */
#include "editglyphs.h"

#include "skinpalette.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace umb {

namespace {

void drawGlyph(QPainter &p, EditGlyph glyph, const QColor &ink)
{
    // Drawn on a 16 x 16 grid, scaled by the caller.
    QPen pen(ink, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
    case EditGlyph::Save:
        p.drawRect(QRectF(2.5, 2.5, 11, 11));
        p.drawRect(QRectF(5, 2.5, 6, 4));
        // fillRect ignores the pen and takes the ink directly, giving a solid block.
        p.fillRect(QRectF(5, 9, 6, 4.5), ink);
        break;
    case EditGlyph::Report:
        p.drawPolygon(QPolygonF({{3.5, 1.5}, {10, 1.5}, {12.5, 4}, {12.5, 14.5}, {3.5, 14.5}}));
        for (qreal y : {6.0, 8.5, 11.0})
            p.drawLine(QPointF(5.5, y), QPointF(10.5, y));
        break;
    case EditGlyph::Undo: {
        QPainterPath path(QPointF(4, 6));
        path.cubicTo(QPointF(8, 2.5), QPointF(14, 4), QPointF(13, 10));
        path.cubicTo(QPointF(12.5, 13), QPointF(9, 13.5), QPointF(7, 13));
        p.drawPath(path);
        p.drawPolyline(QPolygonF({{3.5, 2.5}, {3.5, 6.5}, {7.5, 6.5}}));
        break;
    }
    case EditGlyph::Cut:
        p.drawEllipse(QRectF(2, 10, 4, 4));
        p.drawEllipse(QRectF(10, 10, 4, 4));
        p.drawLine(QPointF(5.5, 10.5), QPointF(11, 2));
        p.drawLine(QPointF(10.5, 10.5), QPointF(5, 2));
        break;
    case EditGlyph::Copy:
        p.drawRect(QRectF(2.5, 2.5, 7, 9));
        p.drawRect(QRectF(6.5, 5.5, 7, 9));
        break;
    case EditGlyph::Paste:
        p.drawRect(QRectF(3, 3, 10, 11.5));
        p.fillRect(QRectF(5.5, 1.5, 5, 3), ink);
        p.drawLine(QPointF(5.5, 8), QPointF(10.5, 8));
        p.drawLine(QPointF(5.5, 11), QPointF(10.5, 11));
        break;
    case EditGlyph::Delete:
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
        break;
    case EditGlyph::SelectAll:
        // QPainter holds its own copy of the pen, so the dotted style takes effect only once it is
        // set again.
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        p.drawRect(QRectF(2.5, 2.5, 11, 11));
        break;
    case EditGlyph::Bold:
    case EditGlyph::Italic:
    case EditGlyph::Underline: {
        QFont f(QStringLiteral("Sans"));
        // Sized in pixels of the 16-unit grid, so the painter's scale enlarges the letter along
        // with the strokes.
        f.setPixelSize(13);
        f.setBold(glyph == EditGlyph::Bold);
        f.setItalic(glyph == EditGlyph::Italic);
        f.setUnderline(glyph == EditGlyph::Underline);
        p.setFont(f);
        p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter,
                   glyph == EditGlyph::Bold ? QStringLiteral("B")
                   : glyph == EditGlyph::Italic ? QStringLiteral("I") : QStringLiteral("U"));
        break;
    }
    case EditGlyph::AlignLeft:
    case EditGlyph::AlignCenter:
    case EditGlyph::AlignRight: {
        // Long and short bars alternate. x sets each bar against the left edge at 2.5, the right
        // edge at 13.5, or centred on 8, so a centred 7-wide bar spans 4.5 to 11.5.
        const qreal widths[] = {11, 7, 11, 7};
        for (int i = 0; i < 4; ++i) {
            const qreal w = widths[i];
            const qreal x = glyph == EditGlyph::AlignLeft ? 2.5
                            : glyph == EditGlyph::AlignRight ? 13.5 - w : 8 - w / 2;
            // Four bars, 3 units apart, at y 3.5, 6.5, 9.5 and 12.5.
            const qreal y = 3.5 + i * 3;
            p.drawLine(QPointF(x, y), QPointF(x + w, y));
        }
        break;
    }
    }
}

QPixmap picture(EditGlyph glyph, int size, const QColor &ink, const QColor &ground)
{
    QPixmap pm(size, size);
    pm.fill(ground);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // At size 32 each grid unit becomes 2 pixels; antialiasing softens the fractional coordinates.
    p.scale(size / 16.0, size / 16.0);
    drawGlyph(p, glyph, ink);
    return pm;
}

} // namespace

QIcon editGlyphIcon(EditGlyph glyph, int size)
{
    QIcon icon;
    // Up: olive on black; hot: lighter olive; down: black on olive.
    icon.addPixmap(picture(glyph, size, skin::OliveMid, Qt::black), QIcon::Normal);
    icon.addPixmap(picture(glyph, size, skin::OliveBright, Qt::black), QIcon::Active);
    // Selected swaps ink and ground, giving the pressed look.
    icon.addPixmap(picture(glyph, size, Qt::black, skin::OliveMid), QIcon::Selected);
    icon.addPixmap(picture(glyph, size, skin::OliveAsh, Qt::black), QIcon::Disabled);
    return icon;
}

} // namespace umb
