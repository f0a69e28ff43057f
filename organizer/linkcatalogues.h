#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace umb {

class DataPacket;

// One picture button of the organizer's side panel as a catalogue row gives it.
struct LinkButton {
    std::string address; // web address, or the program an application button starts
    std::string hint;    // title label text while the mouse is over the button
    std::string name;    // status line text; caption above an application button
    // Bitmap (BMP) files: normal, under the mouse, pressed. Empty: no picture.
    std::string up, hot, down;
};

// The three catalogues, loaded once when the organizer's main window is made.
struct LinkCatalogues {
    std::array<LinkButton, 12> pages; // SB1..SB12 from WebPages.XML
    std::array<LinkButton, 2> mail;   // MB1, MB2 from WebMail.XML
    std::array<LinkButton, 5> apps;   // EMB1..EMB5 with ELP1..ELP5 from UmbApp.XML
    // One sentence per problem, for the window's message box. A catalogue
    // that is missing or damaged leaves all its buttons empty; a picture that
    // is not a bitmap leaves only that picture empty.
    std::vector<std::string> errors;
};

enum class LinkCatalogue { WebPages, WebMail, Apps };

struct LinkCatalogueInfo {
    std::string_view fileName;
    size_t buttons;
    // The fields a row gives its button, in the order they are read: a
    // catalogue that lacks one is reported by the first missing in this order.
    std::array<std::string_view, 6> fields;
};

const LinkCatalogueInfo &linkCatalogueInfo(LinkCatalogue which);

// The catalogue files in loading order.
inline constexpr std::array<LinkCatalogue, 3> kLinkCatalogues = {LinkCatalogue::WebPages, LinkCatalogue::WebMail,
                                                                 LinkCatalogue::Apps};

// Fills buttons from the catalogue file at path: rows in the order of their
// "No" field, the last row again for buttons past the last row, empty
// buttons for an empty catalogue. Returns the problems found (none: empty);
// the file is only read.
std::vector<std::string> loadLinkCatalogue(const std::string &path, LinkCatalogue which,
                                           std::span<LinkButton> buttons);

// Loads WebPages.XML, WebMail.XML and UmbApp.XML, in that order, from
// mdbFolder (ending with '/'). Always returns every button; a catalogue that
// cannot be read leaves its own buttons empty and does not stop the others.
LinkCatalogues loadLinkCatalogues(const std::string &mdbFolder);

// A catalogue without rows with the fields a link catalogue has: "No"
// (integer), the pictures "Up", "Hot" and "Down" (graphics blobs) and the
// texts "Address", "Hint" and "Name" (Unicode, at most the characters
// linkTextLimit() gives).
DataPacket emptyLinkCatalogue();
int linkTextLimit(std::string_view field);

// Where the default catalogues delivered with the suite are: MDB/ in the
// delivered files folder. Ends with '/'.
std::string deliveredCatalogueFolder();

} // namespace umb
