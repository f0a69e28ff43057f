/*
 * Exercises the system report writers and the helpers that gather their facts, using a fixed
 * in-memory source instead of the running machine. FakeSystem answers every SystemSource query
 * with set values. Tests fill its volumes and folders, call WriteSystemReport or WriteDiskInfo
 * into a StyledDocument, then compare the document's lines or its bold paragraphs. The SystemFacts
 * tests call the parsers directly with literal text: version lists, user-dirs files with an
 * environment lookup passed as a lambda, and mountinfo lines. None of them reads files or the
 * environment.
 */
#include "styleddocument.h"
#include "systemreport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace umb;

namespace {

// A source with fixed answers. Volumes and folders start empty, so a test that needs disks or
// folders must fill them before writing the report.
class FakeSystem : public SystemSource {
public:
    // A long value, used to check that the report prints long values whole.
    std::string computer = "a-very-long-computer-name-of-40-letters";
    std::vector<Volume> volumes;
    std::vector<std::pair<std::string, std::string>> folders;

    std::string computerName() override { return computer; }
    std::string userName() override { return "someone-with-a-long-name"; }
    std::string dotNetVersion() override { return "8.0.11"; }
    // A page size of 4096 and a granularity of 65536 become the 4 and 64 KByte lines checked
    // below.
    MemoryLayout memoryLayout() override
    {
        MemoryLayout m;
        m.lowestAddress = 0x10000;
        m.pageSize = 4096;
        m.allocationGranularity = 65536;
        m.numberOfProcessors = 2;
        return m;
    }
    std::vector<Volume> fixedVolumes() override { return volumes; }
    std::vector<std::string> displayDevices() override { return {"card0 driver", "card1 driver"}; }
    std::vector<std::pair<std::string, std::string>> shellFolders() override { return folders; }
};

// Collects the text of every paragraph whose first run is bold, which in the report are the
// section and folder titles. A paragraph with no runs is skipped rather than read.
std::vector<std::string> boldLines(const StyledDocument &doc)
{
    std::vector<std::string> out;
    for (const Paragraph &p : doc.paragraphs())
        if (!p.runs.empty() && p.runs.front().style.bold)
            out.push_back(p.text());
    return out;
}

} // namespace

TEST(SystemReport, SectionsTitlesAndValues)
{
    FakeSystem source;
    source.folders = {{"Desktop", "/home/u/Desktop"}, {"Music", "/home/u/Music"}};
    StyledDocument doc;
    WriteSystemReport(doc, source);
    // Folders become subsections numbered under section 5, in the order the source lists them.
    const std::vector<std::string> bold = {"1. SYSTEM INFO", "2. CPU INFO", "3. HDD INFO",
                                           "4. DISPLAY ADAPTERS INFORMATION", "5. SPECIAL WINDOWS FOLDERS",
                                           "5.1. Desktop", "5.2. Music"};
    EXPECT_EQ(boldLines(doc), bold);

    const auto lines = doc.lines();
    const auto has = [&](const std::string &line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    // A long name is shown whole, never cut to an empty value.
    EXPECT_TRUE(has("Computer name:\t\ta-very-long-computer-name-of-40-letters"));
    EXPECT_TRUE(has("User name:\t\tsomeone-with-a-long-name"));
    EXPECT_TRUE(has(".NET Version:\t\t8.0.11"));
    // 4096 bytes is shown as 4 in KByte units, and the tab padding is part of the expected line.
    EXPECT_TRUE(has("Page size:\t\t\t\t\t4\tKByte"));
    EXPECT_TRUE(has("Granularity with which virtual memory is allocated:\t64\tKByte"));
    EXPECT_TRUE(has("card1 driver"));
    // Folders: bold name, path, blank; the report ends with one more blank.
    const std::vector<std::string> tail = {"5.2. Music", "/home/u/Music", "", ""};
    // Compares the last four lines, so the document must hold at least four lines for lines.end()
    // - 4 to be valid.
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), lines.end() - 4));
}

TEST(SystemReport, DiskBlocksInOneAddition)
{
    FakeSystem source;
    StyledDocument doc;
    WriteDiskInfo(doc, source);
    EXPECT_EQ(doc.lines(), std::vector<std::string>{""}); // no disk: one blank line

    // The fields follow the order the expected lines show: mount point, name, file system, serial,
    // max component length, flags.
    Volume root{"/", "rootfs", "ext4", 0x985E56EC, 255, 0x3};
    Volume home{"/home", "", "xfs", 0xAB, 255, 0x80003};
    source.volumes = {root, home};
    doc.clear();
    WriteDiskInfo(doc, source);
    // The serial prints as eight upper-case hex digits (0xAB gives 000000AB) and the flags as at
    // least four (0x3 gives 0003, 0x80003 gives 80003). An empty name still prints its label, each
    // block ends with a blank line, and one more blank line closes the section.
    const std::vector<std::string> expected = {
        "Disk:\t\t\t/", "Name:\t\t\trootfs", "File system:\t\text4", "Serial No:\t\t\t985E56EC",
        "Max component length:\t255", "Flags: \t\t\t0003", "",
        "Disk:\t\t\t/home", "Name:\t\t\t", "File system:\t\txfs", "Serial No:\t\t\t000000AB",
        "Max component length:\t255", "Flags: \t\t\t80003", "", ""};
    EXPECT_EQ(doc.lines(), expected);
}

TEST(SystemFacts, HighestVersionAndNumberFormats)
{
    // Components compare as numbers, so 8.0.11 beats 8.0.2.
    EXPECT_EQ(highestVersion({"6.0.36", "8.0.11", "8.0.2", "7.0.20"}), "8.0.11");
    // A final release ranks above a preview of the same version, yet a pre-release that is alone
    // at the top still wins over a lower release. Strings that are not versions give an empty
    // result.
    EXPECT_EQ(highestVersion({"9.0.0-preview.3", "8.0.11", "9.0.0"}), "9.0.0");
    EXPECT_EQ(highestVersion({"9.0.0-rc.1", "8.0.11"}), "9.0.0-rc.1");
    EXPECT_EQ(highestVersion({"current", "notes"}), "");
    // 65536 / 1024 = 64 prints without decimals, while 1536 / 1024 = 1.5 keeps its fraction.
    EXPECT_EQ(kbyteAmount(65536), "64");
    EXPECT_EQ(kbyteAmount(1536), "1.5");
    // The address is zero-padded to two hex digits per pointer byte: 16 digits on 64-bit builds
    // and 8 on 32-bit builds.
    EXPECT_EQ(addressText(0x10000), sizeof(void *) == 8 ? "0000000000010000" : "00010000");
}

TEST(SystemFacts, UserDirsInFileOrder)
{
    // The comment line is ignored. $HOME is replaced by the given home, and absolute paths pass
    // through unchanged.
    const char *text = "# written by xdg-user-dirs-update\n"
                       "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                       "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
                       "XDG_PUBLICSHARE_DIR=\"/srv/public\"\n";
    // Names come from XDG_<NAME>_DIR with only the first letter kept upper-case, so PUBLICSHARE
    // becomes Publicshare.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Desktop", "/home/u/Desktop"}, {"Download", "/home/u/Downloads"}, {"Publicshare", "/srv/public"}};
    EXPECT_EQ(parseUserDirs(text, "/home/u"), expected);
}

// Without user-dirs.dirs the folder section still lists the standard
// folders at their XDG defaults; entries of the file and absolute
// XDG_<NAME>_DIR variables take precedence.
TEST(SystemFacts, UserFoldersFallBackToXdgDefaults)
{
    using Folders = std::vector<std::pair<std::string, std::string>>;
    // Every variable reads as empty, so only the file and the defaults count.
    const auto noEnv = [](const std::string &) { return std::string(); };
    const Folders defaults = {{"Desktop", "/home/u/Desktop"},     {"Download", "/home/u/Downloads"},
                              {"Templates", "/home/u/Templates"}, {"Publicshare", "/home/u/Public"},
                              {"Documents", "/home/u/Documents"}, {"Music", "/home/u/Music"},
                              {"Pictures", "/home/u/Pictures"},   {"Videos", "/home/u/Videos"}};
    EXPECT_EQ(userFoldersFrom("", "/home/u", noEnv), defaults);

    // File entries come first in file order, then the defaults the file did not name, for eight
    // entries in total.
    const Folders partial = userFoldersFrom("XDG_MUSIC_DIR=\"/srv/music\"\nXDG_DESKTOP_DIR=\"$HOME/Desk\"\n", "/home/u", noEnv);
    ASSERT_EQ(partial.size(), 8u);
    EXPECT_EQ(partial[0], (std::pair<std::string, std::string>{"Music", "/srv/music"}));
    EXPECT_EQ(partial[1], (std::pair<std::string, std::string>{"Desktop", "/home/u/Desk"}));
    EXPECT_EQ(partial[2], (std::pair<std::string, std::string>{"Download", "/home/u/Downloads"}));

    // The absolute value overrides Documents. The relative Videos value is ignored, so Videos
    // keeps its default.
    const auto env = [](const std::string &name) {
        return name == "XDG_DOCUMENTS_DIR" ? std::string("/data/docs")
               : name == "XDG_VIDEOS_DIR" ? std::string("relative/ignored")
                                          : std::string();
    };
    const Folders overridden = userFoldersFrom("", "/home/u", env);
    // Index 4 is Documents and index 7 is Videos in the default order above.
    EXPECT_EQ(overridden[4].second, "/data/docs");
    EXPECT_EQ(overridden[7].second, "/home/u/Videos");
}

TEST(SystemFacts, MountInfoFields)
{
    // The fields are mount ID, parent, major:minor, root, mount point, options, optional fields up
    // to '-', then file system, source and super options. The first line's shared:1 checks that
    // optional fields are skipped, and \040 is an octal escape for a space.
    const char *text =
        "29 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
        "30 29 8:2 / /mnt/my\\040disk rw - vfat /dev/sda2 rw\n"
        "31 29 8:1 /srv /srv rw - ext4 /dev/sda1 rw\n";
    const auto entries = parseMountInfo(text);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].device, "8:1");
    EXPECT_EQ(entries[0].fileSystem, "ext4");
    EXPECT_EQ(entries[1].mountPoint, "/mnt/my disk");
    EXPECT_EQ(entries[1].source, "/dev/sda2");
    EXPECT_EQ(entries[2].root, "/srv");
}
