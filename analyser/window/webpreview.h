#pragma once

#include "previewbrowser.h"

class QWebEngineView;
class QWebEngineNewWindowRequest;

namespace umb {

// The preview browser over Qt WebEngine, with the user agent "Umbrane". The
// only part of the window that includes the engine's headers.
class WebPreview : public PreviewBrowser {
    Q_OBJECT
public:
    explicit WebPreview(QWidget *parent = nullptr);
    ~WebPreview() override;

    static constexpr const char *UserAgent = "Umbrane";

    void Navigate(const QString &address) override;
    void GoBack() override;
    void GoForward() override;
    void Refresh() override;
    QString locationUrl() const override;

    QWebEngineView *view() const { return m_view; }

private:
    void reportCommandStates();
    void newWindowRequested(QWebEngineNewWindowRequest &request);

    QWebEngineView *m_view;
};

// The web engine's process-wide set-up, before the application object
// exists: shared GL contexts, and no sandbox when running as root (the
// engine refuses to start otherwise).
void prepareWebEngine();

} // namespace umb
