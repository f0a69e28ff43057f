#include "proxyoptions.h"

#include "proxyport.h"

#include <QAuthenticator>
#include <QNetworkProxyFactory>
#include <QWebEnginePage>
#include <QWebEngineProfile>

namespace umb {

ProxyOptions::ProxyOptions(QWebEngineProfile *profile, QObject *parent)
    : QObject(parent)
    , m_profile(profile)
{
}

bool ProxyOptions::apply(const ProxyFields &fields, QString *message)
{
    std::string why;
    const std::optional<int> port = parseProxyPort(fields.port.toStdString(), &why);
    if (!port) {
        if (message)
            *message = QString::fromStdString(why);
        return false;
    }
    m_fields = fields;
    const QString host = fields.address.trimmed();
    m_proxy = host.isEmpty() ? QNetworkProxy(QNetworkProxy::NoProxy)
                             : QNetworkProxy(QNetworkProxy::HttpProxy, host, quint16(*port), fields.userName,
                                             fields.password);
    if (!m_autoLoad)
        QNetworkProxy::setApplicationProxy(m_proxy);
    if (m_profile && !fields.userAgent.trimmed().isEmpty())
        m_profile->setHttpUserAgent(fields.userAgent.trimmed());
    announce();
    return true;
}

void ProxyOptions::announce()
{
    if (!m_profile)
        return;
    // The engine takes a changed application proxy a moment later, not for a
    // page requested right after the change (measured: that one still went
    // direct). A throw-away request to a closed port on this computer, which
    // never goes through a proxy, makes the engine look the proxy up now;
    // once it has ended, the next page takes the new proxy.
    auto *probe = new QWebEnginePage(m_profile, this);
    connect(probe, &QWebEnginePage::loadFinished, this, [this, probe](bool) {
        probe->deleteLater();
        Q_EMIT engineUpdated();
    });
    probe->load(QUrl(QStringLiteral("http://127.0.0.1:9/")));
}

void ProxyOptions::setAutoLoad(bool on)
{
    m_autoLoad = on;
    QNetworkProxyFactory::setUseSystemConfiguration(on);
    if (!on)
        QNetworkProxy::setApplicationProxy(m_proxy);
    announce();
}

void ProxyOptions::watchPage(QWebEnginePage *page)
{
    connect(page, &QWebEnginePage::proxyAuthenticationRequired, this,
            [this](const QUrl &, QAuthenticator *auth, const QString &proxyHost) { answer(proxyHost, auth); });
}

void ProxyOptions::answer(const QString &proxyHost, QAuthenticator *auth) const
{
    // Only our own proxy gets the password; a system proxy asks the user.
    if (m_autoLoad || m_fields.userName.isEmpty() ||
        proxyHost.compare(m_fields.address.trimmed(), Qt::CaseInsensitive) != 0)
        return;
    auth->setUser(m_fields.userName);
    auth->setPassword(m_fields.password);
}

} // namespace umb
