#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace umb {

// One entry of a favorites folder as the list shows it.
struct FavoriteItem {
    std::string caption;   // the file name without ".url", or the folder's name
    std::string path;      // the item's own file or folder
    bool folder = false;
    bool linkedFolder = false; // a symbolic link to a folder
    std::string url;       // the shortcut's address; empty for folders
};

// The favorites: a folder of internet-shortcut files and sub-folders. The
// organizer keeps no list of its own; every call reads the folder.
class FavoritesFolder {
public:
    explicit FavoritesFolder(std::string root);

    // $XDG_DATA_HOME/umbrane/Favorites (created when missing); "" when there
    // is no data folder.
    static std::string defaultRoot();

    const std::string &root() const { return m_root; }

    // Sub-folders first, then the shortcuts, each by name regardless of case.
    // Files that are not readable shortcuts are left out. folder is root()
    // or a folder below it; anything else lists nothing.
    std::vector<FavoriteItem> items(const std::string &folder) const;
    std::vector<FavoriteItem> items() const { return items(m_root); }

    // The folder one level up, never above root().
    std::string parentFolder(const std::string &folder) const;

    // Writes the shortcut for a new favorite into root(), replacing one of the
    // same name. An empty title takes the address as title. Returns the
    // file's path, or nothing with the reason in error.
    std::optional<std::string> add(std::string_view title, std::string_view url, std::string_view programFolder,
                                   std::string *error = nullptr) const;

    // Deletes the item's own file. A linked folder loses its link, never its
    // content; a real folder and anything outside root() are kept. True when
    // something was removed.
    bool remove(const FavoriteItem &item) const;

private:
    bool contains(const std::string &path) const;

    std::string m_root;
};

// "WorkingDirectory=" of a new favorite: the user's home folder with a
// trailing "/" (Linux has no Windows folder to name).
std::string favoriteWorkingDirectory();
// "IconFile=": the page analyser beside the organizer, whose icon a favorite shows.
std::string favoriteIconFile(std::string_view programFolder);

} // namespace umb
