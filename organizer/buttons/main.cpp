// umbbuttons: the buttons editor of the organizer's link catalogues. With
// --list it prints a catalogue's rows; without options it opens its window.

#include "bitmapfile.h"
#include "datapacket.h"
#include "exitcodes.h"
#include "optionparser.h"
#include "windowmodule.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

// Printed for --help; the exit statuses it lists are umb::ExitOk, umb::ExitFailed and
// umb::ExitUsage as returned by list() and main().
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

// A missing or empty picture prints "-", bytes without a readable bitmap header print "not a
// bitmap", otherwise the size such as 48x48.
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
    // A file that cannot be read or parsed reports the reason from fromFile and exits with
    // ExitFailed.
    if (!packet) {
        std::fprintf(stderr, "umbbuttons: %s\n", error.c_str());
        return umb::ExitFailed;
    }
    const std::optional<size_t> no = packet->fieldIndex("No");
    if (!no) {
        std::fprintf(stderr, "umbbuttons: %s has no field \"No\" to order its rows by.\n", path.c_str());
        return umb::ExitFailed;
    }
    // Cells are tab separated; comparing the pointer c with columns[6] gives the last column,
    // Down, a newline instead of a tab.
    const char *const columns[] = {"No", "Name", "Hint", "Address", "Up", "Hot", "Down"};
    std::string out;
    for (const char *c : columns)
        out += std::string(c) + (c == columns[6] ? "\n" : "\t");
    // orderedBy gives row indexes in the order of the No field. A column the file lacks prints
    // "-", a binary field goes through pictureText, and a text field prints its value or nothing
    // when it is null.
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
    return umb::ExitOk;
}

} // namespace

int main(int argc, char **argv)
{
    // With no arguments at all the window opens; any argument goes through the option parser
    // instead.
    if (argc == 1)
        return umb::runWindowModule("umbbuttons", argc, argv);
    bool help = false;
    std::string file;
    umb::OptionParser parser("umbbuttons");
    parser.flag({"--help", "-h"}, help);
    parser.value("--list", file, "--list needs a catalogue file");
    if (!parser.parse(argc, argv))
        return umb::ExitUsage;
    if (help) {
        std::fputs(usage, stdout);
        return umb::ExitOk;
    }
    // Options parsed without --list, such as none besides unknown ones already refused, leave
    // nothing to do; refuse reports the reason and its result is the exit status.
    if (!parser.given("--list"))
        return parser.refuse("nothing to do without --list FILE");
    return list(file);
}
