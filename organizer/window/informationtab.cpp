#include "organizertabs.h"

#include "tpagewarden.h"

#include <QWidget>

namespace umb {

// The tab's page: host and domain information.
QWidget *createInformationTab(BrowserHost &host, QWidget *parent)
{
    (void)host;
    auto *page = new QWidget(parent);
    return page;
}

} // namespace umb
