/*
 * Collects system facts for a report: host and user names, the newest installed .NET runtime,
 * memory and processor layout, fixed disk volumes, display devices and the user's XDG folders. The
 * data comes from /proc, /sys, /dev/disk and POSIX calls, read as text and parsed by small local
 * helpers. Missing files and failed calls give empty strings, zeros or fewer entries, never an
 * error value. parseMountInfo, parseUserDirs, highestVersion and userFoldersFrom take their input
 * as arguments, so they work on any text, not just the live system.
 */
#include "sysinfo.h"

#include "resolverconfig.h"

#include <pwd.h>
#include <sched.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace umb {

namespace fs = std::filesystem;

namespace {

std::string trimmed(std::string s)
{
    // Strips only trailing newlines, blanks and carriage returns; leading whitespace stays.
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ' || s.back() == '\r'))
        s.pop_back();
    return s;
}

// This local version returns $HOME unmodified, trailing '/' included, and looks up the effective
// uid when HOME is empty.
std::string homeFolder()
{
    if (const char *h = std::getenv("HOME"); h && *h)
        return h;
    if (const passwd *pw = ::getpwuid(::geteuid()))
        return pw->pw_dir;
    return {};
}

// Numeric parts of "9.0.0-preview.3" and whether it is a release.
struct VersionKey {
    std::vector<long> parts;
    bool release = true;
    // The defaulted <=> compares parts first, then release. So 9.0.0 ranks above 9.0.0-preview.3,
    // and 9.0 ranks below 9.0.0 as a shorter prefix.
    auto operator<=>(const VersionKey &) const = default;
};

bool versionKey(const std::string &name, VersionKey &key)
{
    // Names that do not start with a digit are not versions.
    if (name.empty() || name[0] < '0' || name[0] > '9')
        return false;
    const std::size_t dash = name.find('-');
    const std::string_view numbers = std::string_view(name).substr(0, dash);
    // Text after the first '-' only marks a pre-release: "9.0.0-preview.3" gives parts {9,0,0}
    // with release false.
    key.release = dash == std::string::npos;
    std::size_t i = 0;
    while (i < numbers.size()) {
        long v = 0;
        const auto r = std::from_chars(numbers.data() + i, numbers.data() + numbers.size(), v);
        if (r.ec != std::errc())
            return false;
        key.parts.push_back(v);
        i = static_cast<std::size_t>(r.ptr - numbers.data());
        // Any character other than '.' after a number rejects the name, as in "9.0a".
        if (i < numbers.size() && numbers[i] != '.')
            return false;
        ++i;
    }
    return true;
}

std::string cpuinfoValue(const std::string &text, std::string_view key)
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t nl = text.find('\n', start);
        if (nl == std::string::npos)
            nl = text.size();
        const std::string_view line(text.data() + start, nl - start);
        start = nl + 1;
        if (line.starts_with(key)) {
            const std::size_t colon = line.find(':');
            // Only blanks or tabs may stand between the key and the colon, so "model" does not
            // match the "model name" line.
            if (colon != std::string_view::npos && line.substr(0, colon).find_first_not_of(" \t", key.size()) == std::string_view::npos) {
                std::string_view v = line.substr(colon + 1);
                while (!v.empty() && v.front() == ' ')
                    v.remove_prefix(1);
                // The first matching line wins, which is the first processor's entry.
                return std::string(v);
            }
        }
    }
    return {};
}

unsigned long numberOf(const std::string &s, int base = 10)
{
    unsigned long v = 0;
    std::string_view t = s;
    if (base == 16 && t.starts_with("0x"))
        t.remove_prefix(2);
    // A failed parse gives 0. With base 16, an optional "0x" prefix is skipped first.
    std::from_chars(t.data(), t.data() + t.size(), v, base);
    return v;
}

// Octal escapes of mountinfo fields ("\040" for a blank) and the hex ones
// of udev's link names ("\x20").
std::string unescape(std::string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // "\x20" takes four characters from i, so i + 3 must lie inside s; i += 3 plus the loop's
        // ++i skips all four.
        if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] == 'x') {
            unsigned v = 0;
            if (std::from_chars(s.data() + i + 2, s.data() + i + 4, v, 16).ptr == s.data() + i + 4) {
                out += static_cast<char>(v);
                i += 3;
                continue;
            }
        }
        if (s[i] == '\\') {
            int v = 0;
            bool ok = true;
            // Exactly three octal digits make an escape: "\040" becomes a blank. Anything else
            // keeps the backslash as an ordinary character.
            for (std::size_t k = 1; k <= 3; ++k) {
                if (i + k >= s.size() || s[i + k] < '0' || s[i + k] > '7') {
                    ok = false;
                    break;
                }
                v = v * 8 + (s[i + k] - '0');
            }
            if (ok) {
                out += static_cast<char>(v);
                i += 3;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

bool isRemovableOrOptical(const std::string &device)
{
    const std::size_t colon = device.find(':');
    // device is "major:minor" as mountinfo gives it; only the major number is tested here.
    const unsigned long major = numberOf(device.substr(0, colon));
    if (major == 11 || major == 7) // optical (sr), loop
        return true;
    const fs::path sys = "/sys/dev/block/" + device;
    std::error_code ec;
    // A partition has no removable attribute of its own, so its parent disk's attribute, one level
    // up, is tried next.
    for (const fs::path &p : {sys / "removable", sys / ".." / "removable"}) {
        if (fs::exists(p, ec))
            return trimmed(readTextFile(p.string())) == "1";
    }
    return false;
}

std::string labelOf(const std::string &source)
{
    std::error_code ec;
    // Resolves links such as /dev/disk/by-uuid entries, so both sides compare as the real device
    // node.
    const fs::path device = fs::canonical(source, ec);
    if (ec)
        return {};
    for (const auto &entry : fs::directory_iterator("/dev/disk/by-label", ec)) {
        std::error_code e2;
        // Each label link is resolved as well; the first one pointing at the same node gives the
        // label.
        if (fs::canonical(entry.path(), e2) == device && !e2)
            return unescape(entry.path().filename().string()); // udev escapes blanks as \x20
    }
    return {};
}

} // namespace

std::string computerName()
{
    // The extra zeroed byte keeps the name terminated, since gethostname need not terminate a
    // truncated name.
    char buf[HOST_NAME_MAX + 1] = {};
    if (::gethostname(buf, sizeof buf - 1) != 0)
        return {};
    return buf;
}

std::string userName()
{
    // The effective user's password entry wins; $USER is only a fallback.
    if (const passwd *pw = ::getpwuid(::geteuid()))
        return pw->pw_name;
    if (const char *u = std::getenv("USER"))
        return u;
    return {};
}

std::string highestVersion(const std::vector<std::string> &names)
{
    std::string best;
    VersionKey bestKey;
    bool have = false;
    for (const std::string &name : names) {
        VersionKey key;
        if (!versionKey(name, key))
            continue;
        // Only a strictly greater key replaces the best one, so among equal keys the first name
        // listed is kept; invalid names never count.
        if (!have || bestKey < key) {
            best = name;
            bestKey = key;
            have = true;
        }
    }
    return best;
}

std::string dotNetVersion()
{
    std::vector<std::string> roots;
    if (const char *r = std::getenv("DOTNET_ROOT"); r && *r)
        roots.emplace_back(r);
    for (const char *r : {"/usr/share/dotnet", "/usr/lib/dotnet", "/usr/lib64/dotnet", "/opt/dotnet"})
        roots.emplace_back(r);
    if (const std::string home = homeFolder(); !home.empty())
        roots.push_back(home + "/.dotnet");
    std::vector<std::string> names;
    std::error_code ec;
    // Each runtime is a version-named folder under shared/Microsoft.NETCore.App. Names from all
    // roots are pooled before the highest is chosen.
    for (const std::string &root : roots)
        for (const auto &entry : fs::directory_iterator(root + "/shared/Microsoft.NETCore.App", ec))
            if (entry.is_directory(ec))
                names.push_back(entry.path().filename().string());
    return highestVersion(names);
}

MemoryLayout memoryLayout()
{
    MemoryLayout m;
    const long page = ::sysconf(_SC_PAGESIZE);
    // A failed sysconf falls back to 4096, and the allocation granularity equals the page size.
    m.pageSize = page > 0 ? static_cast<std::uint64_t>(page) : 4096;
    m.allocationGranularity = m.pageSize;
    m.lowestAddress = numberOf(trimmed(readTextFile("/proc/sys/vm/mmap_min_addr")));
    // An mmap_min_addr of 0, or an unreadable file, makes the lowest address one page.
    if (m.lowestAddress == 0)
        m.lowestAddress = m.pageSize;

    cpu_set_t set;
    CPU_ZERO(&set);
    // Only CPUs 0 to 63 fit the 64-bit mask; higher ones are left out.
    if (::sched_getaffinity(0, sizeof set, &set) == 0)
        for (int i = 0; i < 64; ++i)
            if (CPU_ISSET(i, &set))
                m.activeProcessorMask |= std::uint64_t(1) << i;
    const long n = ::sysconf(_SC_NPROCESSORS_ONLN);
    // The count is the number of online processors, not the size of the affinity set, and falls
    // back to 1 when sysconf fails.
    m.numberOfProcessors = n > 0 ? static_cast<std::uint32_t>(n) : 1;

    utsname u{};
    ::uname(&u);
    const std::string machine = u.machine;
    const std::string cpuinfo = readTextFile("/proc/cpuinfo");
    // Matches x86_64, and four-character names of the form i?86 such as i386 or i686.
    if (machine == "x86_64" || (machine.size() == 4 && machine[0] == 'i' && machine.ends_with("86"))) {
        const bool x64 = machine == "x86_64";
        m.oemId = x64 ? 9 : 0;
        m.processorType = x64 ? 8664 : 586;
        m.highestAddress = x64 ? 0x7FFFFFFFEFFFull : 0xBFFFFFFFull;
        // The model goes in the high byte and the stepping in the low byte: model 158 with
        // stepping 10 gives 0x9E0A.
        m.processorRevision = static_cast<std::uint16_t>(((numberOf(cpuinfoValue(cpuinfo, "model")) & 0xff) << 8)
                                                         | (numberOf(cpuinfoValue(cpuinfo, "stepping")) & 0xff));
    } else {
        m.oemId = machine == "aarch64" ? 12 : machine.starts_with("arm") ? 5 : 0xFFFF;
        m.processorType = 0;
        // On ARM the variant is read as hex and the revision as decimal: variant 0x1 with revision
        // 4 gives 0x0104.
        m.processorRevision = static_cast<std::uint16_t>(((numberOf(cpuinfoValue(cpuinfo, "CPU variant"), 16) & 0xff) << 8)
                                                         | (numberOf(cpuinfoValue(cpuinfo, "CPU revision")) & 0xff));
        // The top of user space: the end of the highest user mapping rounded up.
        const std::string maps = readTextFile("/proc/self/maps");
        std::uint64_t top = 0;
        std::size_t start = 0;
        while (start < maps.size()) {
            std::size_t nl = maps.find('\n', start);
            if (nl == std::string::npos)
                nl = maps.size();
            const std::string line = maps.substr(start, nl - start);
            start = nl + 1;
            const std::size_t dash = line.find('-');
            const std::size_t sp = line.find(' ');
            // Lines without an address range are skipped, as is [vsyscall], whose fixed high
            // mapping would otherwise set the top.
            if (dash == std::string::npos || sp == std::string::npos || sp < dash
                || line.find("[vsyscall]") != std::string::npos)
                continue;
            // The range's end, the text between '-' and the first blank, is read as hex.
            top = std::max<std::uint64_t>(top, numberOf(line.substr(dash + 1, sp - dash - 1), 16));
        }
        // The end address is exclusive, so the highest address is one below it; an empty maps text
        // gives 0.
        m.highestAddress = top ? top - 1 : 0;
    }
    return m;
}

std::vector<MountEntry> parseMountInfo(std::string_view text)
{
    std::vector<MountEntry> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos)
            nl = text.size();
        const std::string_view line = text.substr(start, nl - start);
        start = nl + 1;
        std::vector<std::string_view> f;
        std::size_t i = 0;
        while (i < line.size()) {
            // Fields split on single blanks; mountinfo writes blanks inside a field as "\040".
            std::size_t j = line.find(' ', i);
            if (j == std::string_view::npos)
                j = line.size();
            f.push_back(line.substr(i, j - i));
            i = j + 1;
        }
        // The optional fields before "-" vary in number, so the file system type and source are
        // found relative to the separator, not by position.
        const auto sep = std::find(f.begin(), f.end(), std::string_view("-"));
        // A line needs its mount point (field 4) and two fields after "-"; shorter or malformed
        // lines are dropped.
        if (f.size() < 5 || sep == f.end() || f.end() - sep < 3)
            continue;
        MountEntry e;
        e.device = f[2];
        e.root = unescape(f[3]);
        e.mountPoint = unescape(f[4]);
        e.fileSystem = sep[1];
        e.source = unescape(sep[2]);
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<Volume> fixedVolumes()
{
    std::vector<Volume> out;
    std::set<std::string> seen;
    for (const MountEntry &e : parseMountInfo(readTextFile("/proc/self/mountinfo"))) {
        // Keeps only /dev sources mounted at their file system root, and only the first mount of
        // each device; bind mounts of subfolders and repeat mounts are skipped.
        if (!e.source.starts_with("/dev/") || e.root != "/" || seen.count(e.device))
            continue;
        // The device is marked seen before the removable check, so each device is tested once.
        seen.insert(e.device);
        if (isRemovableOrOptical(e.device))
            continue;
        struct statvfs st {};
        if (::statvfs(e.mountPoint.c_str(), &st) != 0)
            continue; // no access: left out, as a drive without medium is
        Volume v;
        v.mountPoint = e.mountPoint;
        v.label = labelOf(e.source);
        v.fileSystem = e.fileSystem;
        // The low 32 bits of the file system id serve as the serial.
        v.serial = static_cast<std::uint32_t>(st.f_fsid);
        v.maxComponentLength = st.f_namemax;
        const bool foldsCase = e.fileSystem == "vfat" || e.fileSystem == "msdos" || e.fileSystem == "exfat"
            || e.fileSystem == "ntfs" || e.fileSystem == "ntfs3" || e.fileSystem == "fuseblk";
        // The flags are built from the case-folding check, one bit that is always set, and the
        // read-only mount flag.
        v.flags = (foldsCase ? 0u : 0x1u) | 0x2u | ((st.f_flag & ST_RDONLY) ? 0x80000u : 0u);
        out.push_back(std::move(v));
    }
    // Mount points sort as strings, so "/" comes first.
    std::stable_sort(out.begin(), out.end(), [](const Volume &a, const Volume &b) { return a.mountPoint < b.mountPoint; });
    return out;
}

std::vector<std::string> displayDevices()
{
    std::vector<std::pair<unsigned long, std::string>> found;
    std::error_code ec;
    for (const auto &entry : fs::directory_iterator("/sys/class/drm", ec)) {
        const std::string name = entry.path().filename().string();
        // Only cardN entries count; connector entries such as "card0-HDMI-A-1" contain '-' and are
        // skipped.
        if (!name.starts_with("card") || name.find('-') != std::string::npos)
            continue;
        const std::string uevent = readTextFile(entry.path().string() + "/device/uevent");
        std::string driver, pciId;
        std::size_t start = 0;
        while (start < uevent.size()) {
            std::size_t nl = uevent.find('\n', start);
            if (nl == std::string::npos)
                nl = uevent.size();
            const std::string line = uevent.substr(start, nl - start);
            start = nl + 1;
            if (line.starts_with("DRIVER="))
                driver = line.substr(7);
            else if (line.starts_with("PCI_ID="))
                pciId = line.substr(7);
        }
        std::string text = driver.empty() ? name : driver;
        if (!pciId.empty())
            text += " [" + pciId + "]";
        // Sorted later by card number, so card10 follows card2 rather than card1.
        found.emplace_back(numberOf(name.substr(4)), text);
    }
    // Framebuffer devices are listed only when no DRM card was found.
    if (found.empty()) {
        for (const auto &entry : fs::directory_iterator("/sys/class/graphics", ec)) {
            const std::string name = entry.path().filename().string();
            if (!name.starts_with("fb"))
                continue;
            found.emplace_back(numberOf(name.substr(2)), trimmed(readTextFile(entry.path().string() + "/name")));
        }
    }
    // Pairs sort by number, then by text.
    std::sort(found.begin(), found.end());
    std::vector<std::string> out;
    for (auto &f : found)
        out.push_back(std::move(f.second));
    return out;
}

namespace {

// "DESKTOP" -> "Desktop": how the report names a user folder.
std::string userDirName(std::string_view key)
{
    std::string name(key);
    // The first character stays as it is and the rest is lowered: "PUBLICSHARE" becomes
    // "Publicshare".
    for (std::size_t i = 1; i < name.size(); ++i)
        name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    return name;
}

} // namespace

std::vector<std::pair<std::string, std::string>> parseUserDirs(std::string_view text, const std::string &home)
{
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos)
            nl = text.size();
        std::string_view line = text.substr(start, nl - start);
        start = nl + 1;
        // Leading blanks and tabs are dropped before the comment check, so indented comments are
        // skipped too.
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        const std::size_t eq = line.find('=');
        if (line.empty() || line.front() == '#' || eq == std::string_view::npos)
            continue;
        std::string_view key = line.substr(0, eq);
        std::string_view value = line.substr(eq + 1);
        while (!value.empty() && (value.back() == '\r' || value.back() == ' '))
            value.remove_suffix(1);
        // Quotes are removed only when both ends have one; otherwise the value is used as written.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // "XDG_MUSIC_DIR" becomes "MUSIC" and then "Music"; a key with neither prefix nor suffix
        // is kept whole.
        if (key.starts_with("XDG_"))
            key.remove_prefix(4);
        if (key.ends_with("_DIR"))
            key.remove_suffix(4);
        if (key.empty())
            continue;
        std::string name = userDirName(key);
        std::string path(value);
        // With home "/home/u", "$HOME/Music" becomes "/home/u/Music"; other values, relative ones
        // included, stay unchanged.
        if (path.starts_with("$HOME"))
            path = home + path.substr(5);
        out.emplace_back(std::move(name), std::move(path));
    }
    return out;
}

std::vector<std::pair<std::string, std::string>>
userFoldersFrom(std::string_view userDirsText, const std::string &home,
                const std::function<std::string(const std::string &)> &env)
{
    // xdg-user-dirs' defaults, in the order it writes them.
    static const std::pair<const char *, const char *> kDefaults[] = {
        {"DESKTOP", "Desktop"},   {"DOWNLOAD", "Downloads"}, {"TEMPLATES", "Templates"}, {"PUBLICSHARE", "Public"},
        {"DOCUMENTS", "Documents"}, {"MUSIC", "Music"},      {"PICTURES", "Pictures"},   {"VIDEOS", "Videos"},
    };
    // Entries from the file come first, in file order; defaults are appended only for names the
    // file lacks.
    std::vector<std::pair<std::string, std::string>> folders = parseUserDirs(userDirsText, home);
    for (const auto &[key, folder] : kDefaults) {
        const std::string name = userDirName(key);
        // Both sides go through userDirName, so the default "DOCUMENTS" matches the file's
        // XDG_DOCUMENTS_DIR entry.
        const bool listed = std::any_of(folders.begin(), folders.end(), [&](const auto &f) { return f.first == name; });
        if (!listed)
            folders.emplace_back(name, home + "/" + folder);
    }
    for (auto &[name, path] : folders) {
        std::string upper = name;
        for (char &c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // The environment overrides the file and the defaults, but only with an absolute path; the
        // name is upper-cased again, so "Publicshare" looks up XDG_PUBLICSHARE_DIR.
        const std::string override = env("XDG_" + upper + "_DIR");
        if (!override.empty() && override.front() == '/')
            path = override;
    }
    return folders;
}

std::vector<std::pair<std::string, std::string>> userFolders()
{
    const std::string home = homeFolder();
    std::string config;
    // Any non-empty XDG_CONFIG_HOME is used here, relative ones included.
    if (const char *c = std::getenv("XDG_CONFIG_HOME"); c && *c)
        config = c;
    else
        config = home + "/.config";
    // env is a parameter, so userFoldersFrom can also run on a fixed environment. Here it reads
    // the process environment, and an unset variable gives "".
    return userFoldersFrom(readTextFile(config + "/user-dirs.dirs"), home, [](const std::string &variable) {
        const char *value = std::getenv(variable.c_str());
        return std::string(value ? value : "");
    });
}

} // namespace umb
