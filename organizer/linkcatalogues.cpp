/*
 * Loads the side panel's three link catalogues, XML data packets, into fixed sets of LinkButton.
 * For each catalogue the buttons are cleared first, the packet is read, "No" and then the six
 * fields in the catalogue's own order are looked up, and the rows sorted by "No" fill the buttons
 * in turn, the last row repeating. A picture that is not a bitmap file is cleared and reported
 * once per row; loadLinkCatalogues gathers the problems of all three. It also builds an empty
 * catalogue with the same fields.
 */
#include "linkcatalogues.h"

#include "bitmapfile.h"
#include "datapacket.h"
#include "deliveredfiles.h"

#include <optional>

namespace umb {

namespace {

constexpr std::string_view kSortField = "No";

// Indexed by the LinkCatalogue value, so these entries must stay in the enum's order: WebPages,
// WebMail, Apps.
const LinkCatalogueInfo kInfo[] = {
    {"WebPages.XML", 12, {"Up", "Hot", "Down", "Address", "Hint", "Name"}},
    {"WebMail.XML", 2, {"Up", "Hot", "Down", "Address", "Hint", "Name"}},
    // The application catalogue reads the label caption first.
    {"UmbApp.XML", 5, {"Up", "Hot", "Down", "Name", "Address", "Hint"}},
};

// Any field not matched above maps to down; of the fields in kInfo only "Down" gets that far.
std::string *textTarget(LinkButton &button, std::string_view field)
{
    if (field == "Address")
        return &button.address;
    if (field == "Hint")
        return &button.hint;
    if (field == "Name")
        return &button.name;
    if (field == "Up")
        return &button.up;
    if (field == "Hot")
        return &button.hot;
    return &button.down;
}

bool isPictureField(std::string_view field)
{
    return field == "Up" || field == "Hot" || field == "Down";
}

} // namespace

const LinkCatalogueInfo &linkCatalogueInfo(LinkCatalogue which)
{
    return kInfo[static_cast<size_t>(which)];
}

std::vector<std::string> loadLinkCatalogue(const std::string &path, LinkCatalogue which,
                                           std::span<LinkButton> buttons)
{
    const LinkCatalogueInfo &info = linkCatalogueInfo(which);
    // Cleared before anything is read, so every early return below leaves all buttons empty.
    for (LinkButton &b : buttons)
        b = LinkButton{};
    auto problem = [&path](const std::string &what) {
        return "The link catalogue " + path + " cannot be used: " + what + " Its buttons stay empty.";
    };

    std::string error;
    const std::optional<DataPacket> packet = DataPacket::fromFile(path, &error);
    if (!packet)
        return {problem(error)};

    const std::optional<size_t> sortField = packet->fieldIndex(kSortField);
    if (!sortField)
        return {problem("it has no field \"No\" to order its rows by.")};
    std::array<size_t, 6> columns{};
    // Fields are checked in info.fields order and the first missing one is reported; a catalogue
    // missing several names only that one.
    for (size_t i = 0; i < info.fields.size(); ++i) {
        const std::optional<size_t> c = packet->fieldIndex(info.fields[i]);
        if (!c)
            return {problem("it has no field \"" + std::string(info.fields[i]) + "\".")};
        columns[i] = *c;
    }

    std::vector<std::string> errors;
    // Row indices sorted by "No"; the tests expect numeric order for an integer field and
    // case-ignoring text order for a string field.
    const std::vector<size_t> order = packet->orderedBy(*sortField);
    std::vector<bool> checked(packet->rowCount(), false);
    // An empty catalogue gives an empty order and the loop does not run. With 3 rows and 12
    // buttons, n 0 to 2 take order[0] to order[2] and n 3 to 11 take order[2].
    for (size_t n = 0; n < buttons.size() && !order.empty(); ++n) {
        // Past the last row the dataset stays on it: the rest repeat it.
        const size_t row = order[std::min(n, order.size() - 1)];
        for (size_t i = 0; i < info.fields.size(); ++i) {
            const DataPacketValue &v = packet->value(row, columns[i]);
            std::string *target = textTarget(buttons[n], info.fields[i]);
            *target = v.value_or(std::string());
            // Only a non-empty picture that isBitmapFile rejects goes on to be cleared and
            // reported.
            if (!isPictureField(info.fields[i]) || target->empty() || isBitmapFile(*target))
                continue;
            target->clear();
            // A row reused for several buttons is reported only for its first button; checked is
            // set after all six fields, so several bad pictures in that row are each reported
            // once.
            if (!checked[row]) {
                const DataPacketValue &no = packet->value(row, *sortField);
                errors.push_back("In the link catalogue " + path + " the picture \"" + std::string(info.fields[i])
                                 + "\" of the row with No " + no.value_or("(empty)")
                                 + " is not a bitmap file; its button shows no such picture.");
            }
        }
        checked[row] = true;
    }
    return errors;
}

LinkCatalogues loadLinkCatalogues(const std::string &mdbFolder)
{
    LinkCatalogues c;
    auto load = [&](LinkCatalogue which, std::span<LinkButton> buttons) {
        const std::string path = mdbFolder + std::string(linkCatalogueInfo(which).fileName);
        // Problems are appended in loading order, pages, then mail, then applications.
        for (std::string &e : loadLinkCatalogue(path, which, buttons))
            c.errors.push_back(std::move(e));
    };
    load(LinkCatalogue::WebPages, c.pages);
    load(LinkCatalogue::WebMail, c.mail);
    load(LinkCatalogue::Apps, c.apps);
    return c;
}

int linkTextLimit(std::string_view field)
{
    // Address takes up to 1024 characters, any other text 128.
    return field == "Address" ? 1024 : 128;
}

DataPacket emptyLinkCatalogue()
{
    DataPacket p;
    p.addField({"No", "i4", "", 0, {}});
    for (const char *picture : {"Up", "Hot", "Down"})
        p.addField({picture, "bin.hex", "Graphics", 1, {}});
    // "string.uni" widths count bytes: two per character.
    for (const char *text : {"Address", "Hint", "Name"})
        p.addField({text, "string.uni", "", 2 * linkTextLimit(text), {}});
    return p;
}

std::string deliveredCatalogueFolder()
{
    return deliveredFolder() + "MDB/";
}

} // namespace umb
