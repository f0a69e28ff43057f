#pragma once

#include <string>
#include <vector>

namespace umb {

// What a browser keeps for itself between runs beside the organizer's own
// settings: the last visited page, the home page and the addresses typed
// into the address box. A small INI file of its own in the suite's Config
// folder, so WebTools.ini keeps exactly its own keys. Every change is
// written at once and atomically.
class BrowserRegistry {
public:
    explicit BrowserRegistry(std::string file = defaultFile());

    // <suite>/Config/BrowserState.ini
    static std::string defaultFile();

    const std::string &file() const { return m_file; }

    std::string lastVisitedPage() const;
    bool setLastVisitedPage(const std::string &address);

    // Empty when none was ever set.
    std::string homePage() const;
    bool setHomePage(const std::string &address);

    // Newest first, each address once, at most maxTypedUrls.
    static constexpr size_t maxTypedUrls = 25;
    std::vector<std::string> typedUrls() const;
    bool addTypedUrl(const std::string &address);
    bool clearTypedUrls();

    // The start page rule: the last visited page opens only when the switch
    // is on, a page was recorded (not empty, holding a '.') and it is a web
    // address (holds "http").
    static bool opensLastVisitedPage(bool lastVisitedSwitch, const std::string &page);

private:
    std::string m_file;
};

} // namespace umb
