/*
 * Keeps the favorites as files under one root. items lists a folder's sub-folders and readable
 * .url shortcuts sorted by name, and parentFolder walks up. add writes a shortcut atomically into
 * the root, and remove unlinks one entry. Before anything is listed or deleted, contains bounds
 * the path to the root by text alone, without following links.
 */
#include "favoritesfolder.h"

#include "atomicfile.h"
#include "internetshortcut.h"
#include "shellfolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace umb {

namespace {

std::string withoutTrailingSlash(std::string path)
{
    // A lone "/" is kept: "///" becomes "/", and "a//" becomes "a".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

bool lessIgnoringCase(const std::string &a, const std::string &b)
{
    // Compares byte by byte through tolower, so the bytes of multi-byte characters compare by
    // value.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) < std::tolower(y);
    });
}

bool hasUrlExtension(const std::string &name)
{
    // ".url" alone passes and would give an empty caption; "a.URL" passes as well.
    if (name.size() < 4)
        return false;
    std::string ext = name.substr(name.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".url";
}

} // namespace

FavoritesFolder::FavoritesFolder(std::string root)
    : m_root(withoutTrailingSlash(std::move(root)))
{
}

std::string FavoritesFolder::defaultRoot()
{
    return specialFolderPath(FolderFavorites);
}

bool FavoritesFolder::contains(const std::string &path) const
{
    if (m_root.empty())
        return false;
    const std::string p = fs::path(path).lexically_normal().string();
    const std::string r = fs::path(m_root).lexically_normal().string();
    // Both sides are normalized without touching the disk, so ".." is resolved as text and links
    // are not followed. The '/' check keeps "/fav2" from counting as inside "/fav", and r.back()
    // == '/' covers a root that ends in '/', such as "/".
    return p == r || (p.size() > r.size() && p.starts_with(r) && (r.back() == '/' || p[r.size()] == '/'));
}

std::vector<FavoriteItem> FavoritesFolder::items(const std::string &folder) const
{
    std::vector<FavoriteItem> folders;
    std::vector<FavoriteItem> shortcuts;
    if (!contains(folder))
        return {};
    std::error_code ec;
    // A read error ends the loop, and the items found so far are still sorted and returned.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::directory_entry &entry = *it;
        const std::string name = entry.path().filename().string();
        std::error_code typeError;
        // is_directory follows a link, so a link to a folder is listed as a folder with
        // linkedFolder set.
        const bool isLink = entry.is_symlink(typeError);
        if (entry.is_directory(typeError)) {
            folders.push_back({name, entry.path().string(), true, isLink, {}});
        } else if (hasUrlExtension(name) && entry.is_regular_file(typeError)) {
            const auto shortcut = InternetShortcut::read(entry.path().string());
            // A .url file that cannot be read as a shortcut is skipped.
            if (!shortcut)
                continue;
            shortcuts.push_back({name.substr(0, name.size() - 4), entry.path().string(), false, false, shortcut->url});
        }
    }
    const auto byCaption = [](const FavoriteItem &a, const FavoriteItem &b) {
        return lessIgnoringCase(a.caption, b.caption);
    };
    std::sort(folders.begin(), folders.end(), byCaption);
    std::sort(shortcuts.begin(), shortcuts.end(), byCaption);
    // Folders come first, then shortcuts, each sorted on its own.
    folders.insert(folders.end(), std::make_move_iterator(shortcuts.begin()), std::make_move_iterator(shortcuts.end()));
    return folders;
}

std::string FavoritesFolder::parentFolder(const std::string &folder) const
{
    const std::string f = withoutTrailingSlash(folder);
    // Anything outside the root, and the root itself, goes back to the root.
    if (!contains(f) || f == m_root)
        return m_root;
    const std::string parent = fs::path(f).parent_path().string();
    return contains(parent) ? parent : m_root;
}

std::optional<std::string> FavoritesFolder::add(std::string_view title, std::string_view url,
                                                std::string_view programFolder, std::string *error) const
{
    // The root is created on demand; an empty root is refused.
    if (m_root.empty() || (!isFolder(m_root) && !createFolderPath(m_root))) {
        if (error)
            *error = "The Favorites folder " + m_root + " cannot be created.";
        return std::nullopt;
    }
    InternetShortcut shortcut;
    shortcut.url = std::string(url);
    shortcut.workingDirectory = favoriteWorkingDirectory();
    shortcut.iconIndex = 0;
    shortcut.showCommand = 7;
    shortcut.iconFile = favoriteIconFile(programFolder);

    // A title of only spaces and tabs counts as empty, so the address names the file.
    const bool untitled = title.find_first_not_of(" \t") == std::string_view::npos;
    const std::string path = m_root + "/" + shortcutFileName(untitled ? url : title);
    std::string why;
    if (!writeFileAtomically(path, shortcut.text(), &why)) {
        if (error)
            *error = "Cannot write " + path + ": " + why;
        return std::nullopt;
    }
    return path;
}

bool FavoritesFolder::remove(const FavoriteItem &item) const
{
    // The root itself is never removed, with or without a trailing slash.
    if (item.path.empty() || !contains(item.path) || withoutTrailingSlash(item.path) == m_root)
        return false;
    struct stat st {};
    // lstat, not stat: a link to a folder is seen as a link and unlinked, leaving its target's
    // favorites in place.
    if (::lstat(item.path.c_str(), &st) != 0)
        return false;
    // A real folder is never deleted from here: its favorites would go with it.
    if (S_ISDIR(st.st_mode))
        return false;
    return ::unlink(item.path.c_str()) == 0;
}

std::string favoriteWorkingDirectory()
{
    const std::string home = homeFolder();
    // Without a home folder the working directory is "/".
    return home.empty() ? std::string("/") : home + "/";
}

std::string favoriteIconFile(std::string_view programFolder)
{
    std::string folder(programFolder);
    // "/opt/umb" gives "/opt/umb/tagsifter"; an empty programFolder gives just "tagsifter".
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder + "tagsifter";
}

} // namespace umb
