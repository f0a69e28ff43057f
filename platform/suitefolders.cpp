#include "suitefolders.h"

#include "shellfolders.h"

namespace umb {

namespace {

std::string baseWithSlash(std::string base)
{
    if (!base.empty() && base.back() != '/')
        base += '/';
    return base;
}

} // namespace

SuiteFolders::SuiteFolders()
{
    std::string base = specialFolderPath(FolderCommonDocuments);
    if (base.empty())
        base = homeFolder();
    // Without any base the tree goes to the current folder: a relative
    // "Vantrel/" rather than one in the file system root.
    m_root = baseWithSlash(base) + "Vantrel/";
}

SuiteFolders::SuiteFolders(std::string baseFolder)
    : m_root(baseWithSlash(std::move(baseFolder)) + "Vantrel/")
{
}

void SuiteFolders::prepare() const
{
    for (const std::string &folder : {config(), temp()}) {
        if (!isFolder(folder))
            createFolderPath(folder);
    }
}

void SuiteFolders::prepareWithCatalogues() const
{
    prepare();
    if (!isFolder(mdb()))
        createFolderPath(mdb());
}

} // namespace umb
