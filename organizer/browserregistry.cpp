/*
 * Every accessor builds a fresh IniFile, loads it, touches one key or section and, for changes,
 * saves at once. Nothing is cached, so two instances on the same file see each other's writes.
 * Typed addresses live in the TypedURLs section as url1, url2 and so on.
 */
#include "browserregistry.h"

#include "inifile.h"
#include "suitefolders.h"

#include <algorithm>

namespace umb {

namespace {
constexpr const char *kPages = "WebPages";
constexpr const char *kTyped = "TypedURLs";
} // namespace

BrowserRegistry::BrowserRegistry(std::string file)
    : m_file(std::move(file))
{
}

std::string BrowserRegistry::defaultFile()
{
    return SuiteFolders().config() + "BrowserState.ini";
}

std::string BrowserRegistry::lastVisitedPage() const
{
    IniFile ini(m_file);
    ini.load();
    return ini.readString(kPages, "LastVisitedPage", "");
}

bool BrowserRegistry::setLastVisitedPage(const std::string &address)
{
    IniFile ini(m_file);
    // Loading before writing keeps every other key of the file when it is saved.
    ini.load();
    ini.writeString(kPages, "LastVisitedPage", address);
    return ini.save();
}

std::string BrowserRegistry::homePage() const
{
    IniFile ini(m_file);
    ini.load();
    return ini.readString(kPages, "HomePage", "");
}

bool BrowserRegistry::setHomePage(const std::string &address)
{
    IniFile ini(m_file);
    ini.load();
    ini.writeString(kPages, "HomePage", address);
    return ini.save();
}

std::vector<std::string> BrowserRegistry::typedUrls() const
{
    IniFile ini(m_file);
    ini.load();
    std::vector<std::string> urls;
    // Reading stops at the first missing or empty urlN, so a gap hides every later entry.
    for (size_t i = 1; i <= maxTypedUrls; ++i) {
        std::string url = ini.readString(kTyped, "url" + std::to_string(i), "");
        if (url.empty())
            break;
        urls.push_back(std::move(url));
    }
    return urls;
}

bool BrowserRegistry::addTypedUrl(const std::string &address)
{
    // Nothing is stored for an empty address, and it counts as success.
    if (address.empty())
        return true;
    std::vector<std::string> urls = typedUrls();
    // Erasing before inserting moves a repeat to the front: [b, a] plus a gives [a, b].
    std::erase(urls, address);
    urls.insert(urls.begin(), address);
    if (urls.size() > maxTypedUrls)
        urls.resize(maxTypedUrls);
    IniFile ini(m_file);
    ini.load();
    // The section is cleared before rewriting so no stale urlN beyond the new count survives.
    ini.eraseSection(kTyped);
    for (size_t i = 0; i < urls.size(); ++i)
        ini.writeString(kTyped, "url" + std::to_string(i + 1), urls[i]);
    return ini.save();
}

bool BrowserRegistry::clearTypedUrls()
{
    IniFile ini(m_file);
    ini.load();
    // With no section there is nothing to write, so the file is left untouched.
    if (!ini.hasSection(kTyped))
        return true;
    ini.eraseSection(kTyped);
    return ini.save();
}

bool BrowserRegistry::opensLastVisitedPage(bool lastVisitedSwitch, const std::string &page)
{
    const bool found = !page.empty() && page.find('.') != std::string::npos;
    return lastVisitedSwitch && found && page.find("http") != std::string::npos;
}

} // namespace umb
