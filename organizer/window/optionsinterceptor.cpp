/*
 * Applies a RequestPolicy to each engine request: the request's type, lowercased scheme and path
 * go to judgeRequest, and the verdict either blocks the request or adds cache headers. The policy
 * is written and read under a mutex.
 */
#include "optionsinterceptor.h"

namespace umb {

namespace {

// Favicons count as images and plugin resources as objects; every type not listed falls to Other.
RequestKind kindOf(QWebEngineUrlRequestInfo::ResourceType type)
{
    switch (type) {
    case QWebEngineUrlRequestInfo::ResourceTypeMainFrame:
        return RequestKind::MainFrame;
    case QWebEngineUrlRequestInfo::ResourceTypeSubFrame:
        return RequestKind::SubFrame;
    case QWebEngineUrlRequestInfo::ResourceTypeImage:
    case QWebEngineUrlRequestInfo::ResourceTypeFavicon:
        return RequestKind::Image;
    case QWebEngineUrlRequestInfo::ResourceTypeMedia:
        return RequestKind::Media;
    case QWebEngineUrlRequestInfo::ResourceTypeObject:
    case QWebEngineUrlRequestInfo::ResourceTypePluginResource:
        return RequestKind::Object;
    default:
        return RequestKind::Other;
    }
}

} // namespace

void OptionsInterceptor::setPolicy(const RequestPolicy &policy)
{
    QMutexLocker lock(&m_mutex);
    m_policy = policy;
}

RequestPolicy OptionsInterceptor::policy() const
{
    QMutexLocker lock(&m_mutex);
    return m_policy;
}

void OptionsInterceptor::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    const QUrl url = info.requestUrl();
    // policy() returns a copy taken under the lock, so the judgement runs on a snapshot without
    // holding the mutex.
    const RequestVerdict verdict = judgeRequest(policy(), kindOf(info.resourceType()),
                                                url.scheme().toLower().toStdString(), url.path().toStdString());
    if (verdict.block) {
        info.block(true);
        return;
    }
    if (!verdict.cacheControl.empty()) {
        info.setHttpHeader("Cache-Control", QByteArray::fromStdString(verdict.cacheControl));
        if (verdict.cacheControl == "no-cache")
            info.setHttpHeader("Pragma", "no-cache");
    }
}

} // namespace umb
