#include "organizertabs.h"

#include "historypane.h"
#include "historyservice.h"
#include "tpagewarden.h"

namespace umb {

// The tab's page: the history list with its time grid. Every window builds
// one, so every window's page feeds the history.
QWidget *createHistoryTab(BrowserHost &host, QWidget *parent)
{
    HistoryService &history = HistoryService::instance();
    history.attach(host.page());
    return new HistoryPane(host, history, parent);
}

} // namespace umb
