/*
 * A fixed-size caption label that rebuilds its style sheet from its fill state and border colour
 * after every change, and turns left-button presses and releases into signals.
 */
#include "presslabel.h"

#include <QMouseEvent>

namespace umb {

PressLabel::PressLabel(const char *name, const QString &caption, QWidget *parent)
    : QLabel(caption, parent)
{
    setObjectName(QString::fromLatin1(name));
    setFixedSize(120, 16);
    setAlignment(Qt::AlignCenter);
    restyle();
}

void PressLabel::setTransparent(bool transparent)
{
    m_transparent = transparent;
    restyle();
}

void PressLabel::setBorderColor(const QColor &color)
{
    m_border = color;
    restyle();
}

void PressLabel::pressed()
{
    m_border = QColor(177, 174, 160);
    m_transparent = false;
    restyle();
}

void PressLabel::released()
{
    m_border = QColor(192, 192, 192);
    m_transparent = true;
    restyle();
}

void PressLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT mousePressed();
    QLabel::mousePressEvent(event);
}

void PressLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        Q_EMIT mouseReleased();
        // mouseReleased always fires so the press colours reset, but clicked fires only when the
        // release lands inside the label; dragging off cancels the click.
        if (rect().contains(event->position().toPoint()))
            Q_EMIT clicked();
    }
    QLabel::mouseReleaseEvent(event);
}

void PressLabel::restyle()
{
    // The selector names this label alone, so the rule does not cascade. The constructor sets the
    // name before the first restyle.
    setStyleSheet(QStringLiteral("QLabel#%1 { color: black; background: %2; border: 1px solid %3; }")
                      .arg(objectName(), m_transparent ? QStringLiteral("transparent") : QStringLiteral("silver"),
                           m_border.name()));
}

} // namespace umb
