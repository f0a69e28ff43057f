#pragma once

#include "requestpolicy.h"

#include <QMutex>
#include <QWebEngineUrlRequestInterceptor>

namespace umb {

// Does to the engine's requests what its settings cannot: blocks images,
// video, sound, frames and embedded objects, works offline, refuses
// untrusted protocols, and asks past the cache.
class OptionsInterceptor : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void setPolicy(const RequestPolicy &policy);
    RequestPolicy policy() const;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    mutable QMutex m_mutex;
    RequestPolicy m_policy;
};

} // namespace umb
