#include "browserprofile.h"

#include "webview.h"

#include <QCoreApplication>
#include <QWebEngineProfile>

namespace umb {

QWebEngineProfile *pagewardenProfile()
{
    static QWebEngineProfile *profile = [] {
        auto *p = new QWebEngineProfile(QStringLiteral("pagewarden"), QCoreApplication::instance());
        p->setHttpUserAgent(QString::fromLatin1(WebView::UserAgent));
        p->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        p->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
        return p;
    }();
    return profile;
}

} // namespace umb
