#pragma once

#include <QtGlobal>

class QTextEdit;
class QWidget;

namespace umb::skin {

// The reports count their tabs against a rich edit's default stops, half an
// inch apart. Every control showing a report uses that one rule, at the
// resolution of the screen the control is on, so that values after labels
// of different lengths line up.
qreal reportTabStop(const QWidget *widget);
void useReportTabStops(QTextEdit *edit);

} // namespace umb::skin
