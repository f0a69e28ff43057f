/*
 * Paints the organizer's button and status pictures with QPainter. browserFace starts from the
 * skin's plain face for the given state and draws the glyph in the state's colour, scaled to the
 * smaller side of the button. lockPicture and gripPicture each paint on a pixmap of their own.
 */
#include "browserglyphs.h"

#include "skinpalette.h"

#include <QPainter>
#include <QPainterPath>

namespace umb {

QPixmap browserFace(BrowserGlyph glyph, QSize size, skin::ButtonState state)
{
    // Glyph None gives the bare face, so only this function's drawing appears on it.
    QPixmap face = skin::buttonFace(skin::Glyph::None, size, state);
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = state == skin::ButtonState::Hot        ? skin::OliveGlow
                     : state == skin::ButtonState::Disabled ? skin::OliveAsh
                                                            : skin::Olive;
    // Glyph coordinates are in units of s. For a 34 x 34 button s is 1.6, so a point at x = 5 lies
    // 8 px right of the centre.
    const qreal s = std::min(size.width(), size.height()) / 34.0 * 1.6;
    // In the Down state the centre moves 1 px lower, so the glyph appears pressed.
    const QPointF m(size.width() / 2.0, size.height() / 2.0 + (state == skin::ButtonState::Down ? 1 : 0));
    auto at = [&](qreal x, qreal y) { return m + QPointF(x * s, y * s); };
    // The pen never gets thinner than 1.5 px, even on small faces.
    p.setPen(QPen(c, std::max(1.5, 1.6 * s), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(c);
    switch (glyph) {
    case BrowserGlyph::Back:
        p.drawPolygon(QPolygonF{at(-5, 0), at(2, -5), at(2, 5)});
        break;
    case BrowserGlyph::Forward:
        p.drawPolygon(QPolygonF{at(5, 0), at(-2, -5), at(-2, 5)});
        break;
    case BrowserGlyph::Go:
        p.drawLine(at(-5, 0), at(3, 0));
        p.drawPolygon(QPolygonF{at(5, 0), at(1, -3), at(1, 3)});
        break;
    case BrowserGlyph::Refresh:
        p.setBrush(Qt::NoBrush);
        // Qt measures angles in sixteenths of a degree: the arc starts at the top and sweeps 270
        // degrees counter-clockwise, leaving one quarter open for the arrowhead.
        p.drawArc(QRectF(m.x() - 5 * s, m.y() - 5 * s, 10 * s, 10 * s), 90 * 16, 270 * 16);
        p.setBrush(c);
        // The arrowhead is centred on y = -5, the circle's top, where the arc begins.
        p.drawPolygon(QPolygonF{at(0, -8), at(4, -5), at(0, -2)});
        break;
    case BrowserGlyph::Stop:
        p.drawRect(QRectF(at(-4, -4), at(4, 4)));
        break;
    case BrowserGlyph::Editor: {
        // A pencil over a button row.
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(at(-6, 2), at(6, 6)));
        p.setBrush(c);
        p.drawPolygon(QPolygonF{at(-3, 0), at(4, -7), at(6, -5), at(-1, 2), at(-4, 3)});
        break;
    }
    case BrowserGlyph::SidePanel:
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(at(-6, -5), at(6, 5)));
        p.setBrush(c);
        // A filled right part inside the outlined frame marks the side panel.
        p.drawRect(QRectF(at(1, -5), at(6, 5)));
        break;
    }
    return face;
}

// Every measure derives from the height; the width only fixes the centre line.
QPixmap lockPicture(bool locked, QSize size)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal h = size.height();
    const qreal cx = size.width() / 2.0;
    const QColor body = locked ? skin::Olive : skin::OliveMid;
    // The body spans 45 % to 90 % of the height and is 0.64 h wide.
    const QRectF box(cx - h * 0.32, h * 0.45, h * 0.64, h * 0.45);
    p.setPen(QPen(body, std::max(1.5, h / 12)));
    p.setBrush(Qt::NoBrush);
    QPainterPath shackle;
    const qreal r = h * 0.2;
    const qreal left = cx - r;
    const qreal right = cx + r;
    shackle.moveTo(left, box.top());
    shackle.lineTo(left, h * 0.3);
    // A half circle over the top, from the left leg to the right one, centred at 0.3 h.
    shackle.arcTo(QRectF(left, h * 0.1, 2 * r, 2 * r), 180, -180);
    // When unlocked the right leg stops at the arc, and the whole shackle is moved right and up so
    // it appears lifted.
    shackle.lineTo(right, locked ? box.top() : h * 0.3);
    p.drawPath(locked ? shackle : shackle.translated(r * 1.2, -h * 0.06));
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawRoundedRect(box, 2, 2);
    p.setBrush(skin::Black);
    // Keyhole dot in the middle of the body.
    p.drawEllipse(QPointF(cx, box.center().y()), h * 0.06, h * 0.06);
    return pm;
}

// Dots form a stepped triangle in the lower right: row 0 has one dot at column 3 and row 3 has
// four, each dot 2 px wide on a 3 px pitch.
QPixmap gripPicture(QSize size)
{
    QPixmap pm(size);
    pm.fill(skin::Black);
    QPainter p(&pm);
    p.setPen(Qt::NoPen);
    p.setBrush(skin::OliveMid);
    const int x0 = size.width() - 16;
    const int y0 = size.height() - 22;
    for (int row = 0; row < 4; ++row) {
        for (int col = 3 - row; col < 4; ++col)
            p.drawRect(x0 + col * 3, y0 + row * 3, 2, 2);
    }
    return pm;
}

} // namespace umb
