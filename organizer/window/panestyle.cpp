#include "panestyle.h"

#include <QFont>
#include <QPalette>
#include <QWidget>

namespace umb {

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
}

} // namespace umb
