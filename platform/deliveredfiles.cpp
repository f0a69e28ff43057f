#include "deliveredfiles.h"

#include "windowmodule.h"

namespace umb {

std::string deliveredFolder()
{
    return programFolder() + "../share/umbrane/";
}

std::string suiteProgramPath(const std::string &nameOrPath)
{
    if (nameOrPath.empty() || nameOrPath.find('/') != std::string::npos)
        return nameOrPath;
    return programFolder() + nameOrPath;
}

} // namespace umb
