/*
 * Resolves the user's home, documents, desktop and XDG base folders, and creates them when they
 * are missing. Each lookup first tries an environment variable, and uses it only when it is
 * absolute. User folders then try the matching entry of user-dirs.dirs, read by userDirsEntry. The
 * last fallback is a fixed folder under the home. specialFolderPath maps the SpecialFolder
 * identifiers onto these lookups, and its results pass through withoutTrailingSlash and then
 * isFolder/createFolderPath, so it returns an existing folder without a trailing '/', or "".
 */
#include "shellfolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string_view>

namespace umb {

namespace {

// Unset and set-but-empty variables both come back as "", so callers treat them alike.
std::string envValue(const char *name)
{
    const char *v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string withoutTrailingSlash(std::string path)
{
    // A lone "/" survives: "/" stays "/", while "/home/u//" becomes "/home/u".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The value of KEY in user-dirs.dirs: KEY="$HOME/Documents" or KEY="/abs".
// Anything else (relative paths, other variables) is not a valid entry.
std::string userDirsEntry(const std::string &key, const std::string &home)
{
    // An empty or relative XDG_CONFIG_HOME is ignored and ~/.config is used instead.
    std::string configHome = envValue("XDG_CONFIG_HOME");
    if (configHome.empty() || configHome.front() != '/')
        configHome = home + "/.config";
    // A missing file leaves the stream failed, so the loop never runs and "" is returned.
    std::ifstream in(configHome + "/user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#')
            continue;
        std::string_view rest(line);
        rest.remove_prefix(start);
        // The '=' must follow the key directly, so "XDG_DOCUMENTS_DIR2=..." does not match
        // "XDG_DOCUMENTS_DIR", and blanks before '=' are not accepted.
        if (!rest.starts_with(key) || rest.size() <= key.size() || rest[key.size()] != '=')
            continue;
        rest.remove_prefix(key.size() + 1);
        // The first line with the key decides: an unquoted or unterminated value returns "" rather
        // than looking for a later entry.
        if (rest.size() < 2 || rest.front() != '"')
            return {};
        const size_t close = rest.find('"', 1);
        if (close == std::string_view::npos)
            return {};
        std::string_view value = rest.substr(1, close - 1);
        // With home "/home/u", "$HOME/Dokumente" becomes "/home/u/Dokumente" and "$HOME/" becomes
        // "/home/u/", which callers then strip to the home itself.
        if (value.starts_with("$HOME"))
            return home + std::string(value.substr(5));
        if (value.starts_with("/"))
            return std::string(value);
        return {};
    }
    return {};
}

std::string documentsFolder()
{
    const std::string home = homeFolder();
    std::string dir = envValue("XDG_DOCUMENTS_DIR");
    // With no home and no absolute variable there is nothing to fall back on, so "" is returned
    // before the file is read.
    if (dir.empty() || dir.front() != '/') {
        if (home.empty())
            return {};
        dir = userDirsEntry("XDG_DOCUMENTS_DIR", home);
        if (dir.empty())
            dir = home + "/Documents";
    }
    dir = withoutTrailingSlash(dir);
    // An existing folder is returned as is; a missing one is created level by level, and a failed
    // creation gives "".
    if (!isFolder(dir) && !createFolderPath(dir))
        return {};
    return dir;
}

// below is appended after the slashes are stripped, so it must begin with '/': XDG_DATA_HOME
// "/x/data/" with "/umbrane/History" gives "/x/data/umbrane/History".
std::string xdgBaseFolder(const char *variable, const char *fallback, const char *below = "")
{
    std::string dir = envValue(variable);
    if (dir.empty() || dir.front() != '/') {
        const std::string home = homeFolder();
        if (home.empty())
            return {};
        dir = home + fallback;
    }
    dir = withoutTrailingSlash(dir) + below;
    if (!isFolder(dir) && !createFolderPath(dir))
        return {};
    return dir;
}

} // namespace

std::string userDirectory(const std::string &key)
{
    const std::string home = homeFolder();
    // Unlike specialFolderPath this neither falls back to a default folder nor creates anything; a
    // missing or invalid entry gives "".
    return home.empty() ? std::string() : withoutTrailingSlash(userDirsEntry(key, home));
}

std::string homeFolder()
{
    // $HOME is used even when relative; only an unset or empty value falls back to the password
    // entry of the real uid.
    std::string home = envValue("HOME");
    if (!home.empty())
        return withoutTrailingSlash(home);
    if (const passwd *pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir)
        return withoutTrailingSlash(pw->pw_dir);
    return {};
}

bool isFolder(const std::string &path)
{
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool createFolderPath(const std::string &path)
{
    if (path.empty())
        return false;
    std::string full = path;
    if (full.back() != '/')
        full += '/';
    for (size_t i = 0; i < full.size(); ++i) {
        // Position 0 is skipped so an absolute path never tries to create ""; "/a/b" is extended
        // to "/a/b/" and tries "/a", then "/a/b".
        if (full[i] != '/' || i == 0)
            continue;
        const std::string part = full.substr(0, i);
        if (isFolder(part))
            continue;
        // EEXIST is accepted only when the entry turns out to be a folder, as when another process
        // created it meanwhile; a file there fails the walk. The umask trims the 0777 mode.
        if (::mkdir(part.c_str(), 0777) != 0 && !(errno == EEXIST && isFolder(part)))
            return false;
    }
    return true;
}

std::string specialFolderPath(int folder)
{
    switch (folder) {
    case FolderPersonal:
    case FolderCommonDocuments:
        return documentsFolder();
    case FolderDesktop: {
        const std::string home = homeFolder();
        if (home.empty())
            return {};
        // The desktop needs a home before anything else, even when XDG_DESKTOP_DIR is absolute.
        std::string dir = envValue("XDG_DESKTOP_DIR");
        if (dir.empty() || dir.front() != '/')
            dir = userDirsEntry("XDG_DESKTOP_DIR", home);
        if (dir.empty())
            dir = home + "/Desktop";
        dir = withoutTrailingSlash(dir);
        return isFolder(dir) || createFolderPath(dir) ? dir : std::string();
    }
    case FolderAppData:
        return xdgBaseFolder("XDG_CONFIG_HOME", "/.config");
    case FolderLocalAppData:
        return xdgBaseFolder("XDG_DATA_HOME", "/.local/share");
    // Linux has no shared Favorites or history folder: the organizer keeps
    // its own under the XDG data folder.
    case FolderFavorites:
        return xdgBaseFolder("XDG_DATA_HOME", "/.local/share", "/umbrane/Favorites");
    case FolderHistory:
        return xdgBaseFolder("XDG_DATA_HOME", "/.local/share", "/umbrane/History");
    // Any other identifier yields "" and creates nothing.
    default:
        return {};
    }
}

} // namespace umb
