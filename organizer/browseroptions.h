#pragma once

#include <array>
#include <bitset>
#include <string_view>

namespace umb {

// How the engine honours one item of the download and interface lists.
enum class OptionEffect {
    EngineSetting, // a switch of the engine's own settings
    Interceptor,   // the request interceptor blocks, redirects or re-heads requests
    InjectedStyle, // a style sheet put into every page
    None,          // the engine has no such thing: stored and restored only
};

struct BrowserOption {
    std::string_view caption; // the list item and its settings key
    std::string_view element; // the option set's element name
    OptionEffect effect;
    std::string_view howHere; // what checking it does in this browser (its tooltip)
};

inline constexpr std::size_t DownloadOptionCount = 19;
inline constexpr std::size_t InterfaceOptionCount = 29;

extern const std::array<BrowserOption, DownloadOptionCount> DownloadOptions;
extern const std::array<BrowserOption, InterfaceOptionCount> InterfaceOptions;

// Item numbers of the two lists, for the items this program acts on.
namespace download {
inline constexpr std::size_t Images = 0, Videos = 1, BGSounds = 2, DontExecuteScripts = 3, DontExecuteActiveX = 5,
                             DontDownloadActiveX = 6, DontDownloadFrame = 8, CheckPageResynchronize = 9,
                             DownloadAndIgnoreCache = 10, ForceOfflineMode = 15, WorkOffline = 18;
}
namespace ui {
inline constexpr std::size_t DisableTextSelect = 0, DontUseScrollBars = 3, DisableLocalFileAccess = 22,
                             DisableUntrustedProtocol = 23;
}

using DownloadStates = std::bitset<DownloadOptionCount>;
using InterfaceStates = std::bitset<InterfaceOptionCount>;

// "Standart settings" of each list.
DownloadStates standardDownloadStates();
InterfaceStates standardInterfaceStates();

} // namespace umb
