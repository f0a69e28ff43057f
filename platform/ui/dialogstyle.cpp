/*
 * Builds the Qt style sheets that give dialogs, message boxes, menus, scroll bars and tool tips
 * the skin's olive-on-dark look, taking each color from the palette through css().
 * dialogStyleSheet joins the per-widget rules and appends the unscoped scroll bar sheet and the
 * tool tip sheet. styleDialog sets that sheet on one widget, from which Qt style sheets reach its
 * children. scrollBarStyleSheet writes its rules once with a '$' marker so a caller can put a
 * scope before every selector.
 */
#include "dialogstyle.h"

#include "skinpalette.h"

#include <QWidget>

namespace umb::skin {

QString dialogStyleSheet()
{
    // The five colors used most often are named once; OliveMid, OliveGlow and OliveShade are
    // inserted where they are needed.
    const QString window = css(OliveNight);
    const QString text = css(Olive);
    const QString base = css(Black);
    const QString frame = css(OliveDark);
    const QString shade = css(OliveDeep);
    // Rules are joined in order, and of two equally specific rules the later wins, so the
    // QToolButton padding of 2px overrides the shared button padding of 3px 10px. Selected text
    // uses the black base color on the OliveMid highlight.
    return QStringLiteral("QDialog, QMessageBox { background: ") + window + QStringLiteral("; }")
           + QStringLiteral("QWidget { color: ") + text + QStringLiteral("; }")
           + QStringLiteral("QLabel { background: transparent; }")
           + QStringLiteral("QLineEdit, QComboBox, QListView, QTreeView, QAbstractScrollArea { background: ") + base
           + QStringLiteral("; color: ") + text + QStringLiteral("; border: 1px solid ") + frame
           + QStringLiteral("; selection-background-color: ") + css(OliveMid)
           + QStringLiteral("; selection-color: ") + base + QStringLiteral("; }")
           + QStringLiteral("QComboBox QAbstractItemView { background: ") + base + QStringLiteral("; color: ") + text
           + QStringLiteral("; }") + QStringLiteral("QHeaderView::section { background: ") + window
           + QStringLiteral("; color: ") + css(OliveMid) + QStringLiteral("; border: none; border-right: 1px solid ")
           + shade + QStringLiteral("; padding: 2px 4px; }")
           + QStringLiteral("QPushButton, QToolButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 ")
           + shade + QStringLiteral(", stop:1 ") + base + QStringLiteral("); color: ") + text
           + QStringLiteral("; border: 1px solid ") + frame
           + QStringLiteral("; border-radius: 3px; padding: 3px 10px; }")
           + QStringLiteral("QToolButton { padding: 2px; }")
           + QStringLiteral("QPushButton:hover, QToolButton:hover { color: ") + css(OliveGlow)
           + QStringLiteral("; border-color: ") + text + QStringLiteral("; }")
           + QStringLiteral("QPushButton:default { border-color: ") + css(OliveMid) + QStringLiteral("; }")
           + QStringLiteral("QPushButton:disabled, QToolButton:disabled { color: ") + frame
           + QStringLiteral("; border-color: ") + css(OliveShade) + QStringLiteral("; }")
           + QStringLiteral("QMenu { background: ") + window + QStringLiteral("; color: ") + text
           + QStringLiteral("; border: 1px solid ") + frame + QStringLiteral("; }")
           + QStringLiteral("QMenu::item { padding: 3px 24px 3px 26px; background: transparent; }")
           + QStringLiteral("QMenu::item:selected { background: ") + shade + QStringLiteral("; color: ")
           + css(OliveGlow) + QStringLiteral("; }") + QStringLiteral("QMenu::item:disabled { color: ") + frame
           + QStringLiteral("; }") + QStringLiteral("QMenu::separator { height: 1px; background: ") + frame
           + QStringLiteral("; margin: 3px 6px; }") + scrollBarStyleSheet(QString()) + toolTipStyleSheet();
}

QString scrollBarStyleSheet(const QString &scope)
{
    // arg fills the placeholders in order: %1 the bar and corner background, %2 the bar border, %3
    // the handle's edges, %4 its middle, %5 the handle under the mouse. add-line and sub-line are
    // sized zero, so the bars have no arrow buttons.
    const QString rules = QStringLiteral(
        "$ QScrollBar { background: %1; border: 1px solid %2; }"
        "$ QScrollBar:vertical { width: 11px; } $ QScrollBar:horizontal { height: 11px; }"
        "$ QScrollBar::handle { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
        " stop:0 %3, stop:0.5 %4, stop:1 %3); border-radius: 3px; }"
        "$ QScrollBar::handle:vertical { min-height: 18px; } $ QScrollBar::handle:horizontal { min-width: 18px; }"
        "$ QScrollBar::handle:hover { background: %5; }"
        "$ QScrollBar::add-line, $ QScrollBar::sub-line { width: 0px; height: 0px; }"
        "$ QScrollBar::add-page, $ QScrollBar::sub-page { background: none; }"
        "$ QAbstractScrollArea::corner { background: %1; border: none; }")
                              .arg(css(Black), css(OliveNight), css(OliveDark), css(OliveMid), css(Olive));
    // A copy is needed because replace changes the string in place and rules is const.
    QString scoped = rules;
    // Each '$' becomes scope, followed by the space already after the marker: scope "#log" turns
    // "$ QScrollBar" into "#log QScrollBar". An empty scope, as dialogStyleSheet passes, leaves a
    // double space between selectors such as ",  QScrollBar", which the second replace folds to
    // one.
    return scoped.replace(QLatin1Char('$'), scope).replace(QStringLiteral("  "), QStringLiteral(" "));
}

QString toolTipStyleSheet()
{
    // The selector has no scope, so it applies to every tool tip under a widget carrying this
    // sheet.
    return QStringLiteral("QToolTip { background: %1; color: %2; border: 1px solid %3; padding: 1px 3px; }")
        .arg(css(OliveNight), css(Olive), css(OliveDark));
}

void styleDialog(QWidget *dialog)
{
    // Replaces any sheet the dialog already had; the rules reach its child widgets because Qt
    // style sheets cascade.
    dialog->setStyleSheet(dialogStyleSheet());
}

} // namespace umb::skin
