// umbbuttons: the buttons editor of the organizer's link catalogues. With
// --list it prints a catalogue's rows; without options it opens its window.

#include "bitmapfile.h"
#include "datapacket.h"
#include "windowmodule.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

const char *const usage =
    "Usage: umbbuttons [--list FILE]\n"
    "Edits Pagewarden's link buttons: the twelve web page buttons (WebPages.XML),\n"
    "the two web mail buttons (WebMail.XML) and the five application buttons\n"
    "(UmbApp.XML) in <documents>/Vantrel/MDB. Without options it opens its window.\n"
    "\n"
    "  --list FILE   print the rows of the catalogue FILE in button order: No, name,\n"
    "                hint, address and the sizes of the up, hot and down pictures\n"
    "  --help        show this help\n"
    "\n"
    "Exit status: 0 when the catalogue was listed, 1 when it cannot be read, 2 for\n"
    "bad options.\n";

std::string pictureText(const umb::DataPacketValue &value)
{
    if (!value || value->empty())
        return "-";
    const std::optional<umb::BitmapSize> size = umb::bitmapFileSize(*value);
    if (!size)
        return "not a bitmap";
    return std::to_string(size->width) + "x" + std::to_string(size->height);
}

int list(const std::string &path)
{
    std::string error;
    const std::optional<umb::DataPacket> packet = umb::DataPacket::fromFile(path, &error);
    if (!packet) {
        std::fprintf(stderr, "umbbuttons: %s\n", error.c_str());
        return 1;
    }
    const std::optional<size_t> no = packet->fieldIndex("No");
    if (!no) {
        std::fprintf(stderr, "umbbuttons: %s has no field \"No\" to order its rows by.\n", path.c_str());
        return 1;
    }
    const char *const columns[] = {"No", "Name", "Hint", "Address", "Up", "Hot", "Down"};
    std::string out;
    for (const char *c : columns)
        out += std::string(c) + (c == columns[6] ? "\n" : "\t");
    for (size_t row : packet->orderedBy(*no)) {
        for (const char *c : columns) {
            const std::optional<size_t> f = packet->fieldIndex(c);
            std::string cell = "-";
            if (f && packet->fields()[*f].isBlob())
                cell = pictureText(packet->value(row, *f));
            else if (f)
                cell = packet->value(row, *f).value_or("");
            out += cell + (c == columns[6] ? "\n" : "\t");
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 1)
        return umb::runWindowModule("umbbuttons", argc, argv);
    const std::string_view arg = argv[1];
    if (arg == "--help" || arg == "-h") {
        std::fputs(usage, stdout);
        return 0;
    }
    if (arg == "--list" && argc == 3)
        return list(argv[2]);
    if (arg.starts_with("--list=") && argc == 2)
        return list(std::string(arg.substr(7)));
    std::fprintf(stderr, "umbbuttons: unexpected %s\nTry 'umbbuttons --help'.\n", argv[argc == 2 ? 1 : argc - 1]);
    return 2;
}
