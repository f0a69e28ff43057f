#include "hostinformation.h"

namespace umb {

namespace {

// The rich edit shows the "\n\r" that ends a block as a line break, so the
// block is followed by an empty line: the sink's "\r\n" at a line's end
// does the same.
constexpr std::string_view BlockEnd = "\r\n";

struct FolderLine {
    const char *label;
    HostFolder folder;
    bool endsBlock;
};

// The folder lines in report order. The Windows folder has no label of
// its own in the report this follows; on Linux it shows the folder that
// holds the operating system's programs and data.
constexpr FolderLine FolderLines[] = {
    {"Connections:\t", HostFolder::Connections, false},
    {"Computers:\t", HostFolder::ComputersNearMe, true},
    {"Favorites Path:\t", HostFolder::Favorites, false},
    {"History Path:\t", HostFolder::History, false},
    {"Cookies Path:\t", HostFolder::Cookies, true},
    {"Admin Tools:\t", HostFolder::AdminTools, false},
    {"System Tools:\t", HostFolder::System, false},
    {"System X86:\t", HostFolder::SystemX86, false},
    {"System Folder:\t", HostFolder::Windows, false},
    {"Resources:\t", HostFolder::Resources, true},
    {"Documents:\t", HostFolder::CommonDocuments, false},
    {"My Music:\t\t", HostFolder::Music, false},
    {"My Pictures:\t", HostFolder::Pictures, false},
    {"My Video:\t\t", HostFolder::Videos, true},
    {"User Profile:\t", HostFolder::Profile, false},
    {"Program File:\t", HostFolder::ProgramFilesCommon, false},
    {"Files X86:\t\t", HostFolder::ProgramFilesX86, false},
};

void line(StyledTextSink &sink, std::string_view label, const std::string &value, bool endsBlock = false)
{
    std::string text(label);
    text += value;
    if (endsBlock)
        text += BlockEnd;
    sink.addLine(text);
}

} // namespace

std::string securityStatus(std::string_view address)
{
    if (address.find("https://") == std::string_view::npos)
        return "The page is not secured.";
    // Holding "https://" somewhere (say in a query) does not make the page
    // itself secure: only its own protocol does.
    if (address.starts_with("https:"))
        return "It is a secure web page.";
    return {};
}

void ShowHostInformation(StyledTextSink &sink, const HostInformationSource &source)
{
    line(sink, "Computer Name:\t", source.computerName());
    line(sink, "Local IP Address:\t", source.localAddress(), true);
    line(sink, "Home Page:\t", source.homePage());
    line(sink, "Last Visited Page:\t", source.lastVisitedPage());
    line(sink, "Security Status:\t", securityStatus(source.currentAddress()), true);
    for (const FolderLine &f : FolderLines)
        line(sink, f.label, source.folder(f.folder), f.endsBlock);
}

} // namespace umb
