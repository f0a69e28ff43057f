#include "dialogstyle.h"

#include "skinpalette.h"

#include <QWidget>

namespace umb::skin {

QString dialogStyleSheet()
{
    const QString window = css(OliveNight);
    const QString text = css(Olive);
    const QString base = css(Black);
    const QString frame = css(OliveDark);
    const QString shade = css(OliveDeep);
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
           + QStringLiteral("; border-color: ") + css(OliveShade) + QStringLiteral("; }");
}

void styleDialog(QWidget *dialog)
{
    dialog->setStyleSheet(dialogStyleSheet());
}

} // namespace umb::skin
