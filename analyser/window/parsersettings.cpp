/*
 * Reads and writes the analyser window's position and size in the Position section of an ini file.
 * Keys that are absent give 0, 0, 500 and 800.
 */
#include "parsersettings.h"

#include "inifile.h"
#include "suitefolders.h"

namespace umb {

namespace {
constexpr const char *kSection = "Position";
}

std::string parserSettingsFile()
{
    return SuiteFolders().config() + "UmbParser.ini";
}

WindowPosition readWindowPosition(const std::string &file)
{
    IniFile ini(file);
    // The load result is not checked here; missing keys fall back to the defaults below.
    ini.load();
    WindowPosition p;
    p.Left = ini.readInteger(kSection, "Left", 0);
    p.Top = ini.readInteger(kSection, "Top", 0);
    p.Height = ini.readInteger(kSection, "Height", 500);
    p.Width = ini.readInteger(kSection, "Width", 800);
    return p;
}

bool writeWindowPosition(const std::string &file, const WindowPosition &position, std::string *error)
{
    IniFile ini(file);
    // An unreadable old file is replaced rather than leaving the size unsaved.
    ini.load();
    ini.writeInteger(kSection, "Left", position.Left);
    ini.writeInteger(kSection, "Width", position.Width);
    ini.writeInteger(kSection, "Top", position.Top);
    ini.writeInteger(kSection, "Height", position.Height);
    // Only the save reports failure, through its return value and error.
    return ini.save(error);
}

} // namespace umb
