/*
 * Gathers the browser's part of the host report without a window. The pages come from the
 * registry, favorites and history from the shell's special folders, and the cookie store is the
 * engine profile folder under the data home.
 */
#include "organizerfacts.h"

#include "browserregistry.h"
#include "shellfolders.h"

#include <cstdlib>

namespace umb {

namespace {

std::string dataHome()
{
    const char *data = std::getenv("XDG_DATA_HOME");
    // Only an absolute XDG_DATA_HOME counts. A relative value such as "data" falls back to the
    // home folder's .local/share.
    if (data && data[0] == '/')
        return data;
    const std::string home = homeFolder();
    return home.empty() ? std::string() : home + "/.local/share";
}

} // namespace

std::string engineProfileFolder()
{
    const std::string base = dataHome();
    return base.empty() ? std::string() : base + "/umbrane/WebEngine";
}

BrowserFacts organizerBrowserFacts(const BrowserRegistry &registry, const std::string &startPage)
{
    BrowserFacts f;
    f.homePage = registry.homePage();
    // The shipped start page stands in, as a file URL, only while the registry has no home page.
    if (f.homePage.empty() && !startPage.empty())
        f.homePage = "file://" + startPage;
    f.lastVisitedPage = registry.lastVisitedPage();
    f.favoritesFolder = specialFolderPath(FolderFavorites);
    f.historyFolder = specialFolderPath(FolderHistory);
    f.cookieStore = engineProfileFolder();
    return f;
}

} // namespace umb
