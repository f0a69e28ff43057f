#include "organizertabs.h"

#include "historypane.h"
#include "historyservice.h"
#include "lampswitch.h"
#include "panestyle.h"
#include "tpagewarden.h"

namespace umb {

// The tab's page: the history list with its time grid. Every window builds
// one, so every window's page feeds the history.
QWidget *createHistoryTab(BrowserHost &host, QWidget *parent)
{
    HistoryService &history = HistoryService::instance();
    history.attach(host.page());
    auto *pane = new HistoryPane(host, history, parent);
    applyPaneStyle(pane);
    // The window's fields follow the tab's switches.
    if (auto *window = dynamic_cast<TPagewarden *>(&host)) {
        QObject::connect(pane->HB003, &LampSwitch::toggled, pane, [window](bool on) { window->DeleteHistory = on; });
        QObject::connect(pane->HB004, &LampSwitch::toggled, pane, [window](bool on) { window->VisitedToday = on; });
    }
    return pane;
}

} // namespace umb
