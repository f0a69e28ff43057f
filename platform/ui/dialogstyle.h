#pragma once

#include <QString>

class QWidget;

namespace umb::skin {

// Message boxes, file dialogs and popup menus are windows of their own: the
// frame's palette does not reach them and its style sheet only some of their
// controls, so they would look half desktop, half suite. The suite skins them
// fully: this style sheet gives all of their controls the suite's colours.
// Every message box, file dialog and popup menu of the suite goes through
// styleDialog(); tooltips take toolTipStyleSheet() from the frame.
QString dialogStyleSheet();
void styleDialog(QWidget *dialog);

// The skin's scroll bars, for widgets below scope (a selector; empty: all).
QString scrollBarStyleSheet(const QString &scope);
QString toolTipStyleSheet();

} // namespace umb::skin
