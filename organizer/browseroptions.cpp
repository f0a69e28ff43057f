/*
 * Defines two fixed tables of browser options, each entry holding a caption, the name the state is
 * stored under, how the option takes effect (engine setting, request interceptor, injected style
 * or none) and a help text. It also defines the default checked sets for both lists. Each array's
 * size is fixed by its count constant: listing more entries than the count fails to compile, and
 * listing fewer leaves default-built entries at the end. Every entry whose effect is None shares
 * one help text.
 */
#include "browseroptions.h"

namespace umb {

namespace {
using E = OptionEffect;
// The help text for every entry whose effect is None.
constexpr std::string_view NoEffect = "Stored with the settings; the web engine has no such option, so it has no effect here.";
} // namespace

// The download list. Unchecking the first three blocks those requests;
// the rest act when checked.
const std::array<BrowserOption, DownloadOptionCount> DownloadOptions{{
    {"Download images", "DownloadImages", E::EngineSetting,
     "Loads images; unchecked, pages load no images (none is requested)."},
    {"Download videos", "DownloadVideos", E::Interceptor,
     "Loads video; unchecked, video requests are blocked."},
    {"Download background sounds", "DownloadBGSounds", E::Interceptor,
     "Loads sound; unchecked, audio requests are blocked."},
    {"Dont execute scripts", "DontExecuteScripts", E::EngineSetting, "Turns JavaScript off."},
    {"Dont execute Java", "DontExecuteJava", E::None, NoEffect},
    {"Dont execute ActiveX", "DontExecuteActiveX", E::EngineSetting,
     "Turns the engine's plugins (the PDF viewer) off, its counterpart of ActiveX controls."},
    {"Dont download ActiveX", "DontDownloadActiveX", E::Interceptor,
     "Blocks the requests of embedded objects (object and embed elements)."},
    {"Download but dont display", "DownloadButDontDisplay", E::None, NoEffect},
    {"Dont download frame", "DontDownloadFrame", E::Interceptor, "Blocks the requests of frames and inline frames."},
    {"Check page resynchronize", "CheckPageResynchronize", E::Interceptor,
     "Asks the server whether each page changed (Cache-Control: max-age=0)."},
    {"Download and ignore cache", "DownloadAndIgnoreCache", E::Interceptor,
     "Loads everything fresh from the server, past every cache (Cache-Control: no-cache)."},
    {"Dont download behaviors", "DontDownloadBehaviors", E::None, NoEffect},
    {"Suppressed meta charset", "SuppressedMetaCharset", E::None, NoEffect},
    {"Disable URL if encoding UTF8", "DisableUrlIfEncodingUTF8", E::None, NoEffect},
    {"Enable URL if encoding UTF8", "EnableUrlIfEncodingUTF8", E::None, NoEffect},
    {"Force offline mode", "ForceOfflineMode", E::Interceptor,
     "Works offline: requests to the network are blocked; local files still load."},
    {"Dont perform client pull", "DontPerformClientPull", E::None, NoEffect},
    {"Download in silent mode", "DownloadInSilentMode", E::None, NoEffect},
    {"Work offline", "WorkOffline", E::Interceptor,
     "Works offline: requests to the network are blocked; local files still load."},
}};

// Same layout as the download list; of the 29 entries listed, only Disable Text Select, Dont Use
// Scroll Bars, Disable Local File Access and Disable Untrusted Protocol change what the engine
// does, and the other 25 are marked as having no effect.
const std::array<BrowserOption, InterfaceOptionCount> InterfaceOptions{{
    {"Disable Text Select", "DisableTextSelect", E::InjectedStyle, "Text in pages cannot be selected."},
    {"Disable Help Menu", "DisableHelpMenu", E::None, NoEffect},
    {"Dont Use 3D Borders", "DontUse3DBorders", E::None, NoEffect},
    {"Dont Use Scroll Bars", "DontUseScrollBars", E::EngineSetting, "Pages show no scroll bars."},
    {"Postpone Script Until Active", "PostponeScriptUntilActive", E::None, NoEffect},
    {"Force Open New Window", "ForceOpenNewWindow", E::None, NoEffect},
    {"Reserved OFF Screen", "Reserved_OFFSCREEN", E::None, NoEffect},
    {"Force Flat Scroll Bars", "ForceFlatScrollBars", E::None, NoEffect},
    {"Insert Div Tag On Edit Mode", "InsertDivTagOnEditMode", E::None, NoEffect},
    {"Activate UI Only On Doc Click", "ActivateUIOnlyOnDocClick", E::None, NoEffect},
    {"Consult Before Retrieving Behavior", "ConsultBeforeRetrievingBehavior", E::None, NoEffect},
    {"Check Font Supports Code Page", "CheckFontSupportsCodePage", E::None, NoEffect},
    {"Disable Submit Url In UTF8", "DisableSubmitUrlInUTF8", E::None, NoEffect},
    {"Enable Submit Url In UTF8", "EnableSubmitUrlInUTF8", E::None, NoEffect},
    {"Enables Forms Auto Complete", "EnablesFormsAutoComplete", E::None, NoEffect},
    {"Force Same Window Navigation", "ForceSameWindowNavigation", E::None, NoEffect},
    {"Enable ImeLocal Languages", "EmableImeLocalLanguages", E::None, NoEffect},
    {"Enable Themes", "EnableThemes", E::None, NoEffect},
    {"Disable Themes", "DisableThemes", E::None, NoEffect},
    {"Disable Pics Ratings", "DisablePicsRatings", E::None, NoEffect},
    {"Disable Frame Set Border", "DisableFrameSetBorder", E::None, NoEffect},
    {"Disables Auto Name Space Correction", "DisablesAutoNameSpaceCorrection", E::None, NoEffect},
    {"Disable Local File Access", "DisableLocalFileAccess", E::EngineSetting,
     "Local pages may not read other local files."},
    {"Disable Untrusted Protocol", "DisableUntrustedProtocol", E::Interceptor,
     "Loads only http, https, file, data and blob addresses and the engine's own pages."},
    {"Check Navigation Delegated To Host", "CheckNavigationDelegatedToHost", E::None, NoEffect},
    {"Enable Redirect Notification", "EnableRedirectNotification", E::None, NoEffect},
    {"Enable Dom Windless Controls", "EnableDomWindlessControls", E::None, NoEffect},
    {"Enable Windowed Controls", "EnableWindowedControls", E::None, NoEffect},
    {"Force User Activation On ActiveX Java", "ForceUserActivationOnActiveXJava", E::None, NoEffect},
}};

// Images, videos and background sounds start checked, so they load; Check page resynchronize also
// starts checked, so each page is revalidated with the server. Every other download option starts
// unchecked.
DownloadStates standardDownloadStates()
{
    DownloadStates s;
    // The named download indices are used here, so these defaults follow those constants rather
    // than bare numbers.
    for (std::size_t i : {download::Images, download::Videos, download::BGSounds, download::CheckPageResynchronize})
        s.set(i);
    return s;
}

InterfaceStates standardInterfaceStates()
{
    InterfaceStates s;
    // Unlike the download defaults, these are bare numeric indices, so reordering or inserting
    // entries in InterfaceOptions does not move them along.
    for (std::size_t i : {2, 5, 6, 15, 16, 17, 25, 26, 27, 28})
        s.set(i);
    return s;
}

} // namespace umb
