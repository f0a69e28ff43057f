#pragma once

#include <string>

namespace umb {

// Exports every favorite (sub-folders as bookmark folders) into one Netscape
// bookmark file, the HTML form Firefox, Chromium and other browsers import.
class BookmarkExport {
public:
    struct Settings {
        std::string favoritesFolder;  // the folder to export
        std::string targetFolder;     // created when missing
        std::string targetFile = "MyFavorites.htm";
        std::string htmlTitle = "Umb - Exported Favorites";
        std::string successMessage = "Your favorites have been successfully exported to %s";
        bool showMessages = true;
    };

    struct Result {
        bool ok = false;
        std::string path;     // the file written
        std::string message;  // the success message ("%s" is the file) or the error
    };

    // Settings with the favorites and the "UMBRANE" folder in the user's
    // documents folder.
    static Settings defaultSettings();

    // The file's text for the favorites below folder.
    static std::string bookmarkHtml(const std::string &folder, const std::string &title);

    // Checks the settings, writes the file whole or not at all.
    static Result run(const Settings &settings);
};

} // namespace umb
