#include "organizertabs.h"

#include "engineoptions.h"
#include "proxyoptions.h"
#include "systemtoolspane.h"
#include "tpagewarden.h"

#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>

namespace umb {

namespace {

// One set of engine options and one proxy per profile: every organizer
// window shares the engine, so a change in any window holds for all.
template<typename T>
T *profileSingleton(QWebEngineProfile *profile, const char *name)
{
    if (T *existing = profile->findChild<T *>(QLatin1String(name), Qt::FindDirectChildrenOnly))
        return existing;
    auto *made = new T(profile, profile);
    made->setObjectName(QLatin1String(name));
    return made;
}

DownloadStates downloadStates(const WebToolsSettings &s)
{
    DownloadStates states;
    for (std::size_t i = 0; i < states.size(); ++i)
        states.set(i, s.downloadOptions[i]);
    return states;
}

InterfaceStates interfaceStates(const WebToolsSettings &s)
{
    InterfaceStates states;
    for (std::size_t i = 0; i < states.size(); ++i)
        states.set(i, s.interfaceOptions[i]);
    return states;
}

} // namespace

// The tab's page: the proxy fields and the download and interface option lists.
QWidget *createSystemToolsTab(TPagewarden &window, QWidget *parent)
{
    QWebEngineProfile *profile = window.profile();
    auto *engine = profileSingleton<EngineOptions>(profile, "EngineOptions");
    auto *proxy = profileSingleton<ProxyOptions>(profile, "ProxyOptions");
    auto *pane = new SystemToolsPane(&window, engine, proxy, parent);

    // The lists keep the window's settings, which the window writes at exit.
    QObject::connect(pane, &SystemToolsPane::optionsChanged, pane, [pane, &window] {
        WebToolsSettings &s = window.webToolsSettings();
        const DownloadStates d = pane->downloadStates();
        const InterfaceStates u = pane->interfaceStates();
        for (std::size_t i = 0; i < d.size(); ++i)
            s.downloadOptions[i] = d.test(i);
        for (std::size_t i = 0; i < u.size(); ++i)
            s.interfaceOptions[i] = u.test(i);
    });
    // At start the lists come from the settings file and are applied.
    QObject::connect(&window, &TPagewarden::settingsRestored, pane, [pane, &window] {
        pane->restore(downloadStates(window.webToolsSettings()), interfaceStates(window.webToolsSettings()));
    });
    // A window opened for a page shows the states it was made with; the
    // engine already runs with them.
    QTimer::singleShot(0, pane, [pane, &window, proxy] {
        pane->showStates(downloadStates(window.webToolsSettings()), interfaceStates(window.webToolsSettings()));
        if (QWebEnginePage *page = window.page())
            proxy->watchPage(page);
    });
    return pane;
}

} // namespace umb
