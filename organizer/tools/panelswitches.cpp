/*
 * Adds two switches to a strip, each a start-glyph button with a clickable label: one toggles the
 * speed button panel, the other the last visited page setting. A label's transparency holds its
 * state (transparent means on), and its caption says ON or OFF. An event filter on the panel keeps
 * the first caption in step however the panel is shown or hidden.
 */
#include "panelswitches.h"

#include "bitmapbutton.h"
#include "presslabel.h"

#include <QEvent>

#include <algorithm>
#include <QWidget>

namespace umb {

namespace {

void addSwitch(QWidget *strip, int x, const char *buttonName, BitmapButton **button, const char *labelName,
               PressLabel **label, const QString &caption)
{
    auto *b = new BitmapButton(strip);
    b->setObjectName(QString::fromLatin1(buttonName));
    // Both pairs are placed at y 4; the constructor then moves the second pair down to y 22.
    b->setGeometry(x, 4, 16, 16);
    b->setGlyph(skin::Glyph::Start);
    auto *l = new PressLabel(labelName, caption, strip);
    l->setFixedWidth(std::max(112, l->sizeHint().width() + 8));
    l->move(x + 20, 4);
    *button = b;
    *label = l;
}

} // namespace

PanelSwitches::PanelSwitches(QWidget *strip, QWidget *speedButtons, std::function<void(bool)> setLastVisited)
    : QObject(strip)
    , m_speedButtons(speedButtons)
    , m_setLastVisited(std::move(setLastVisited))
{
    // A "switchesLeft" property on the strip sets the left edge; without it the edge is 180.
    const int x = strip->property("switchesLeft").isValid() ? strip->property("switchesLeft").toInt() : 180;
    addSwitch(strip, x, "SMB001", &SMB001, "SML001", &SML001, QStringLiteral("Speed buttons ON"));
    addSwitch(strip, x, "SMB002", &SMB002, "SML002", &SML002, QStringLiteral("Last visited page ON"));
    SMB002->move(x, 22);
    SML002->move(x + 20, 22);
    connect(SMB001, &QAbstractButton::clicked, this, &PanelSwitches::SMB001Click);
    connect(SML001, &PressLabel::clicked, this, &PanelSwitches::SMB001Click);
    connect(SMB002, &QAbstractButton::clicked, this, &PanelSwitches::SMB002Click);
    connect(SML002, &PressLabel::clicked, this, &PanelSwitches::SMB002Click);
    if (m_speedButtons)
        m_speedButtons->installEventFilter(this);
    showSpeedButtonsState();
    // The last visited switch starts off until setStartPageSwitch is called.
    setStartPageSwitch(false);
}

void PanelSwitches::SMB001Click()
{
    // Toggles by the panel's own hidden flag rather than isVisible, so it works even while an
    // ancestor is not shown.
    if (m_speedButtons)
        m_speedButtons->setVisible(m_speedButtons->isHidden());
    showSpeedButtonsState();
}

void PanelSwitches::showSpeedButtonsState()
{
    const bool shown = m_speedButtons && !m_speedButtons->isHidden();
    SML001->setTransparent(shown);
    SML001->setText(shown ? QStringLiteral("Speed buttons ON") : QStringLiteral("Speed buttons OFF"));
}

bool PanelSwitches::startPageOn() const
{
    // The label's transparency is the only store of this switch's state.
    return SML002->isTransparent();
}

void PanelSwitches::setStartPageSwitch(bool on)
{
    SML002->setTransparent(on);
    SML002->setText(on ? QStringLiteral("Last visited page ON") : QStringLiteral("Last visited page OFF"));
}

void PanelSwitches::SMB002Click()
{
    // The callback gets the new state, for example true after an OFF switch is pressed.
    const bool wasOn = startPageOn();
    setStartPageSwitch(!wasOn);
    if (m_setLastVisited)
        m_setLastVisited(!wasOn);
}

bool PanelSwitches::eventFilter(QObject *watched, QEvent *event)
{
    // Shown or hidden by any command (the web mail title, the settings):
    // the caption follows.
    if (watched == m_speedButtons && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        showSpeedButtonsState();
    return QObject::eventFilter(watched, event);
}

} // namespace umb
