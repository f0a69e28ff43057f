// /proc/self/mountinfo text, read for the fixed disks.
#include "sysinfo.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    umb::parseMountInfo(std::string_view(reinterpret_cast<const char *>(data), size));
    return 0;
}
