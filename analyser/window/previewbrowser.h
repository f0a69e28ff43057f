#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace umb {

// The preview browser WB as the analyser window sees it: navigation, the
// history commands, their command states and requests for new windows. The
// web engine stays behind this interface (WebPreview), so only one file of
// the window pulls in its heavy headers and tests can run without it.
class PreviewBrowser : public QWidget {
    Q_OBJECT
public:
    // The browser's command numbers in commandStateChange().
    enum Command { NavigateForward = 1, NavigateBack = 2 };

    using QWidget::QWidget;

    virtual void Navigate(const QString &address) = 0;
    virtual void GoBack() = 0;
    virtual void GoForward() = 0;
    virtual void Refresh() = 0;
    virtual QString locationUrl() const = 0;

    // Asked when a page wants a new window: returns the browser that is to
    // show the new page, already set up, or null to refuse the window.
    std::function<PreviewBrowser *()> newWindowHandler;

Q_SIGNALS:
    // The browser's history commands changed state; after every navigation.
    void commandStateChange(int command, bool enable);
    void loadFinished(bool ok);
};

} // namespace umb
