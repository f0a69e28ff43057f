#include "editswitch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace umb {

EditSwitch::EditSwitch(const QString &panelName, const QString &labelName, const QString &indicatorName,
                       const QString &caption, QWidget *parent)
    : QFrame(parent)
    , m_label(new QLabel(caption, this))
    , m_indicator(new QWidget(this))
{
    setObjectName(panelName);
    m_label->setObjectName(labelName);
    m_indicator->setObjectName(indicatorName);
    setFixedSize(72, 18);
    setFrameShape(QFrame::Box);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QFrame#%1 { background: black; border: 1px solid rgb(60,60,30); }"
                                 "QLabel { color: rgb(98,98,49); font: 8pt 'Tahoma'; }")
                      .arg(panelName));
    m_indicator->setFixedSize(8, 8);
    m_indicator->setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 0, 4, 0);
    layout->setSpacing(4);
    layout->addWidget(m_indicator);
    layout->addWidget(m_label, 1);
    setLit(false);
}

void EditSwitch::setLit(bool lit)
{
    m_lit = lit;
    // "Transparent" lamp: only its outline shows.
    m_indicator->setStyleSheet(lit ? QStringLiteral("background: rgb(170,170,60); border: 1px solid rgb(98,98,49);")
                                   : QStringLiteral("background: transparent; border: 1px solid rgb(60,60,30);"));
    m_indicator->setProperty("transparent", !lit);
}

void EditSwitch::mouseReleaseEvent(QMouseEvent *event)
{
    QFrame::mouseReleaseEvent(event);
    emit released();
}

} // namespace umb
