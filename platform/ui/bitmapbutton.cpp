/*
 * Paints one of four stored pictures chosen by state: disabled wins over pressed, pressed over
 * hot, hot over up. The pictures come from outside through setPictures or are drawn from a glyph
 * by setGlyph at the current size. Enter and leave events set the hot flag and repaint before
 * emitting entered() and left().
 */
#include "bitmapbutton.h"

#include <QEnterEvent>
#include <QPainter>

namespace umb {

BitmapButton::BitmapButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void BitmapButton::setPictures(const QPixmap &up, const QPixmap &hot, const QPixmap &down, const QPixmap &disabled)
{
    m_up = up;
    m_hotPicture = hot;
    m_down = down;
    // A null disabled picture falls back to the up picture dimmed, so a disabled button still
    // looks different from an enabled one.
    m_disabled = disabled.isNull() ? skin::dimmed(up) : disabled;
    update();
}

void BitmapButton::setGlyph(skin::Glyph glyph)
{
    m_glyph = glyph;
    // Faces are drawn at the size of this moment; resizeEvent calls back here when the size later
    // differs from the up face.
    const QSize s = size();
    m_up = skin::buttonFace(glyph, s, skin::ButtonState::Up);
    m_hotPicture = skin::buttonFace(glyph, s, skin::ButtonState::Hot);
    m_down = skin::buttonFace(glyph, s, skin::ButtonState::Down);
    m_disabled = skin::buttonFace(glyph, s, skin::ButtonState::Disabled);
    update();
}

const QPixmap &BitmapButton::currentPicture() const
{
    // Disabled is checked first, so hovering or pressing a disabled button changes nothing on
    // screen.
    if (!isEnabled())
        return m_disabled;
    if (isDown())
        return m_down;
    return m_hot ? m_hotPicture : m_up;
}

QSize BitmapButton::sizeHint() const
{
    // Before any picture is set the hint is 24×22; afterwards it is the up picture's size.
    return m_up.isNull() ? QSize(24, 22) : m_up.size();
}

void BitmapButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The picture is stretched over rect(), so outside pictures of another size are scaled; a null
    // picture leaves the button unpainted.
    const QPixmap &pm = currentPicture();
    if (!pm.isNull())
        p.drawPixmap(rect(), pm);
}

void BitmapButton::enterEvent(QEnterEvent *event)
{
    // Set even while disabled, so a button enabled again under the mouse shows the hot face at
    // once.
    m_hot = true;
    update();
    QAbstractButton::enterEvent(event);
    Q_EMIT entered();
}

void BitmapButton::leaveEvent(QEvent *event)
{
    m_hot = false;
    update();
    QAbstractButton::leaveEvent(event);
    Q_EMIT left();
}

void BitmapButton::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    // The face follows the enabled state at once.
    if (event->type() == QEvent::EnabledChange)
        update();
}

void BitmapButton::resizeEvent(QResizeEvent *event)
{
    // A redraw happens only for a glyph button whose up face no longer matches the new size.
    QAbstractButton::resizeEvent(event);
    // Drawn faces follow the size; pictures set from outside are scaled.
    if (m_glyph != skin::Glyph::None && !m_up.isNull() && m_up.size() != size())
        setGlyph(m_glyph);
}

} // namespace umb
