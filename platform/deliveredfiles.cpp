#include "deliveredfiles.h"

#include "windowmodule.h"

#include <filesystem>

namespace umb {

std::string deliveredFolder()
{
    // Written without the "bin/.." detour, since the path is shown to users
    // (the start page in the host report, the address box).
    return std::filesystem::path(programFolder() + "../share/umbrane/").lexically_normal().string();
}

std::string suiteProgramPath(const std::string &nameOrPath)
{
    if (nameOrPath.empty() || nameOrPath.find('/') != std::string::npos)
        return nameOrPath;
    return programFolder() + nameOrPath;
}

} // namespace umb
