/*
 * Builds the Information tab, giving the pane a facts function that reads the window's current
 * state each time the pane asks.
 */
#include "organizertabs.h"

#include "informationpane.h"
#include "organizerfacts.h"
#include "tpagewarden.h"

#include <QWebEngineProfile>

namespace umb {

// The tab's page: host and domain information, the page's source and text.
QWidget *createInformationTab(TPagewarden &window, QWidget *parent)
{
    // Captures the window by reference, so the window must outlive the pane; with no profile the
    // cookie store stays at its default.
    auto facts = [&window] {
        BrowserFacts f = organizerBrowserFacts(window.browserRegistry(), window.paths().files.startPage());
        f.homePage = window.homePage().toStdString();
        f.currentAddress = window.currentUrl().toString().toStdString();
        if (QWebEngineProfile *profile = window.profile())
            f.cookieStore = profile->persistentStoragePath().toStdString();
        return f;
    };
    return new InformationPane(&window, facts, parent);
}

} // namespace umb
