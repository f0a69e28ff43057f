/*
 * Loads and saves the organizer's window and browser settings through IniFile. load resets the
 * object to its defaults, reads each key with a fallback value, and raises the window size to its
 * minimum. save first reads the existing file, so sections, keys and comments it does not write
 * stay in place, then writes every value and saves the file. The option arrays and their key
 * arrays share an index, so downloadOptions[i] is always stored under DownloadOptionKeys[i].
 */
#include "webtoolssettings.h"

#include "inifile.h"
#include "suitefolders.h"

#include <algorithm>

namespace umb {

namespace {

// Spelled as they are written; reading finds them in any letter case.
constexpr std::string_view kWebPage = "WEB PAGE";
constexpr std::string_view kPosition = "POSITION";
constexpr std::string_view kSize = "SIZE";
constexpr std::string_view kPanels = "PANELS VISIBLE";
constexpr std::string_view kEcoMode = "ECO MODE";
constexpr std::string_view kDownload = "DOWNLOAD OPTIONS";
constexpr std::string_view kInterface = "USER INTERFACE OPTIONS";

} // namespace

// Plain concatenation, so the folder string from config() must already end in a separator.
std::string WebToolsSettings::defaultFile()
{
    return SuiteFolders().config() + "WebTools.ini";
}

// Resetting first means a key the file lacks reads as its default, not as whatever the object held
// before. Reading continues even when ini.load fails, and only that load's result is returned.
bool WebToolsSettings::load(const std::string &file, std::string *error)
{
    *this = WebToolsSettings();
    IniFile ini(file);
    const bool ok = ini.load(error);

    LastVisited = ini.readBool(kWebPage, "Last Visited Page", false);
    Left = ini.readInteger("Position", "Left", 0);
    Top = ini.readInteger("Position", "Top", 0);
    // A stored height of 10 becomes 500 and a width of 700 becomes 800; a missing key falls back
    // to the minimum itself.
    Height = std::max(MinHeight, ini.readInteger("Size", "Height", MinHeight));
    Width = std::max(MinWidth, ini.readInteger("Size", "Width", MinWidth));
    SpeedButtons = ini.readBool(kPanels, "Speed Buttons", true);
    SystemPanel = ini.readBool(kPanels, "System Panel", false);
    EcoMode = ini.readBool(kEcoMode, "Eco Mode", false);
    // Each flag is looked up by the caption at the same index, so a missing or misspelt key leaves
    // that flag false.
    for (size_t i = 0; i < DownloadOptionKeys.size(); ++i)
        downloadOptions[i] = ini.readBool(kDownload, DownloadOptionKeys[i], false);
    for (size_t i = 0; i < InterfaceOptionKeys.size(); ++i)
        interfaceOptions[i] = ini.readBool(kInterface, InterfaceOptionKeys[i], false);
    return ok;
}

// The result of the first load is ignored and no error pointer is passed, so a damaged old file
// never stops the save; only the final write can fail.
bool WebToolsSettings::save(const std::string &file, std::string *error) const
{
    IniFile ini(file);
    // An unreadable old file is replaced rather than losing the settings.
    ini.load();
    ini.writeBool(kWebPage, "Last Visited Page", LastVisited);
    ini.writeInteger(kPosition, "Left", Left);
    ini.writeInteger(kPosition, "Top", Top);
    ini.writeInteger(kSize, "Height", Height);
    ini.writeInteger(kSize, "Width", Width);
    // New keys appear in the order they are written, so System Panel comes before Speed Buttons
    // here even though load reads them the other way round.
    ini.writeBool(kPanels, "System Panel", SystemPanel);
    ini.writeBool(kPanels, "Speed Buttons", SpeedButtons);
    ini.writeBool(kEcoMode, "Eco Mode", EcoMode);
    for (size_t i = 0; i < DownloadOptionKeys.size(); ++i)
        ini.writeBool(kDownload, DownloadOptionKeys[i], downloadOptions[i]);
    for (size_t i = 0; i < InterfaceOptionKeys.size(); ++i)
        ini.writeBool(kInterface, InterfaceOptionKeys[i], interfaceOptions[i]);
    // The error text is filled only from this write.
    return ini.save(error);
}

} // namespace umb
