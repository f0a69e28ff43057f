// /proc/stat text, read for the CPU meter.
#include "cpuusage.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    umb::CpuUsage::parse(std::string(reinterpret_cast<const char *>(data), size));
    return 0;
}
