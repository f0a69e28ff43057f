#pragma once

#include <QString>

class QWidget;

namespace umb::skin {

// Message boxes and file dialogs are windows of their own: the frame's
// palette does not reach them and its style sheet only some of their
// controls, so they look half desktop, half suite. This style sheet gives all
// of their controls the suite's colours.
QString dialogStyleSheet();
void styleDialog(QWidget *dialog);

} // namespace umb::skin
