// Report text from outside (page text, whois replies) through the one line
// rule: the document (window, RTF) and the printed text must hold the same
// lines, and no line may keep a break character.
#include "plaintextsink.h"
#include "styleddocument.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The first byte of each chunk picks the call; chunks end at a NUL.
    std::string_view input(reinterpret_cast<const char *>(data), size);
    umb::StyledDocument document;
    char *buffer = nullptr;
    size_t length = 0;
    std::FILE *out = open_memstream(&buffer, &length);
    if (!out)
        return 0;
    {
        umb::PlainTextSink plain(out);
        while (!input.empty()) {
            const size_t end = std::min(input.find('\0'), input.size());
            std::string_view chunk = input.substr(0, end);
            input.remove_prefix(std::min(end + 1, input.size()));
            if (chunk.empty())
                continue;
            const char op = chunk.front();
            chunk.remove_prefix(1);
            for (umb::StyledTextSink *sink : {static_cast<umb::StyledTextSink *>(&document),
                                              static_cast<umb::StyledTextSink *>(&plain)}) {
                if (op % 3 == 0)
                    sink->addLine(chunk);
                else if (op % 3 == 1)
                    sink->appendPiece(chunk);
                else
                    sink->setBold(op & 4);
            }
        }
    }
    std::fclose(out);
    const std::string printed(buffer, length);
    std::free(buffer);
    if (printed != document.plainText())
        __builtin_trap();
    for (const std::string &line : document.lines())
        if (line.find_first_of("\r\n") != std::string::npos)
            __builtin_trap();
    return 0;
}
