/*
 * Turns the download and interface option bits into a RequestPolicy, then judges each engine
 * request against it. Scheme rules come first, then the per-kind switches, and a network request
 * that passes may get a Cache-Control value. isSoundPath splits media between the sound and video
 * switches.
 */
#include "requestpolicy.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace umb {

RequestPolicy RequestPolicy::from(const DownloadStates &download, const InterfaceStates &ui)
{
    RequestPolicy p;
    // The engine's own image switch loads none; blocking the requests as
    // well keeps images out of frames and style sheets too.
    p.blockImages = !download.test(download::Images);
    p.blockVideos = !download.test(download::Videos);
    p.blockSounds = !download.test(download::BGSounds);
    // Frames and objects are blocked when their Dont flag is set, whereas images, videos and
    // sounds are blocked when their download flag is clear.
    p.blockFrames = download.test(download::DontDownloadFrame);
    p.blockObjects = download.test(download::DontDownloadActiveX);
    p.offline = download.test(download::ForceOfflineMode) || download.test(download::WorkOffline);
    p.revalidate = download.test(download::CheckPageResynchronize);
    p.ignoreCache = download.test(download::DownloadAndIgnoreCache);
    p.onlyTrustedSchemes = ui.test(ui::DisableUntrustedProtocol);
    return p;
}

bool isSoundPath(std::string_view path)
{
    const size_t dot = path.rfind('.');
    // A dot followed later by a slash belongs to a folder name, as in "/a.b/c", so there is no
    // extension.
    if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos)
        return false;
    // Lower-cased so that "SONG.MP3" matches "mp3".
    std::string ext(path.substr(dot + 1));
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    static constexpr std::array<std::string_view, 12> sound{"mp3", "ogg", "oga", "opus", "wav", "m4a",
                                                            "aac", "flac", "weba", "mid", "midi", "wma"};
    return std::find(sound.begin(), sound.end(), ext) != sound.end();
}

RequestVerdict judgeRequest(const RequestPolicy &policy, RequestKind kind, std::string_view scheme,
                            std::string_view path)
{
    RequestVerdict v;
    const bool network = scheme == "http" || scheme == "https" || scheme == "ws" || scheme == "wss" ||
                         scheme == "ftp";
    const bool trusted = network || scheme == "file" || scheme == "data" || scheme == "blob" || scheme == "qrc" ||
                         scheme == "about" || scheme == "chrome" || scheme == "devtools";
    // Offline stops only network schemes, so file or data still load. The trusted test blocks any
    // scheme outside the listed set before the kind is looked at.
    if ((policy.offline && network) || (policy.onlyTrustedSchemes && !trusted)) {
        v.block = true;
        return v;
    }
    switch (kind) {
    case RequestKind::Image:
        v.block = policy.blockImages;
        break;
    case RequestKind::Media:
        v.block = isSoundPath(path) ? policy.blockSounds : policy.blockVideos;
        break;
    case RequestKind::SubFrame:
        v.block = policy.blockFrames;
        break;
    case RequestKind::Object:
        v.block = policy.blockObjects;
        break;
    case RequestKind::MainFrame:
    case RequestKind::Other:
        break;
    }
    // A blocked or non-network request returns with cacheControl empty.
    if (v.block || !network)
        return v;
    // ignoreCache outranks revalidate: no-cache goes on every network kind, while max-age=0 goes
    // only on page and frame loads.
    if (policy.ignoreCache)
        v.cacheControl = "no-cache";
    else if (policy.revalidate && (kind == RequestKind::MainFrame || kind == RequestKind::SubFrame))
        v.cacheControl = "max-age=0";
    return v;
}

} // namespace umb
