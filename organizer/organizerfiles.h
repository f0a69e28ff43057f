#pragma once

#include "suitefolders.h"

#include <string>

namespace umb {

// The organizer's part of the suite tree: Config/ with WebTools.ini and MDB/
// with the three link catalogues, filled from the files delivered with the
// program where they are missing (a user's own files are never replaced).
class OrganizerFiles {
public:
    static constexpr const char *SettingsName = "WebTools.ini";
    static constexpr const char *Catalogues[3] = {"WebPages.XML", "WebMail.XML", "UmbApp.XML"};

    // delivered: the folder holding Config/ and MDB/ as shipped
    // (deliveredFolder() in the program).
    OrganizerFiles(SuiteFolders folders, std::string delivered);

    const SuiteFolders &folders() const { return m_folders; }
    const std::string &delivered() const { return m_delivered; }
    std::string settingsFile() const { return m_folders.config() + SettingsName; }
    // The start page shipped with the program, as a local file path.
    std::string startPage() const { return m_delivered + "start.html"; }

    // Creates Config/, copies the default settings, creates MDB/ and copies
    // each missing catalogue, in that order. Failures are not reported here:
    // the window checks what it needs afterwards.
    void prepare() const;

    // Copies source to target unless target exists; false when nothing could
    // be copied.
    static bool CopyDefaultFile(const std::string &source, const std::string &target);

    // The settings file is missing and the configuration folder cannot be
    // made: the warning text, "" when all is well.
    std::string configFolderProblem() const;

private:
    SuiteFolders m_folders;
    std::string m_delivered;
};

} // namespace umb
