/*
 * Fills the organizer's Config/ and MDB/ folders from the delivered copies without overwriting
 * anything. prepare() makes the folders and copies what is missing, and configFolderProblem() is
 * the later check for a settings file that cannot get a folder.
 */
#include "organizerfiles.h"

#include "shellfolders.h"

#include <filesystem>
#include <system_error>

namespace umb {

namespace fs = std::filesystem;

OrganizerFiles::OrganizerFiles(SuiteFolders folders, std::string delivered)
    : m_folders(std::move(folders))
    , m_delivered(std::move(delivered))
{
}

bool OrganizerFiles::CopyDefaultFile(const std::string &source, const std::string &target)
{
    std::error_code ec;
    // With skip_existing, copy_file returns false when the target is already there. The error_code
    // overload keeps a failed copy from throwing, so any failure also yields false.
    return fs::copy_file(source, target, fs::copy_options::skip_existing, ec) && !ec;
}

void OrganizerFiles::prepare() const
{
    if (!isFolder(m_folders.config()))
        createFolderPath(m_folders.config());
    std::error_code ec;
    if (!fs::exists(settingsFile(), ec))
        CopyDefaultFile(m_delivered + "Config/" + SettingsName, settingsFile());
    if (!isFolder(m_folders.mdb()))
        createFolderPath(m_folders.mdb());
    for (const char *name : Catalogues) {
        const std::string target = m_folders.mdb() + name;
        if (!fs::exists(target, ec))
            CopyDefaultFile(m_delivered + "MDB/" + name, target);
    }
}

std::string OrganizerFiles::configFolderProblem() const
{
    std::error_code ec;
    if (fs::exists(settingsFile(), ec))
        return {};
    // Reached only when the settings file is absent. A folder that can be made counts as no
    // problem, even though the file is still missing.
    if (createFolderPath(m_folders.config()))
        return {};
    std::string folder = m_folders.config();
    return "Cannot create " + folder + " directory!";
}

} // namespace umb
