/*
 * Keeps the last download and interface lists and maps a few of their items onto the profile's
 * QWebEngineSettings. After either list changes it rebuilds the request policy for the interceptor
 * installed on the profile. Text selection is switched off by inserting a named user script and
 * back on by removing it.
 */
#include "engineoptions.h"

#include "optionsinterceptor.h"
#include "requestpolicy.h"

#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

namespace umb {

namespace {

// The script's name is how setTextSelection finds it again to test for it or remove it.
const QString TextSelectScript = QStringLiteral("umb-disable-text-select");

} // namespace

EngineOptions::EngineOptions(QWebEngineProfile *profile, QObject *parent)
    : QObject(parent)
    , m_profile(profile)
    , m_interceptor(new OptionsInterceptor(this))
{
    // The interceptor is a child of this object, so it is deleted with it; the destructor detaches
    // it from the profile first.
    m_profile->setUrlRequestInterceptor(m_interceptor);
    // Until the lists are applied the engine loads as the component's own
    // defaults: images, video and sound.
    m_download = DownloadStates().set(download::Images).set(download::Videos).set(download::BGSounds);
    // Gives the interceptor a policy before any request arrives.
    applyPolicy();
}

EngineOptions::~EngineOptions()
{
    // m_profile is a QPointer, so a profile destroyed earlier reads as null here and is not
    // touched.
    if (m_profile)
        m_profile->setUrlRequestInterceptor(nullptr);
}

void EngineOptions::ApplyDownloadOptions(const DownloadStates &states)
{
    // Stored before applyPolicy, which builds the policy from both members.
    m_download = states;
    QWebEngineSettings *s = m_profile->settings();
    s->setAttribute(QWebEngineSettings::AutoLoadImages, states.test(download::Images));
    // The list holds "dont" items, so their flags are inverted for the engine.
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, !states.test(download::DontExecuteScripts));
    s->setAttribute(QWebEngineSettings::PluginsEnabled, !states.test(download::DontExecuteActiveX));
    applyPolicy();
}

void EngineOptions::ApplyUserInterfaceOptions(const InterfaceStates &states)
{
    m_interface = states;
    QWebEngineSettings *s = m_profile->settings();
    s->setAttribute(QWebEngineSettings::ShowScrollBars, !states.test(ui::DontUseScrollBars));
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, !states.test(ui::DisableLocalFileAccess));
    setTextSelection(!states.test(ui::DisableTextSelect));
    applyPolicy();
}

void EngineOptions::applyPolicy()
{
    m_interceptor->setPolicy(RequestPolicy::from(m_download, m_interface));
}

void EngineOptions::setTextSelection(bool enabled)
{
    QWebEngineScriptCollection *scripts = m_profile->scripts();
    // Any scripts already added under the name are collected, whether none, one or several.
    const QList<QWebEngineScript> present = scripts->find(TextSelectScript);
    if (enabled) {
        for (const QWebEngineScript &s : present)
            scripts->remove(s);
        return;
    }
    // Calling again while the script exists adds no second copy.
    if (!present.isEmpty())
        return;
    QWebEngineScript script;
    script.setName(TextSelectScript);
    // It runs when each document is ready, in a script world apart from the page's own scripts,
    // and in subframes as well.
    script.setInjectionPoint(QWebEngineScript::DocumentReady);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(true);
    script.setSourceCode(QStringLiteral(
        "(function(){var s=document.createElement('style');"
        "s.textContent='*,*::before,*::after{-webkit-user-select:none!important;user-select:none!important}';"
        "(document.head||document.documentElement).appendChild(s);})();"));
    scripts->insert(script);
}

} // namespace umb
