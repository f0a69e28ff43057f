/*
 * Builds the two-state switch from a FramedPanel that holds a GradientPanel lamp and a QLabel
 * caption. The lamp is opaque when on and transparent when off, and the caption ends in ON or OFF.
 * Every change of caption text goes through placeCaption(), which either centres the label or
 * re-sizes it from a left edge. Releases on the panel arrive through mouseReleaseEvent, and
 * releases on the label or lamp arrive through the event filter. Both paths end in click().
 */
#include "lampswitch.h"

#include "gradientpanel.h"
#include "skinpalette.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

#include <algorithm>

namespace umb {

namespace {
constexpr int kCaptionX = 16; // right of the lamp
}

LampSwitch::LampSwitch(const QString &caption, bool on, QWidget *parent)
    : FramedPanel(parent)
    , m_lamp(new GradientPanel(this))
    , m_label(new QLabel(this))
    , m_caption(caption)
    , m_on(on)
{
    resize(72, 18);
    m_lamp->setGeometry(3, 3, 10, 12);
    m_lamp->setOrientation(Qt::Vertical);
    m_lamp->setColors(skin::OliveGlow, skin::OliveDark);
    QPalette pal = m_label->palette();
    pal.setColor(QPalette::WindowText, skin::OliveMid);
    m_label->setPalette(pal);
    m_label->setFont(QFont(QStringLiteral("Tahoma"), 8));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->installEventFilter(this);
    m_lamp->installEventFilter(this);
    setCursor(Qt::PointingHandCursor);
    m_lamp->setTransparent(!m_on);
    m_label->setText(m_caption + (m_on ? QStringLiteral(" ON") : QStringLiteral(" OFF")));
    placeCaption();
}

void LampSwitch::setNames(const QString &panel, const QString &label, const QString &lamp)
{
    setObjectName(panel);
    m_label->setObjectName(label);
    m_lamp->setObjectName(lamp);
}

void LampSwitch::setCaption(const QString &caption)
{
    m_caption = caption;
    m_label->setText(m_caption + (m_on ? QStringLiteral(" ON") : QStringLiteral(" OFF")));
    placeCaption();
}

void LampSwitch::setOn(bool on)
{
    // The state and its look are always rewritten, but toggled() goes out only on a real change,
    // so setting the current state again is silent.
    const bool changed = on != m_on;
    m_on = on;
    m_lamp->setTransparent(!on);
    m_label->setText(m_caption + (on ? QStringLiteral(" ON") : QStringLiteral(" OFF")));
    placeCaption();
    if (changed)
        emit toggled(on);
}

void LampSwitch::setLampColors(const QColor &start, const QColor &end, Qt::Orientation orientation)
{
    m_lamp->setColors(start, end);
    m_lamp->setOrientation(orientation);
}

void LampSwitch::setCaptionLeft(int x)
{
    m_captionLeft = x;
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    placeCaption();
}

void LampSwitch::placeCaption()
{
    // In centred mode the label spans from x 16 to two pixels short of the right edge, with its
    // width clamped at zero. A 72-wide panel gives a 54-pixel label.
    if (m_captionLeft < 0) {
        m_label->setGeometry(kCaptionX, 1, std::max(0, width() - kCaptionX - 2), 16);
    } else {
        m_label->move(m_captionLeft, 2);
        m_label->adjustSize();
    }
}

void LampSwitch::click()
{
    emit clicked();
    // clicked() is emitted before the auto-toggle and busy checks, so owners hear every click,
    // including one that leaves the state as it is.
    if (m_autoToggle && !(m_busy && m_busy()))
        toggle();
}

bool LampSwitch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && (watched == m_label || watched == m_lamp)) {
        click();
        // Returning true consumes the release so the child widget does not also handle it.
        return true;
    }
    return FramedPanel::eventFilter(watched, event);
}

void LampSwitch::mouseReleaseEvent(QMouseEvent *event)
{
    FramedPanel::mouseReleaseEvent(event);
    click();
}

void LampSwitch::resizeEvent(QResizeEvent *event)
{
    FramedPanel::resizeEvent(event);
    placeCaption();
}

} // namespace umb
