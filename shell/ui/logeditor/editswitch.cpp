/*
 * Builds a fixed 72 by 18 switch from a lamp and a caption placed by hand inside a FramedPanel. A
 * mouse release on the panel or on either child is reported as released(). The lit state lives
 * only in the lamp's transparency, so isLit and setLit read and write it there.
 */
#include "editswitch.h"

#include "gradientpanel.h"
#include "skinpalette.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace umb {

EditSwitch::EditSwitch(const QString &panelName, const QString &labelName, const QString &indicatorName,
                       const QString &caption, QWidget *parent)
    : FramedPanel(parent)
    , m_indicator(new GradientPanel(this))
    , m_label(new QLabel(caption, this))
{
    setObjectName(panelName);
    m_label->setObjectName(labelName);
    m_indicator->setObjectName(indicatorName);
    setFixedSize(72, 18);
    // Laid out like the window's other switches.
    m_indicator->setGeometry(3, 3, 10, 12);
    m_indicator->setOrientation(Qt::Vertical);
    m_indicator->setColors(skin::OliveGlow, skin::OliveDark);
    m_label->setGeometry(16, 1, 54, 16);
    m_label->setAlignment(Qt::AlignCenter);
    QPalette pal = m_label->palette();
    pal.setColor(QPalette::WindowText, skin::OliveMid);
    m_label->setPalette(pal);
    m_label->setFont(QFont(QStringLiteral("Tahoma"), 8));
    // The children receive their own mouse events, so the panel filters them to see releases on
    // the caption and the lamp.
    m_label->installEventFilter(this);
    m_indicator->installEventFilter(this);
    setCursor(Qt::PointingHandCursor);
    setLit(false);
}

bool EditSwitch::isLit() const
{
    return !m_indicator->isTransparent();
}

void EditSwitch::setLit(bool lit)
{
    m_indicator->setTransparent(!lit);
}

bool EditSwitch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && (watched == m_label || watched == m_indicator)) {
        emit released();
        // Returning true stops the event here, so the child does not process it.
        return true;
    }
    return FramedPanel::eventFilter(watched, event);
}

void EditSwitch::mouseReleaseEvent(QMouseEvent *event)
{
    FramedPanel::mouseReleaseEvent(event);
    emit released();
}

} // namespace umb
