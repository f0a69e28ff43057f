// A whois reply as a server sends it, reformatted for the trace log.
#include "whoisreformat.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::string reply(reinterpret_cast<const char *>(data), size);
    const std::string out = umb::reformatWhoisReply(reply);
    // Each replacement only adds text around what it found.
    if (out.size() < reply.size())
        __builtin_trap();
    return 0;
}
