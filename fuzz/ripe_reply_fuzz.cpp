// The RIPE search service's XML reply, as the lookup writes it.
#include "ripelookup.h"
#include "styleddocument.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    umb::StyledDocument sink;
    umb::RipeLookup::writeReply(std::string_view(reinterpret_cast<const char *>(data), size), sink);
    return 0;
}
