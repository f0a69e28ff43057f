#include "bookmarkexport.h"

#include "atomicfile.h"
#include "favoritesfolder.h"
#include "shellfolders.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <utility>

namespace umb {

namespace {

// Everything a title or address could use to leave its attribute or element.
void appendEscaped(std::string &out, std::string_view text)
{
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        case '\r':
        case '\n': out += ' '; break;
        default: out += c;
        }
    }
}

void appendIndent(std::string &out, int depth)
{
    out.append(static_cast<size_t>(depth) * 4, ' ');
}

long long modificationTime(const std::string &path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_mtime) : 0;
}

// Linked folders are followed; a link back to a folder already on the way
// down is written as an empty folder, so a loop ends.
void appendFolder(std::string &out, const FavoritesFolder &favorites, const std::string &folder, int depth,
                  std::set<std::pair<dev_t, ino_t>> &onTheWay)
{
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !onTheWay.insert({st.st_dev, st.st_ino}).second)
        return;
    for (const FavoriteItem &item : favorites.items(folder)) {
        appendIndent(out, depth);
        if (item.folder) {
            out += "<DT><H3 ADD_DATE=\"" + std::to_string(modificationTime(item.path)) + "\">";
            appendEscaped(out, item.caption);
            out += "</H3>\n";
            appendIndent(out, depth);
            out += "<DL><p>\n";
            appendFolder(out, favorites, item.path, depth + 1, onTheWay);
            appendIndent(out, depth);
            out += "</DL><p>\n";
        } else {
            out += "<DT><A HREF=\"";
            appendEscaped(out, item.url);
            out += "\" ADD_DATE=\"" + std::to_string(modificationTime(item.path)) + "\">";
            appendEscaped(out, item.caption);
            out += "</A>\n";
        }
    }
    onTheWay.erase({st.st_dev, st.st_ino});
}

BookmarkExport::Result failed(const std::string &message)
{
    return {false, {}, message};
}

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

BookmarkExport::Settings BookmarkExport::defaultSettings()
{
    Settings s;
    s.favoritesFolder = FavoritesFolder::defaultRoot();
    const std::string documents = specialFolderPath(FolderPersonal);
    s.targetFolder = documents.empty() ? std::string() : documents + "/UMBRANE";
    return s;
}

std::string BookmarkExport::bookmarkHtml(const std::string &folder, const std::string &title)
{
    std::string out =
        "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
        "<!-- This is an automatically generated file.\n"
        "     It will be read and overwritten.\n"
        "     DO NOT EDIT! -->\n"
        "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n";
    out += "<TITLE>";
    appendEscaped(out, title);
    out += "</TITLE>\n<H1>";
    appendEscaped(out, title);
    out += "</H1>\n<DL><p>\n";
    const FavoritesFolder favorites(folder);
    std::set<std::pair<dev_t, ino_t>> onTheWay;
    appendFolder(out, favorites, favorites.root(), 1, onTheWay);
    out += "</DL><p>\n";
    return out;
}

BookmarkExport::Result BookmarkExport::run(const Settings &s)
{
    constexpr const char *change = "\nPlease change it.";
    if (s.favoritesFolder.empty() || !isFolder(s.favoritesFolder))
        return failed(std::string("The Favorites Path is invalid.") + change);
    if (s.targetFolder.empty() || (!isFolder(s.targetFolder) && !createFolderPath(s.targetFolder)))
        return failed(std::string("The target path is invalid.") + change);
    const std::string name = s.targetFile;
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return failed(std::string("The target file name is invalid.") + change);
    const size_t dot = name.rfind('.');
    const std::string ext = dot == std::string::npos ? std::string() : lowerCase(name.substr(dot));
    if (dot == 0 || (ext != ".htm" && ext != ".html"))
        return failed(std::string("The target file name extension is invalid. It must be \"*.htm\".") + change);
    if (s.showMessages && s.successMessage.empty())
        return failed(std::string("You must enter a SuccessMessage or turn off messages.") + change);

    std::string folder = s.targetFolder;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    const std::string path = folder + "/" + name;
    std::string why;
    if (!writeFileAtomically(path, bookmarkHtml(s.favoritesFolder, s.htmlTitle), &why))
        return failed("Cannot write " + path + ": " + why);

    Result r{true, path, {}};
    if (s.showMessages) {
        r.message = s.successMessage;
        if (const size_t at = r.message.find("%s"); at != std::string::npos)
            r.message.replace(at, 2, path);
    }
    return r;
}

} // namespace umb
