#include "organizertabs.h"

#include "tpagewarden.h"

#include <QWidget>

namespace umb {

// The tab's page: favorites and the start page, home page and link panel switches.
QWidget *createWebPagesTab(TPagewarden &window, QWidget *parent)
{
    (void)window;
    auto *page = new QWidget(parent);
    return page;
}

} // namespace umb
