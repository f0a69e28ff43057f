/*
 * Styles the light panes inside the dark frame. applyPaneStyle sets a pane's font, palette and a
 * style sheet that cascades to its line edits and scroll areas, then hands each LampSwitch already
 * under the pane to applyPaneSwitchStyle. That function styles each switch only once, puts a dark
 * socket behind its lamp and keeps the caption in step with the switch state. paneStrip builds the
 * fixed-height coloured strips that panes are made of.
 */
#include "panestyle.h"

#include "gradientpanel.h"
#include "lampswitch.h"
#include "skinpalette.h"

#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace umb {

namespace {

void restyleSwitchCaption(LampSwitch *s)
{
    // While off, the caption is silver and its border matches its fill; while on, the pane shows
    // through and only the silver border stays.
    s->label()->setStyleSheet(QStringLiteral("QLabel { color: #000000; background: %1; border: 1px solid #c0c0c0; }")
                                  .arg(s->isOn() ? QStringLiteral("transparent") : QStringLiteral("#c0c0c0")));
}

} // namespace

void applyPaneStyle(QWidget *pane)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    pane->setFont(font);
    QPalette pal = pane->palette();
    pal.setColor(QPalette::Window, QColor(244, 244, 244));
    pal.setColor(QPalette::WindowText, Qt::black);
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::AlternateBase, QColor(244, 244, 244));
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::PlaceholderText, QColor(128, 128, 128));
    pal.setColor(QPalette::Button, QColor(202, 202, 202));
    pal.setColor(QPalette::ButtonText, Qt::black);
    pal.setColor(QPalette::Highlight, QColor(98, 98, 49));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    pal.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    pal.setColor(QPalette::ToolTipText, Qt::black);
    pane->setPalette(pal);
    // The frame's style sheet darkens every line edit; these are form fields.
    pane->setStyleSheet(QStringLiteral(
        "QLineEdit { background: #ffffff; color: #000000; border: 1px solid #a0a0a0;"
        " selection-background-color: #626231; selection-color: #ffffff; }"
        "QLineEdit#HPE001 { border: none; }"
        "QScrollArea, QScrollArea > QWidget > QWidget { background: #ffffff; }"));
    // findChildren searches the whole tree, so nested switches are styled too. Switches added
    // later need their own call to applyPaneSwitchStyle.
    for (LampSwitch *s : pane->findChildren<LampSwitch *>())
        applyPaneSwitchStyle(s);
}

void applyPaneSwitchStyle(LampSwitch *lampSwitch)
{
    // The flag makes repeat calls harmless; without it, each call would stack another socket and
    // another toggled connection.
    if (lampSwitch->property("paneStyled").toBool())
        return;
    lampSwitch->setProperty("paneStyled", true);
    // The skin's black switch panel would be a dark island with dim olive
    // text in a light strip.
    lampSwitch->setTransparent(true);
    // The lamp's socket stays in sight while the lamp is out, like the dark
    // face of the option buttons beside their captions.
    auto *socket = new QWidget(lampSwitch);
    socket->setObjectName(lampSwitch->objectName() + QStringLiteral("Socket"));
    // The socket is the lamp's rectangle grown two pixels on each side. For example, a 10 x 10
    // lamp at (4,4) gives a 14 x 14 socket at (2,2).
    socket->setGeometry(lampSwitch->lamp()->geometry().adjusted(-2, -2, 2, 2));
    // Clicks pass through the socket to the switch, and lower() puts it beneath the lamp so the
    // lamp paints on top.
    socket->setAttribute(Qt::WA_TransparentForMouseEvents);
    socket->setAttribute(Qt::WA_StyledBackground);
    socket->setStyleSheet(QStringLiteral("background: %1; border: 1px solid %2;")
                              .arg(skin::css(skin::Black), skin::css(skin::OliveDark)));
    socket->lower();
    socket->show();
    restyleSwitchCaption(lampSwitch);
    QObject::connect(lampSwitch, &LampSwitch::toggled, lampSwitch, [lampSwitch] { restyleSwitchCaption(lampSwitch); });
}

QWidget *paneStrip(const char *name, const QColor &color, int height, QWidget *parent)
{
    auto *p = new QWidget(parent);
    p->setObjectName(QString::fromLatin1(name));
    p->setFixedHeight(height);
    // Without auto-fill the Window colour is never painted, and the strip would show its parent's
    // background.
    p->setAutoFillBackground(true);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, color);
    pal.setColor(QPalette::WindowText, Qt::black);
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    p->setPalette(pal);
    return p;
}

} // namespace umb
