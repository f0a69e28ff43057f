/*
 * Builds one switch of the selection strip: a fixed-size framed panel holding a small gradient
 * lamp and a caption. A mouse release on the panel, the caption or the lamp becomes the released()
 * signal.
 */
#include "controlswitch.h"

#include "gradientpanel.h"

#include <QEvent>
#include <QLabel>

namespace umb {

ControlSwitch::ControlSwitch(const QString &panelName, const QString &labelName, const QString &lampName,
                             const QColor &lampStart, const QColor &lampEnd, int labelX, QWidget *parent)
    : FramedPanel(parent)
{
    setObjectName(panelName);
    resize(132, 18);
    m_lamp = new GradientPanel(this);
    m_lamp->setObjectName(lampName);
    m_lamp->setGeometry(3, 3, 10, 12);
    m_lamp->setOrientation(Qt::Horizontal);
    m_lamp->setColors(lampStart, lampEnd);
    m_label = new QLabel(this);
    m_label->setObjectName(labelName);
    m_label->move(labelX, 2);
    m_label->setFont(QFont(QStringLiteral("Tahoma"), 8));
    QPalette pal = m_label->palette();
    pal.setColor(QPalette::WindowText, QColor(98, 98, 49));
    m_label->setPalette(pal);
    // The child widgets would take their own mouse releases, so the panel filters them.
    m_label->installEventFilter(this);
    m_lamp->installEventFilter(this);
    setCursor(Qt::PointingHandCursor);
}

bool ControlSwitch::isOn() const
{
    // On means the lamp is not transparent; nothing in this file changes that state.
    return !m_lamp->isTransparent();
}

bool ControlSwitch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && (watched == m_label || watched == m_lamp)) {
        emit released();
        // Returning true swallows the release once it has been reported.
        return true;
    }
    return FramedPanel::eventFilter(watched, event);
}

void ControlSwitch::mouseReleaseEvent(QMouseEvent *)
{
    emit released();
}

} // namespace umb
