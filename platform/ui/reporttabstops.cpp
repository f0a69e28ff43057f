/*
 * Sets a text edit's tab stop distance to half the widget's logical horizontal DPI, so 96 DPI
 * gives 48-pixel stops.
 */
#include "reporttabstops.h"

#include <QTextEdit>

namespace umb::skin {

qreal reportTabStop(const QWidget *widget)
{
    return widget->logicalDpiX() / 2.0;
}

void useReportTabStops(QTextEdit *edit)
{
    edit->setTabStopDistance(reportTabStop(edit));
}

} // namespace umb::skin
