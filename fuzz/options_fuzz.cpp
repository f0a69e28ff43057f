// A command line as a user or script types it, through the option parser
// the programs share. Arguments are separated by NUL bytes.
#include "optionparser.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    bool help = false;
    std::string rtf;
    long hops = 30;
    std::vector<std::string> addresses;
    umb::OptionParser parser("fuzz");
    parser.flag({"--help", "-h"}, help);
    parser.value("--rtf", rtf, "--rtf needs a file name");
    parser.value("--hops", [&hops](std::string_view v) {
        const auto n = umb::wholeNumber(v, 5, 50);
        if (n)
            hops = *n;
        return n.has_value();
    }, "--hops needs a whole number from 5 to 50");
    parser.list("--ripe", addresses);
    // Refusals print to stderr (run libFuzzer with -close_fd_mask=2).
    const bool accepted = parser.parse(args);
    if (hops < 5 || hops > 50)
        __builtin_trap();
    if (accepted && parser.given("--rtf") && rtf.empty())
        __builtin_trap();
    return 0;
}
