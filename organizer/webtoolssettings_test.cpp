/*
 * Google Test checks of WebToolsSettings and OrganizerFiles, each run in a scratch folder under
 * /tmp. Load cases are parameterized over literal INI text and compared whole against expected
 * settings. A save test makes a round trip and then inspects the written file's keys, values,
 * comments and section order. Further tests cover an unwritable path and OrganizerFiles copying
 * the delivered defaults without replacing the user's files.
 */
#include "webtoolssettings.h"

#include "inifile.h"
#include "organizerfiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using umb::WebToolsSettings;

namespace {

// mkdtemp swaps the XXXXXX for a unique suffix and creates the folder, and the destructor deletes
// it with everything inside it.
class TempFolder {
public:
    TempFolder()
    {
        char pattern[] = "/tmp/webtools-XXXXXX";
        m_path = ::mkdtemp(pattern);
    }
    ~TempFolder() { fs::remove_all(m_path); }
    // With no name the result ends in "/", which the folder-problem test uses to build the
    // expected path.
    std::string path(const std::string &name = {}) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

void writeFile(const std::string &path, const std::string &text)
{
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the next line runs; binary mode keeps "\n" unchanged.
    std::ofstream(path, std::ios::binary) << text;
}

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct LoadCase {
    const char *name;
    const char *file; // nullptr: no file at all
    WebToolsSettings expected;
};

// Starts from default settings and applies only the change, so each case states just what differs
// from the defaults.
WebToolsSettings with(auto change)
{
    WebToolsSettings s;
    change(s);
    return s;
}

class WebToolsLoad : public testing::TestWithParam<LoadCase> {};

TEST_P(WebToolsLoad, ReadsWhatTheWindowRestores)
{
    TempFolder dir;
    const std::string file = dir.path("WebTools.ini");
    // The NoFile case still expects load to return true: a missing file is not a read error.
    if (GetParam().file)
        writeFile(file, GetParam().file);
    WebToolsSettings s;
    s.Width = 1234; // load starts from the defaults, not from what was there
    EXPECT_TRUE(s.load(file));
    EXPECT_EQ(s, GetParam().expected);
}

// The name lambda gives each case its readable test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, WebToolsLoad,
    testing::Values(
        LoadCase{"NoFile", nullptr, WebToolsSettings()},
        LoadCase{"EmptyFile", "", WebToolsSettings()},
        LoadCase{"SectionsInOtherCase",
                 "[position]\nleft=40\nTOP=30\n[Size]\nHEIGHT=600\nwidth=1000\n[Panels Visible]\n"
                 "system panel=1\nspeed buttons=0\n[eco mode]\neco mode=5\n[web page]\nlast visited page=-1\n",
                 with([](WebToolsSettings &s) {
                     // "eco mode=5" and "last visited page=-1" both read as true, since any
                     // integer other than 0 counts as on.
                     s.Left = 40;
                     s.Top = 30;
                     s.Height = 600;
                     s.Width = 1000;
                     s.SystemPanel = true;
                     s.SpeedButtons = false;
                     s.EcoMode = true;
                     s.LastVisited = true;
                 })},
        LoadCase{"SizeUnderTheMinimumIsRaised", "[SIZE]\nWidth=700\nHeight=10\n", WebToolsSettings()},
        LoadCase{"DamagedValuesReadAsDefaults",
                 "[POSITION]\nLeft=x12\n[SIZE]\nWidth=wide\n[PANELS VISIBLE]\nSpeed Buttons=yes\n"
                 "System Panel=\n[DOWNLOAD OPTIONS]\nDownload images=true\n",
                 WebToolsSettings()},
        LoadCase{"OptionKeysByCaption",
                 "[DOWNLOAD OPTIONS]\nwork offline=1\nDownload images=1\n"
                 "[USER INTERFACE OPTIONS]\nForce User Activation On ActiveX Java=1\ndisable text select=1\n",
                 with([](WebToolsSettings &s) {
                     // Indices 0 and 18, and 0 and 28, are the first and last captions of each
                     // list, matched here in a different letter case.
                     s.downloadOptions[0] = true;
                     s.downloadOptions[18] = true;
                     s.interfaceOptions[0] = true;
                     s.interfaceOptions[28] = true;
                 })}),
    [](const auto &info) { return std::string(info.param.name); });

// The prewritten file holds a comment, a section in another spelling and a foreign section, all of
// which the save must keep.
TEST(WebToolsSave, RoundTripKeepsEveryValueAndWritesAllKeysInOrder)
{
    TempFolder dir;
    const std::string file = dir.path("WebTools.ini");
    writeFile(file, "; kept\n[Position]\nLeft=1\n[Other]\nMine=yes\n");

    WebToolsSettings s;
    s.LastVisited = true;
    s.Left = -20;
    s.Top = 15;
    s.Height = 720;
    s.Width = 1280;
    s.SystemPanel = true;
    s.SpeedButtons = false;
    s.EcoMode = true;
    s.downloadOptions[3] = true;
    s.interfaceOptions[17] = true;
    ASSERT_TRUE(s.save(file));

    WebToolsSettings back;
    ASSERT_TRUE(back.load(file));
    // The defaulted operator== compares every field, both option arrays included.
    EXPECT_EQ(back, s);

    umb::IniFile ini(file);
    ASSERT_TRUE(ini.load());
    // Every key is written, including the false ones, so the counts equal the caption counts.
    EXPECT_EQ(ini.keys("DOWNLOAD OPTIONS").size(), WebToolsSettings::DownloadOptionKeys.size());
    EXPECT_EQ(ini.keys("USER INTERFACE OPTIONS").size(), WebToolsSettings::InterfaceOptionKeys.size());
    for (const std::string &section : {"DOWNLOAD OPTIONS", "USER INTERFACE OPTIONS"}) {
        for (const std::string &key : ini.keys(section)) {
            const std::string value = ini.readString(section, key, "?");
            // Booleans must be stored as the text 0 or 1.
            EXPECT_TRUE(value == "0" || value == "1") << key << "=" << value;
        }
    }
    const std::string text = readFile(file);
    EXPECT_NE(text.find("; kept"), std::string::npos);
    EXPECT_NE(text.find("Mine=yes"), std::string::npos);
    // A section already spelled otherwise keeps its spelling; the others are
    // written as the file's own.
    EXPECT_EQ(ini.sections(), (std::vector<std::string>{"Position", "Other", "WEB PAGE", "SIZE",
                                                        "PANELS VISIBLE", "ECO MODE", "DOWNLOAD OPTIONS",
                                                        "USER INTERFACE OPTIONS"}));
    // Within a section the keys follow the order save writes them.
    EXPECT_LT(text.find("Height=720"), text.find("Width=1280"));
    EXPECT_LT(text.find("System Panel=1"), text.find("Speed Buttons=0"));
}

TEST(WebToolsSave, AFolderThatCannotBeWrittenIsReported)
{
    WebToolsSettings s;
    std::string error;
    // A folder cannot be created under /proc, so the save fails and must explain why.
    EXPECT_FALSE(s.save("/proc/no-such-folder/WebTools.ini", &error));
    EXPECT_FALSE(error.empty());
}

TEST(OrganizerFiles, CopiesMissingDefaultsAndKeepsTheUsersFiles)
{
    TempFolder dir;
    const std::string delivered = dir.path("share/");
    fs::create_directories(delivered + "Config");
    fs::create_directories(delivered + "MDB");
    writeFile(delivered + "Config/WebTools.ini", "[SIZE]\nWidth=900\n");
    writeFile(delivered + "MDB/WebPages.XML", "pages");
    writeFile(delivered + "MDB/UmbApp.XML", "apps");
    // WebMail.XML is not delivered: its copy fails quietly.

    umb::OrganizerFiles files(umb::SuiteFolders(dir.path("docs")), delivered);
    // The user's own UmbApp.XML exists before prepare runs, so the test can check that it
    // survives.
    fs::create_directories(files.folders().mdb());
    writeFile(files.folders().mdb() + "UmbApp.XML", "mine");
    files.prepare();

    EXPECT_EQ(readFile(files.settingsFile()), "[SIZE]\nWidth=900\n");
    EXPECT_EQ(readFile(files.folders().mdb() + "WebPages.XML"), "pages");
    EXPECT_EQ(readFile(files.folders().mdb() + "UmbApp.XML"), "mine");
    EXPECT_FALSE(fs::exists(files.folders().mdb() + "WebMail.XML"));
    EXPECT_EQ(files.configFolderProblem(), "");
}

TEST(OrganizerFiles, ConfigFolderThatCannotBeMadeGivesTheWarning)
{
    TempFolder dir;
    // A file where the suite folder should be: no folder can be made below it.
    writeFile(dir.path("Vantrel"), "");
    umb::OrganizerFiles files(umb::SuiteFolders(dir.path()), dir.path("share/"));
    files.prepare();
    // The warning quotes the folder that could not be made, including its trailing separator.
    EXPECT_EQ(files.configFolderProblem(), "Cannot create " + dir.path("Vantrel/Config/") + " directory!");
}

TEST(OrganizerFiles, DeliveredSettingsHoldEveryKey)
{
    WebToolsSettings s;
    // UMB_ORGANIZER_SHARE_DIR comes from the build, so this checks the settings file as delivered,
    // including "Download images" being on.
    ASSERT_TRUE(s.load(UMB_ORGANIZER_SHARE_DIR "/Config/WebTools.ini"));
    umb::IniFile ini(UMB_ORGANIZER_SHARE_DIR "/Config/WebTools.ini");
    ASSERT_TRUE(ini.load());
    for (auto key : WebToolsSettings::DownloadOptionKeys)
        EXPECT_TRUE(ini.hasKey("DOWNLOAD OPTIONS", key)) << key;
    for (auto key : WebToolsSettings::InterfaceOptionKeys)
        EXPECT_TRUE(ini.hasKey("USER INTERFACE OPTIONS", key)) << key;
    EXPECT_TRUE(s.downloadOptions[0]);
}

} // namespace
