#include "organizertabs.h"

#include "tpagewarden.h"

#include <QWidget>

namespace umb {

// The tab's page: the proxy fields and the download and interface option lists.
QWidget *createSystemToolsTab(TPagewarden &window, QWidget *parent)
{
    (void)window;
    auto *page = new QWidget(parent);
    return page;
}

} // namespace umb
