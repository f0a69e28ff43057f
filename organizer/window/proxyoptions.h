#pragma once

#include <QNetworkProxy>
#include <QObject>
#include <QPointer>
#include <QString>

class QAuthenticator;
class QWebEnginePage;
class QWebEngineProfile;

namespace umb {

// The proxy block's fields as the user typed them.
struct ProxyFields {
    QString address;
    QString port = QStringLiteral("80");
    QString userName;
    QString bypass;
    QString password;
    QString userAgent;
};

// The browser's proxy: an application-wide proxy that the engine adopts
// for its own connections (it takes the proxy's type, host and port), the
// user name and password answering the engine's proxy authentication
// request, and the user agent set on the profile. Auto-load hands the
// choice to the system's proxy settings instead. The engine has no bypass
// list of its own: the list is kept with the other fields, and addresses
// on this computer never go through a proxy in the engine anyway.
class ProxyOptions : public QObject {
    Q_OBJECT
public:
    explicit ProxyOptions(QWebEngineProfile *profile, QObject *parent = nullptr);

    // Checks the port first: when it is not a whole number, returns false
    // with the message to show and changes nothing.
    bool apply(const ProxyFields &fields, QString *message);
    const ProxyFields &fields() const { return m_fields; }

    bool autoLoad() const { return m_autoLoad; }
    void setAutoLoad(bool on);

    // Lets the stored user name and password answer page's proxy
    // authentication requests.
    void watchPage(QWebEnginePage *page);

Q_SIGNALS:
    // The engine has looked up the proxy last applied: the next page uses it.
    void engineUpdated();

private:
    void announce();
    void answer(const QString &proxyHost, QAuthenticator *auth) const;

    QPointer<QWebEngineProfile> m_profile;
    ProxyFields m_fields;
    QNetworkProxy m_proxy{QNetworkProxy::NoProxy};
    bool m_autoLoad = false;
};

} // namespace umb
