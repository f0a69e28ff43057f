#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// System facts for flowmere's system report, read from Linux's own sources.
//
// Linux decisions:
// - The computer name is the whole host name (gethostname), however long.
// - The .NET version is the highest runtime folder under
//   shared/Microsoft.NETCore.App of the usual install roots ($DOTNET_ROOT,
//   /usr/share/dotnet, /usr/lib/dotnet, /usr/lib64/dotnet, /opt/dotnet,
//   ~/.dotnet), empty when there is none.
// - Memory layout: the lowest address is vm.mmap_min_addr, the highest the
//   last user-space byte (x86-64: 0x7FFFFFFFEFFF), the allocation
//   granularity is the page size (mmap works in pages).
// - OEMID and processor type use the numbers a Windows machine of the same
//   architecture reports (x86-64: 9 and 8664, x86: 0 and 586, ARM64: 12
//   and 0); the revision is model << 8 | stepping on x86.
// - Fixed disks are the mounted file systems on block devices that are
//   neither removable nor optical nor loop devices, each device once, named
//   by mount point. The serial is the low 32 bits of statvfs' f_fsid; the
//   flags are Windows file system flags: 0x1 case-sensitive search (not on
//   FAT, exFAT, NTFS), 0x2 case-preserved names, 0x80000 read-only volume.
// - Display devices are the DRM cards (/sys/class/drm/cardN), else the frame
//   buffers, in number order.
// - Shell folders are the XDG user directories (user-dirs.dirs) in file
//   order; XDG_DESKTOP_DIR is named "Desktop".
namespace umb {

std::string computerName();
std::string userName();

// The highest of the version folder names ("8.0.11", "9.0.0-preview.3");
// names that do not start with a number are skipped; empty when none.
std::string highestVersion(const std::vector<std::string> &names);
std::string dotNetVersion();

struct MemoryLayout {
    std::uint64_t lowestAddress = 0;
    std::uint64_t highestAddress = 0;
    std::uint64_t allocationGranularity = 0;
    std::uint64_t pageSize = 0;
    std::uint64_t activeProcessorMask = 0;
    std::uint32_t oemId = 0;
    std::uint32_t numberOfProcessors = 0;
    std::uint32_t processorType = 0;
    std::uint16_t processorRevision = 0;
};
MemoryLayout memoryLayout();

struct Volume {
    std::string mountPoint;
    std::string label;
    std::string fileSystem;
    std::uint32_t serial = 0;
    std::uint64_t maxComponentLength = 0;
    std::uint32_t flags = 0;
};

struct MountEntry {
    std::string device;     // major:minor
    std::string root;
    std::string mountPoint;
    std::string fileSystem;
    std::string source;
};
std::vector<MountEntry> parseMountInfo(std::string_view text);
std::vector<Volume> fixedVolumes();

std::vector<std::string> displayDevices();

// (name, path) pairs of a user-dirs.dirs text, $HOME expanded.
std::vector<std::pair<std::string, std::string>> parseUserDirs(std::string_view text, const std::string &home);
// The user folders: the entries of the user-dirs.dirs text in file order,
// then each of the eight standard folders the text lacks at its XDG default
// (~/Desktop, ~/Downloads, ...), as documentsFolder() does; an absolute
// XDG_<NAME>_DIR from env overrides either.
std::vector<std::pair<std::string, std::string>>
userFoldersFrom(std::string_view userDirsText, const std::string &home,
                const std::function<std::string(const std::string &)> &env);
std::vector<std::pair<std::string, std::string>> userFolders();

} // namespace umb
