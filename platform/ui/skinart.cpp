/*
 * Paints the skin's pictures into new pixmaps with QPainter: button faces with a state-dependent
 * gradient, a bevel line and a centred glyph; faded copies of pictures; edge strips with grooves;
 * the chevron progress strip; and the side-column texture. Each function fills its pixmap with
 * black first, so anything the drawing leaves bare stays black, such as the corners outside a
 * rounded face. Glyphs are laid out in fractions of a square box and coloured by button state.
 */
#include "skinart.h"

#include "skinpalette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace umb::skin {

namespace {

// Up breaks out to the final return, which also covers any value outside the enumeration.
QColor glyphColor(ButtonState state)
{
    switch (state) {
    case ButtonState::Hot:
        return OliveGlow;
    case ButtonState::Down:
        return Olive.darker(115);
    case ButtonState::Disabled:
        return OliveAsh;
    case ButtonState::Up:
        break;
    }
    return Olive;
}

// Draws a glyph into box (a square) with pen and brush in colour c.
void drawGlyph(QPainter &p, Glyph glyph, const QRectF &box, const QColor &c)
{
    const qreal s = box.width();
    // The pen width grows with the box but never drops below 1.5: a 15-pixel box gives about 1.67,
    // and a 9-pixel box gives 1.5.
    const qreal lw = qMax<qreal>(1.5, s / 9);
    QPen pen(c, lw, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QPointF o = box.topLeft();
    // at() maps fractions of the box to points, so (0.5, 0.5) is the centre whatever the box size.
    // Every glyph below is written in these fractions.
    auto at = [&](qreal fx, qreal fy) { return o + QPointF(fx * s, fy * s); };

    switch (glyph) {
    case Glyph::None:
        break;
    case Glyph::Minimise:
        p.drawLine(at(0.2, 0.75), at(0.8, 0.75));
        break;
    case Glyph::Close:
        p.drawLine(at(0.25, 0.25), at(0.75, 0.75));
        p.drawLine(at(0.75, 0.25), at(0.25, 0.75));
        break;
    case Glyph::Start: {
        // Hops joined by a route, ending in an arrow head.
        QPainterPath route;
        route.moveTo(at(0.08, 0.8));
        route.lineTo(at(0.35, 0.45));
        route.lineTo(at(0.6, 0.62));
        route.lineTo(at(0.9, 0.2));
        p.drawPath(route);
        // The hop dots and the arrow head are filled without an outline, so pen and brush are
        // switched only after the route has been stroked.
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        for (QPointF hop : {at(0.08, 0.8), at(0.35, 0.45), at(0.6, 0.62)})
            p.drawEllipse(hop, lw * 0.9, lw * 0.9);
        QPolygonF head{at(0.98, 0.08), at(0.72, 0.18), at(0.9, 0.36)};
        p.drawPolygon(head);
        break;
    }
    case Glyph::Info:
        p.drawEllipse(box.adjusted(s * 0.08, s * 0.08, -s * 0.08, -s * 0.08));
        p.drawLine(at(0.5, 0.45), at(0.5, 0.75));
        // Setting the brush only after the outer circle keeps the ring hollow while the dot above
        // the stem is filled.
        p.setBrush(c);
        p.drawEllipse(at(0.5, 0.28), lw * 0.7, lw * 0.7);
        break;
    case Glyph::WhoIs: {
        QPainterPath q;
        q.moveTo(at(0.3, 0.32));
        q.cubicTo(at(0.3, 0.05), at(0.72, 0.05), at(0.72, 0.32));
        q.cubicTo(at(0.72, 0.5), at(0.5, 0.5), at(0.5, 0.66));
        p.drawPath(q);
        p.setBrush(c);
        p.drawEllipse(at(0.5, 0.86), lw * 0.7, lw * 0.7);
        break;
    }
    case Glyph::Clear:
    case Glyph::Delete: {
        // An eraser block at a slant.
        p.save();
        p.translate(box.center());
        p.rotate(-35);
        const QRectF block(-s * 0.4, -s * 0.17, s * 0.8, s * 0.34);
        p.drawRoundedRect(block, lw, lw);
        p.setBrush(c);
        // The left 40 % of the rounded block is filled, and the rest stays outlined.
        p.drawRect(QRectF(block.left(), block.top(), block.width() * 0.4, block.height()));
        p.restore();
        break;
    }
    case Glyph::Network:
        p.drawEllipse(at(0.5, 0.2), s * 0.1, s * 0.1);
        p.drawEllipse(at(0.2, 0.8), s * 0.1, s * 0.1);
        p.drawEllipse(at(0.8, 0.8), s * 0.1, s * 0.1);
        p.drawLine(at(0.5, 0.3), at(0.5, 0.55));
        p.drawLine(at(0.2, 0.55), at(0.8, 0.55));
        p.drawLine(at(0.2, 0.55), at(0.2, 0.7));
        p.drawLine(at(0.8, 0.55), at(0.8, 0.7));
        break;
    case Glyph::System:
        p.drawRect(QRectF(at(0.25, 0.25), at(0.75, 0.75)));
        for (qreal f : {0.35, 0.5, 0.65}) {
            p.drawLine(at(f, 0.1), at(f, 0.25));
            p.drawLine(at(f, 0.75), at(f, 0.9));
            p.drawLine(at(0.1, f), at(0.25, f));
            p.drawLine(at(0.75, f), at(0.9, f));
        }
        break;
    case Glyph::Monitor: {
        QPainterPath wave;
        wave.moveTo(at(0.05, 0.6));
        wave.lineTo(at(0.3, 0.6));
        wave.lineTo(at(0.42, 0.2));
        wave.lineTo(at(0.58, 0.85));
        wave.lineTo(at(0.7, 0.5));
        wave.lineTo(at(0.95, 0.5));
        p.drawPath(wave);
        break;
    }
    case Glyph::Page:
    case Glyph::Report:
    case Glyph::Copy:
        // Copy adds a second sheet behind and to the upper left. Page and Report draw the same
        // single ruled sheet.
        if (glyph == Glyph::Copy)
            p.drawRect(QRectF(at(0.12, 0.08), at(0.58, 0.68)));
        p.drawRect(QRectF(at(0.3, 0.22), at(0.82, 0.92)));
        for (qreal f : {0.42, 0.57, 0.72})
            p.drawLine(at(0.4, f), at(0.72, f));
        break;
    case Glyph::Save:
        p.drawRect(QRectF(at(0.15, 0.15), at(0.85, 0.85)));
        p.drawRect(QRectF(at(0.32, 0.15), at(0.68, 0.42)));
        p.drawLine(at(0.3, 0.65), at(0.7, 0.65));
        break;
    case Glyph::Undo: {
        QPainterPath arc;
        arc.moveTo(at(0.25, 0.4));
        arc.cubicTo(at(0.5, 0.15), at(0.95, 0.3), at(0.8, 0.75));
        p.drawPath(arc);
        p.setBrush(c);
        p.drawPolygon(QPolygonF{at(0.1, 0.45), at(0.38, 0.22), at(0.4, 0.55)});
        break;
    }
    case Glyph::Cut:
        p.drawEllipse(at(0.3, 0.75), s * 0.12, s * 0.12);
        p.drawEllipse(at(0.7, 0.75), s * 0.12, s * 0.12);
        p.drawLine(at(0.37, 0.65), at(0.7, 0.1));
        p.drawLine(at(0.63, 0.65), at(0.3, 0.1));
        break;
    case Glyph::Paste:
        p.drawRect(QRectF(at(0.2, 0.18), at(0.8, 0.92)));
        p.setBrush(c);
        p.drawRect(QRectF(at(0.38, 0.08), at(0.62, 0.24)));
        break;
    case Glyph::Plus:
        p.drawLine(at(0.5, 0.2), at(0.5, 0.8));
        // Plus draws its vertical stroke here, then falls through to share Minus's horizontal
        // stroke.
        [[fallthrough]];
    case Glyph::Minus:
        p.drawLine(at(0.2, 0.5), at(0.8, 0.5));
        break;
    case Glyph::Stop:
        p.setBrush(c);
        p.drawRect(QRectF(at(0.25, 0.25), at(0.75, 0.75)));
        break;
    }
}

} // namespace

QPixmap buttonFace(Glyph glyph, QSize size, ButtonState state)
{
    QPixmap pm(size);
    pm.fill(Black);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel antialiased outline on pixel centres, so it is crisp
    // and lies fully inside the pixmap.
    const QRectF r = QRectF(pm.rect()).adjusted(0.5, 0.5, -0.5, -0.5);

    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    switch (state) {
    case ButtonState::Up:
        fill.setColorAt(0, OliveDeep);
        fill.setColorAt(0.5, OliveNight);
        fill.setColorAt(1, Black);
        break;
    case ButtonState::Hot:
        fill.setColorAt(0, OliveDark);
        fill.setColorAt(0.5, OliveDeep);
        fill.setColorAt(1, OliveNight);
        break;
    case ButtonState::Down:
        fill.setColorAt(0, Black);
        fill.setColorAt(1, OliveDeep);
        break;
    case ButtonState::Disabled:
        // Flat and dark: no bevel light, nothing that invites a click.
        fill.setColorAt(0, OliveNight);
        fill.setColorAt(1, Black);
        break;
    }
    // The corner radius is a quarter of the shorter side, capped at 5. A 16×16 face gets 4, and a
    // 40×24 face gets 5 instead of 6.
    const qreal radius = qMin<qreal>(5, qMin(size.width(), size.height()) / 4.0);
    p.setPen(QPen(state == ButtonState::Hot ? Olive : OliveDark, 1));
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
    // A thin highlight along the top edge gives the face its bevel; pressed
    // faces get it along the bottom instead.
    p.setPen(QPen(state == ButtonState::Down       ? OliveDark
                  : state == ButtonState::Disabled ? OliveNight
                                                   : OliveMid,
                  1));
    // The bevel line stops one radius short of each side so it does not cross the rounded corners.
    const qreal inset = radius;
    if (state == ButtonState::Down)
        p.drawLine(QPointF(r.left() + inset, r.bottom() - 1), QPointF(r.right() - inset, r.bottom() - 1));
    else
        p.drawLine(QPointF(r.left() + inset, r.top() + 1), QPointF(r.right() - inset, r.top() + 1));

    // The glyph box is 60 % of the shorter side, centred on the face. A 24×24 face gets a
    // 14.4-pixel box. A pressed face moves the box one pixel right and down so the glyph seems to
    // sink.
    const qreal side = qMin(size.width(), size.height()) * 0.6;
    QRectF box(0, 0, side, side);
    box.moveCenter(r.center());
    if (state == ButtonState::Down)
        box.translate(1, 1);
    drawGlyph(p, glyph, box, glyphColor(state));
    return pm;
}

QPixmap dimmed(const QPixmap &picture)
{
    // A null picture is handed back as it is, because there is nothing to paint from it.
    if (picture.isNull())
        return picture;
    QPixmap out(picture.size());
    out.fill(Black);
    QPainter p(&out);
    // Painting at 35 % opacity over black scales each colour towards black, so a channel of 200
    // becomes 70. Transparent parts of the picture end up black.
    p.setOpacity(0.35);
    p.drawPixmap(0, 0, picture);
    return out;
}

QPixmap edgePiece(Edge edge, QSize size)
{
    QPixmap pm(size);
    pm.fill(Black);
    QPainter p(&pm);
    const int w = size.width();
    const int h = size.height();
    // Gradient from the outer side (olive) to the inner side (black).
    QPointF outer, inner;
    switch (edge) {
    case Edge::Top:
        outer = {0, 0};
        inner = {0, qreal(h)};
        break;
    case Edge::Bottom:
        outer = {0, qreal(h)};
        inner = {0, 0};
        break;
    case Edge::Left:
    // SideColumn shades like Left, olive on the left, but the groove step below gives it only the
    // faint inner line.
    case Edge::SideColumn:
        outer = {0, 0};
        inner = {qreal(w), 0};
        break;
    case Edge::Right:
        outer = {qreal(w), 0};
        inner = {0, 0};
        break;
    }
    // The gradient vector runs from the outer point to the inner point, so colour stop 0 lies on
    // the outer side for every edge.
    QLinearGradient g(outer, inner);
    g.setColorAt(0, OliveDeep);
    g.setColorAt(0.45, OliveNight);
    g.setColorAt(1, Black);
    p.fillRect(pm.rect(), g);

    // Two grooves parallel to the edge.
    p.setPen(QPen(OliveDark, 1));
    // Top and Left get a darker groove three pixels in from their outer side, and Bottom and Right
    // get one at h-4 or w-4, three in from their last row or column. A fainter groove then goes
    // one pixel in from the inner side.
    switch (edge) {
    case Edge::Top:
        p.drawLine(0, 3, w, 3);
        p.setPen(QPen(OliveNight, 1));
        p.drawLine(0, h - 2, w, h - 2);
        break;
    case Edge::Bottom:
        p.drawLine(0, h - 4, w, h - 4);
        p.setPen(QPen(OliveNight, 1));
        p.drawLine(0, 1, w, 1);
        break;
    case Edge::Left:
        p.drawLine(3, 0, 3, h);
        p.setPen(QPen(OliveNight, 1));
        p.drawLine(w - 2, 0, w - 2, h);
        break;
    case Edge::Right:
        p.drawLine(w - 4, 0, w - 4, h);
        p.setPen(QPen(OliveNight, 1));
        p.drawLine(1, 0, 1, h);
        break;
    case Edge::SideColumn:
        p.setPen(QPen(OliveNight, 1));
        p.drawLine(w - 1, 0, w - 1, h);
        break;
    }
    return pm;
}

QPixmap progressPicture(QSize size)
{
    QPixmap pm(size);
    pm.fill(Black);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const int h = size.height();
    // Chevrons pointing in the scroll direction, every 12 pixels so that the
    // 86-pixel picture wraps with a barely visible seam.
    for (int x = -h; x < size.width() + h; x += 12) {
        QPolygonF chevron{QPointF(x, 1), QPointF(x + 5, 1), QPointF(x + 5 + h / 2.0 - 1, h / 2.0),
                          QPointF(x + 5, h - 1), QPointF(x, h - 1), QPointF(x + h / 2.0 - 1, h / 2.0)};
        // The gradient is vertical and identical for every chevron, so the chevrons differ only in
        // position.
        QLinearGradient g(0, 0, 0, h);
        g.setColorAt(0, OliveGlow);
        g.setColorAt(1, OliveDark);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPolygon(chevron);
    }
    p.setPen(QPen(OliveDark, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(pm.rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    return pm;
}

QPixmap sideBackground(QSize size)
{
    QPixmap pm(size);
    pm.fill(Black);
    QPainter p(&pm);
    QLinearGradient g(0, 0, size.width(), 0);
    g.setColorAt(0, OliveNight);
    g.setColorAt(0.5, Black);
    g.setColorAt(1, OliveNight);
    p.fillRect(pm.rect(), g);
    p.setPen(QPen(OliveShade, 1));
    // Texture lines run every 4 rows from row 2, inset 4 pixels at the left and ending at x =
    // width-5.
    for (int y = 2; y < size.height(); y += 4)
        p.drawLine(4, y, size.width() - 5, y);
    return pm;
}

} // namespace umb::skin
