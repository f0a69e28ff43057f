/*
 * Checks the host report's exact lines, blank lines and style against a source whose values name
 * their own lines, the security line for a set of addresses, and the Linux folder lookup of
 * SystemHostInformation. The folder test points HOME at a temporary folder holding its own
 * user-dirs.dirs and restores HOME afterwards.
 */
#include "hostinformation.h"
#include "styleddocument.h"
#include "systemhostinformation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace umb {
namespace {

// Every value names its own line, so a line written in the wrong place or
// with the wrong value shows.
class NamedSource : public HostInformationSource {
public:
    std::string address = "http://example.org/";
    std::string computerName() const override { return "pc"; }
    std::string localAddress() const override { return "10.0.0.7"; }
    std::string homePage() const override { return "http://home/"; }
    std::string lastVisitedPage() const override { return "http://last/"; }
    std::string currentAddress() const override { return address; }
    // Returns "/f" plus the enum's ordinal, so "/f0" is Connections and "/f16" is ProgramFilesX86,
    // and the expected list below ties each folder label to its HostFolder.
    std::string folder(HostFolder which) const override { return "/f" + std::to_string(int(which)); }
};

TEST(HostReport, LabelsValuesAndBlankLinesBetweenBlocks)
{
    StyledDocument doc;
    ShowHostInformation(doc, NamedSource());
    // The six "" entries come from the "\r\n" added to each line that ends a block; the last three
    // lines end without one, so the report has no trailing blank line.
    const std::vector<std::string> expected{
        "Computer Name:\tpc",
        "Local IP Address:\t10.0.0.7",
        "",
        "Home Page:\thttp://home/",
        "Last Visited Page:\thttp://last/",
        "Security Status:\tThe page is not secured.",
        "",
        "Connections:\t/f0",
        "Computers:\t/f1",
        "",
        "Favorites Path:\t/f2",
        "History Path:\t/f3",
        "Cookies Path:\t/f4",
        "",
        "Admin Tools:\t/f5",
        "System Tools:\t/f6",
        "System X86:\t/f7",
        "System Folder:\t/f8",
        "Resources:\t/f9",
        "",
        "Documents:\t/f10",
        "My Music:\t\t/f11",
        "My Pictures:\t/f12",
        "My Video:\t\t/f13",
        "",
        "User Profile:\t/f14",
        "Program File:\t/f15",
        "Files X86:\t\t/f16",
    };
    EXPECT_EQ(doc.lines(), expected);
}

TEST(HostReport, KeepsTheSinksStyle)
{
    // Any style differing from the sink's default will do; every run must keep it, so
    // ShowHostInformation sets no colour or weight of its own.
    TextStyle olive;
    olive.color = {98, 98, 49};
    olive.bold = true;
    StyledDocument doc(olive);
    ShowHostInformation(doc, NamedSource());
    for (const Paragraph &p : doc.paragraphs())
        for (const TextRun &r : p.runs)
            EXPECT_EQ(r.style, olive) << r.text;
}

TEST(HostReport, SecurityStatusByAddress)
{
    const struct {
        const char *address;
        const char *status;
    } cases[] = {
        {"", "The page is not secured."},
        {"http://example.org/", "The page is not secured."},
        {"https://example.org/", "It is a secure web page."},
        // Only the page's own protocol makes it secure.
        {"http://example.org/?next=https://bank/", ""},
        {"HTTPS://example.org/", "The page is not secured."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(securityStatus(c.address), c.status) << c.address;
}

// The user folders come from user-dirs.dirs; the browser's folders are the
// program's own; a folder Linux does not have stays empty.
TEST(HostReport, SystemFoldersFromUserDirsAndTheBrowser)
{
    namespace fs = std::filesystem;
    // A folder named after the process id, so concurrent runs of the test do not share a HOME.
    const fs::path home = fs::temp_directory_path() / ("hostinfo-" + std::to_string(::getpid()));
    fs::create_directories(home / ".config");
    // One entry uses "$HOME", which must expand against the HOME set below; there is no video
    // entry, so Videos stays "".
    std::ofstream(home / ".config/user-dirs.dirs") << "XDG_MUSIC_DIR=\"$HOME/Musik\"\n"
                                                      "XDG_PICTURES_DIR=\"/srv/pictures\"\n";
    const char *oldHome = std::getenv("HOME");
    // Copied before setenv, since the pointer getenv returned may not survive the change; HOME is
    // restored only if it was set.
    const std::string savedHome = oldHome ? oldHome : "";
    ::setenv("HOME", home.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");

    // The three browser folders come straight from these facts, not from the file system.
    BrowserFacts facts;
    facts.favoritesFolder = "/data/Favorites";
    facts.historyFolder = "/data/history";
    facts.cookieStore = "/data/profile";
    // Built only after HOME and XDG_CONFIG_HOME are changed, so it finds the file written above
    // under HOME's .config.
    const SystemHostInformation info(facts);
    EXPECT_EQ(info.folder(HostFolder::Music), home.string() + "/Musik");
    EXPECT_EQ(info.folder(HostFolder::Pictures), "/srv/pictures");
    EXPECT_EQ(info.folder(HostFolder::Videos), "");
    EXPECT_EQ(info.folder(HostFolder::Profile), home.string());
    EXPECT_EQ(info.folder(HostFolder::Favorites), "/data/Favorites");
    EXPECT_EQ(info.folder(HostFolder::History), "/data/history");
    EXPECT_EQ(info.folder(HostFolder::Cookies), "/data/profile");
    // Folders with no Linux counterpart stay empty.
    EXPECT_EQ(info.folder(HostFolder::ComputersNearMe), "");
    EXPECT_EQ(info.folder(HostFolder::ProgramFilesX86), "");
    // Read from the real system, so only its presence is checked.
    EXPECT_FALSE(info.computerName().empty());

    if (oldHome)
        ::setenv("HOME", savedHome.c_str(), 1);
    fs::remove_all(home);
}

} // namespace
} // namespace umb
