#pragma once

#include "styledtextsink.h"

#include <string>
#include <string_view>

namespace umb {

// The folders the host report lists, by the shell's special folder
// identifiers they stand for; the three browser folders have none.
enum class HostFolder {
    Connections,        // CSIDL_CONNECTIONS (49)
    ComputersNearMe,    // CSIDL_COMPUTERSNEARME (61)
    Favorites,          // shell folder "Favorites"
    History,            // shell folder "History"
    Cookies,            // shell folder "Cookies"
    AdminTools,         // CSIDL_COMMON_ADMINTOOLS (47)
    System,             // CSIDL_SYSTEM (37)
    SystemX86,          // CSIDL_SYSTEMX86 (41)
    Windows,            // CSIDL_WINDOWS (36)
    Resources,          // CSIDL_RESOURCES_LOCALIZED (57)
    CommonDocuments,    // CSIDL_COMMON_DOCUMENTS (46)
    Music,              // CSIDL_MYMUSIC (13)
    Pictures,           // CSIDL_MYPICTURES (39)
    Videos,             // CSIDL_MYVIDEO (14)
    Profile,            // CSIDL_PROFILE (40)
    ProgramFilesCommon, // CSIDL_PROGRAM_FILES_COMMON (43)
    ProgramFilesX86,    // CSIDL_PROGRAM_FILES_COMMONX86 (44)
};

// What the host report shows, gathered by whoever runs it: the window asks
// its browser, the headless command the stores the window uses.
class HostInformationSource {
public:
    virtual ~HostInformationSource() = default;
    virtual std::string computerName() const = 0;
    // The first address of computerName(), dotted; "" when there is none.
    virtual std::string localAddress() const = 0;
    virtual std::string homePage() const = 0;
    virtual std::string lastVisitedPage() const = 0;
    // The address of the page shown now ("" when none).
    virtual std::string currentAddress() const = 0;
    // "" where this system has no such folder.
    virtual std::string folder(HostFolder which) const = 0;
};

// The security line's text for the page at address.
std::string securityStatus(std::string_view address);

// The host information report: 22 labelled lines in six blocks, appended
// with the sink's current colour and style.
void ShowHostInformation(StyledTextSink &sink, const HostInformationSource &source);

} // namespace umb
