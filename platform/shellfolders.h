#pragma once

#include <string>

namespace umb {

// Identifiers of the shell's special folders, as the programs ask for them.
// Only the ones the suite uses are mapped; others have no folder here.
enum SpecialFolder : int {
    FolderPersonal = 5,         // the user's documents
    FolderFavorites = 6,        // the organizer's internet shortcuts: $XDG_DATA_HOME/umbrane/Favorites
    FolderDesktop = 16,
    FolderAppData = 26,
    FolderLocalAppData = 28,
    FolderHistory = 34,         // the organizer's history store: $XDG_DATA_HOME/umbrane/History
    FolderCommonDocuments = 46, // all-users documents: the suite tree lives here
};

// The path of a special folder, without trailing '/', created when missing
// (as the create-if-missing lookup does). The documents folders come from
// XDG_DOCUMENTS_DIR, else the user-dirs.dirs entry, else ~/Documents.
// Returns "" when the folder is unknown or cannot be found or created.
std::string specialFolderPath(int folder);

// The entry KEY (for example "XDG_MUSIC_DIR") of the user's user-dirs.dirs,
// "$HOME" expanded; "" when the file has no valid entry. Nothing is created.
std::string userDirectory(const std::string &key);

// The user's home folder ($HOME, else the password entry); "" when neither.
std::string homeFolder();

// Creates a folder path one level at a time (a trailing '/' is implied). At
// each '/' the part up to it is created unless it is an existing folder; the
// walk stops at the first level that cannot be created and returns false.
// An empty path returns false.
bool createFolderPath(const std::string &path);

// True when path names an existing folder.
bool isFolder(const std::string &path);

} // namespace umb
