#pragma once

#include <QString>
#include <QUrl>

class QWebEnginePage;
class QWebEngineProfile;

namespace umb {

// What the organizer's side-panel tools (favorites, history, information,
// options) need from the browser window, so that each tool is a widget of its
// own that a test can drive without the whole window.
class BrowserHost {
public:
    virtual ~BrowserHost() = default;

    // The navigation step: busy cursor, stop a load under way, go to the
    // trimmed address.
    virtual void navigate(const QString &address) = 0;

    // The page shown now: its address and title (empty before the first page).
    virtual QUrl currentUrl() const = 0;
    virtual QString currentTitle() const = 0;

    // The one-line status and hover-text field of the title strip.
    virtual void showProcessText(const QString &text) = 0;

    // The engine objects behind the window's browser, for the tools that act
    // on the engine itself (page source and text, options, clearing visits).
    virtual QWebEnginePage *page() const = 0;
    virtual QWebEngineProfile *profile() const = 0;
};

} // namespace umb
