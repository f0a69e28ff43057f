#pragma once

#include <QWebEngineView>

class QWebEngineProfile;

namespace umb {

// The suite's browser view over Qt WebEngine, shared by the organizer's
// browser and the analyser's preview. Its page is made on the given profile
// (the engine's default one when null) and set up before anything loads:
// - the page canvas is white, as in any browser: a page without a background
//   of its own shows black text on white; the skin only colours the area
//   around the view;
// - nothing dropped on the view replaces the page.
class WebView : public QWebEngineView {
    Q_OBJECT
public:
    static constexpr const char *UserAgent = "Umbrane";

    explicit WebView(QWebEngineProfile *profile = nullptr, QWidget *parent = nullptr);
    ~WebView() override;

    // The canvas colour of every page this view shows.
    static QColor canvasColor() { return Qt::white; }
};

// The web engine's process-wide set-up, before the application object
// exists: shared GL contexts, and no sandbox when running as root (the
// engine refuses to start otherwise).
void prepareWebEngine();

} // namespace umb
