#pragma once

#include "browseroptions.h"

#include <QObject>
#include <QPointer>

class QWebEngineProfile;

namespace umb {

class OptionsInterceptor;

// Applies the download and interface lists to the engine profile every
// window of the organizer shares: the engine's settings, the request
// interceptor and the injected style sheet. What each item does is in
// browseroptions.cpp; the engine settings used:
//
//   item                          engine setting
//   Download images               AutoLoadImages (and the interceptor)
//   Dont execute scripts          JavascriptEnabled off
//   Dont execute ActiveX          PluginsEnabled off
//   Dont Use Scroll Bars          ShowScrollBars off
//   Disable Local File Access     LocalContentCanAccessFileUrls off
//   Disable Text Select           style "user-select: none" in every page
class EngineOptions : public QObject {
    Q_OBJECT
public:
    explicit EngineOptions(QWebEngineProfile *profile, QObject *parent = nullptr);
    ~EngineOptions() override;

    void ApplyDownloadOptions(const DownloadStates &states);
    void ApplyUserInterfaceOptions(const InterfaceStates &states);

    const DownloadStates &downloadOptions() const { return m_download; }
    const InterfaceStates &interfaceOptions() const { return m_interface; }

private:
    void applyPolicy();
    void setTextSelection(bool enabled);

    QPointer<QWebEngineProfile> m_profile;
    OptionsInterceptor *m_interceptor;
    DownloadStates m_download;
    InterfaceStates m_interface;
};

} // namespace umb
