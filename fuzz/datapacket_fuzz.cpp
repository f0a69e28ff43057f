// Data packets (the organizer's link catalogues) from any bytes: reading
// never crashes, and a packet that reads writes back into one that reads
// back with the same fields and rows; the row order and the catalogue
// loader's picture check run over what was read.
#include "base64.h"
#include "bitmapfile.h"
#include "datapacket.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    umb::bitmapFileSize(bytes);
    umb::base64Decode(bytes);

    std::string error;
    const std::optional<umb::DataPacket> packet = umb::DataPacket::fromXml(bytes, &error);
    if (!packet)
        return 0;
    for (size_t f = 0; f < packet->fields().size(); ++f) {
        packet->orderedBy(f);
        for (size_t r = 0; r < packet->rowCount(); ++r) {
            if (packet->fields()[f].isBlob() && packet->value(r, f))
                umb::isBitmapFile(*packet->value(r, f));
        }
    }

    const std::optional<umb::DataPacket> again = umb::DataPacket::fromXml(packet->toXml(), &error);
    if (!again || again->fields().size() != packet->fields().size() || again->rowCount() != packet->rowCount())
        std::abort();
    for (size_t f = 0; f < packet->fields().size(); ++f) {
        if (again->fields()[f].name != packet->fields()[f].name)
            std::abort();
        for (size_t r = 0; r < packet->rowCount(); ++r) {
            if (again->value(r, f) != packet->value(r, f))
                std::abort();
        }
    }
    return 0;
}
