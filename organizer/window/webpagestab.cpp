#include "organizertabs.h"

#include "tpagewarden.h"
#include "webpagespane.h"

namespace umb {

// The tab's page: favorites and the start page, home page and link panel switches.
QWidget *createWebPagesTab(TPagewarden &window, QWidget *parent)
{
    return new WebPagesPane(window, parent);
}

} // namespace umb
