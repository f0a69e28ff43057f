#pragma once

#include <array>
#include <string>
#include <string_view>

namespace umb {

// The organizer's settings file WebTools.ini: what the main window restores
// at start and writes back at exit. GUI-free, so the options tab and the tests
// work on it without a window.
//
// Sections and keys are found whatever their letter case ("POSITION" is read
// as "Position"); Booleans are written as 1 and 0 and any other integer reads
// as true; a value that is no integer, or a missing file or key, reads as the
// default. The file is written atomically: other keys and comments survive.
class WebToolsSettings {
public:
    static constexpr int MinWidth = 800;
    static constexpr int MinHeight = 500;

    // The download and user interface option keys, in list order.
    static constexpr std::array<std::string_view, 19> DownloadOptionKeys{
        "Download images", "Download videos", "Download background sounds", "Dont execute scripts",
        "Dont execute Java", "Dont execute ActiveX", "Dont download ActiveX", "Download but dont display",
        "Dont download frame", "Check page resynchronize", "Download and ignore cache",
        "Dont download behaviors", "Suppressed meta charset", "Disable URL if encoding UTF8",
        "Enable URL if encoding UTF8", "Force offline mode", "Dont perform client pull",
        "Download in silent mode", "Work offline"};
    static constexpr std::array<std::string_view, 29> InterfaceOptionKeys{
        "Disable Text Select", "Disable Help Menu", "Dont Use 3D Borders", "Dont Use Scroll Bars",
        "Postpone Script Until Active", "Force Open New Window", "Reserved OFF Screen",
        "Force Flat Scroll Bars", "Insert Div Tag On Edit Mode", "Activate UI Only On Doc Click",
        "Consult Before Retrieving Behavior", "Check Font Supports Code Page", "Disable Submit Url In UTF8",
        "Enable Submit Url In UTF8", "Enables Forms Auto Complete", "Force Same Window Navigation",
        "Enable ImeLocal Languages", "Enable Themes", "Disable Themes", "Disable Pics Ratings",
        "Disable Frame Set Border", "Disables Auto Name Space Correction", "Disable Local File Access",
        "Disable Untrusted Protocol", "Check Navigation Delegated To Host", "Enable Redirect Notification",
        "Enable Dom Windless Controls", "Enable Windowed Controls", "Force User Activation On ActiveX Java"};

    using DownloadOptions = std::array<bool, DownloadOptionKeys.size()>;
    using InterfaceOptions = std::array<bool, InterfaceOptionKeys.size()>;

    bool LastVisited = false;
    int Left = 0;
    int Top = 0;
    int Height = MinHeight;
    int Width = MinWidth;
    bool SystemPanel = false;
    bool SpeedButtons = true;
    bool EcoMode = false;
    DownloadOptions downloadOptions{};
    InterfaceOptions interfaceOptions{};

    // <suite>/Config/WebTools.ini
    static std::string defaultFile();

    // Reads every key in the order the window restores them; a width or
    // height under the window's minimum is raised to it. False with the
    // reason when the file exists but cannot be read (the values are then
    // the defaults).
    bool load(const std::string &file, std::string *error = nullptr);
    // Writes every section and key in the file's order.
    bool save(const std::string &file, std::string *error = nullptr) const;

    friend bool operator==(const WebToolsSettings &, const WebToolsSettings &) = default;
};

} // namespace umb
