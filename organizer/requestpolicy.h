#pragma once

#include "browseroptions.h"

#include <string>
#include <string_view>

namespace umb {

// What the request interceptor does with the engine's requests, derived
// from the download and interface lists.
struct RequestPolicy {
    bool blockImages = false;
    bool blockVideos = false;
    bool blockSounds = false;
    bool blockFrames = false;
    bool blockObjects = false;
    bool offline = false;
    bool revalidate = false;  // ask the server whether a page changed
    bool ignoreCache = false; // load past every cache
    bool onlyTrustedSchemes = false;

    static RequestPolicy from(const DownloadStates &download, const InterfaceStates &ui);
    friend bool operator==(const RequestPolicy &, const RequestPolicy &) = default;
};

// The kinds of request the engine tells apart, as far as the policy cares.
enum class RequestKind { MainFrame, SubFrame, Image, Media, Object, Other };

struct RequestVerdict {
    bool block = false;
    std::string cacheControl; // "" leaves the request's header alone
};

// scheme in lower case; path of the address, for telling sound from video.
RequestVerdict judgeRequest(const RequestPolicy &policy, RequestKind kind, std::string_view scheme,
                            std::string_view path);

// True when a media address names a sound file by its extension; other
// media counts as video.
bool isSoundPath(std::string_view path);

} // namespace umb
