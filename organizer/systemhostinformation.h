#pragma once

#include "hostinformation.h"

namespace umb {

// The browser's side of the host report, which the system cannot know.
struct BrowserFacts {
    std::string homePage;
    std::string lastVisitedPage;
    std::string currentAddress;
    std::string favoritesFolder;
    std::string historyFolder;
    std::string cookieStore;
};

// The host report's values on this Linux system. The folder lines map onto
// Linux as follows ("" where Linux has no such folder; nothing is created):
//
//   line            Windows folder                    Linux source
//   Connections     dial-up and network connections   /etc/NetworkManager/system-connections
//   Computers       computers near me (virtual)       "" (no path behind it)
//   Favorites Path  the user's Favorites              this program's favorites folder
//   History Path    the browser's history             the folder of this program's history store
//   Cookies Path    the browser's cookies             the engine profile's storage (its Cookies file)
//   Admin Tools     administrative tools              /usr/sbin
//   System Tools    the system folder (System32)      /usr/bin
//   System X86      32-bit system folder (SysWOW64)   /usr/lib32, else /usr/lib/i386-linux-gnu
//   System Folder   the Windows folder                /usr
//   Resources       localized resources               /usr/share/locale
//   Documents       all-users documents               the suite's documents folder
//   My Music        the user's music                  XDG_MUSIC_DIR of user-dirs.dirs
//   My Pictures     the user's pictures               XDG_PICTURES_DIR
//   My Video        the user's videos                 XDG_VIDEOS_DIR
//   User Profile    the user's profile                the home folder
//   Program File    common program files              /usr/share
//   Files X86       32-bit common program files       ""
//
// A fixed system folder shows only when it exists here.
class SystemHostInformation : public HostInformationSource {
public:
    explicit SystemHostInformation(BrowserFacts browser);

    std::string computerName() const override;
    std::string localAddress() const override;
    std::string homePage() const override { return m_browser.homePage; }
    std::string lastVisitedPage() const override { return m_browser.lastVisitedPage; }
    std::string currentAddress() const override { return m_browser.currentAddress; }
    std::string folder(HostFolder which) const override;

private:
    BrowserFacts m_browser;
};

} // namespace umb
