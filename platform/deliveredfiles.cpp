#include "deliveredfiles.h"

#include "windowmodule.h"

namespace umb {

std::string deliveredFolder(std::string_view program)
{
    return programFolder() + "../share/umbrane/" + std::string(program) + "/";
}

} // namespace umb
