#include "organizertabs.h"

#include "panestyle.h"
#include "tpagewarden.h"
#include "webpagespane.h"

namespace umb {

// The tab's page: favorites and the start page, home page and link panel switches.
QWidget *createWebPagesTab(TPagewarden &window, QWidget *parent)
{
    auto *pane = new WebPagesPane(window, parent);
    applyPaneStyle(pane);
    return pane;
}

} // namespace umb
