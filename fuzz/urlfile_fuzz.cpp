// Internet-shortcut files come from anywhere: other browsers, downloads,
// copied folders. The reader must take any bytes.
#include "internetshortcut.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    if (const auto shortcut = umb::InternetShortcut::parse(bytes))
        (void)umb::InternetShortcut::parse(shortcut->text());
    (void)umb::shortcutFileName(bytes);
    return 0;
}
