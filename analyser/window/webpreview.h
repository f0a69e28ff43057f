#pragma once

#include "previewbrowser.h"
#include "webview.h"

class QWebEngineNewWindowRequest;

namespace umb {

// The preview browser over the suite's web view (user agent "Umbrane", white
// page canvas). The only part of the window that includes the engine's headers.
class WebPreview : public PreviewBrowser {
    Q_OBJECT
public:
    explicit WebPreview(QWidget *parent = nullptr);
    ~WebPreview() override;

    void Navigate(const QString &address) override;
    void GoBack() override;
    void GoForward() override;
    void Refresh() override;
    QString locationUrl() const override;

    WebView *view() const { return m_view; }

private:
    void reportCommandStates();
    void newWindowRequested(QWebEngineNewWindowRequest &request);

    WebView *m_view;
};

} // namespace umb
