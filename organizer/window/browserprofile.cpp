/*
 * Builds the shared "pagewarden" profile exactly once, in a function-local static initialised by a
 * lambda, and returns the same pointer on every later call.
 */
#include "browserprofile.h"

#include "organizerfacts.h"
#include "webview.h"

#include <QCoreApplication>
#include <QWebEngineProfile>

namespace umb {

QWebEngineProfile *pagewardenProfile()
{
    // The lambda runs only on the first call; C++ makes that first initialisation thread-safe.
    static QWebEngineProfile *profile = [] {
        auto *p = new QWebEngineProfile(QStringLiteral("pagewarden"), QCoreApplication::instance());
        p->setHttpUserAgent(QString::fromLatin1(WebView::UserAgent));
        p->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        p->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
        // Beside the favorites and the history, where the host report names it.
        if (const std::string folder = engineProfileFolder(); !folder.empty())
            p->setPersistentStoragePath(QString::fromStdString(folder));
        return p;
    }();
    return profile;
}

} // namespace umb
