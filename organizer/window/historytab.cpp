#include "organizertabs.h"

#include "tpagewarden.h"

#include <QWidget>

namespace umb {

// The tab's page: the history list with its time grid.
QWidget *createHistoryTab(BrowserHost &host, QWidget *parent)
{
    (void)host;
    auto *page = new QWidget(parent);
    return page;
}

} // namespace umb
