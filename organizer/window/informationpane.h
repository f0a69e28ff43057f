#pragma once

#include "systemhostinformation.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QTextEdit;

namespace umb {

class BitmapButton;
class BrowserHost;
class LogEditorPanel;
class RipeLookup;
class TextEditSink;

// The "Information" tab's content: the "Domain:" box with its button, the
// pane's command row and InfoEdit, always writable. The domain and host
// reports run on the main thread, as the address check does.
class InformationPane : public QWidget {
    Q_OBJECT
public:
    // host: the browser window; facts: the browser's side of the host
    // report (home page, last visited page, its folders), asked each time.
    InformationPane(BrowserHost *host, std::function<BrowserFacts()> facts, QWidget *parent = nullptr);
    ~InformationPane() override;

    // The RIPE search service (tests point it at a server of their own).
    void setRipeServiceUrl(const std::string &url);
    LogEditorPanel *editor() const { return m_editor; }

    QWidget *RzPanel5 = nullptr;
    QLabel *RzLabel2 = nullptr;
    QLineEdit *HostEdit = nullptr;
    BitmapButton *CIB001 = nullptr;
    QWidget *RzPanel19 = nullptr;
    BitmapButton *EIB001 = nullptr;
    BitmapButton *EIB002 = nullptr;
    BitmapButton *EIB003 = nullptr;
    BitmapButton *EIB004 = nullptr;
    BitmapButton *EIB005 = nullptr;
    BitmapButton *EIB006 = nullptr;
    BitmapButton *RzBmpButton3 = nullptr;
    BitmapButton *EIB007 = nullptr;
    BitmapButton *EIB008 = nullptr;
    QTextEdit *InfoEdit = nullptr;

public Q_SLOTS:
    // The information command (CIB001 and Enter in HostEdit).
    void CIB001Click();
    void EIB007Click();
    void EIB008Click();

Q_SIGNALS:
    // The pane was filled from the page (source or text).
    void pageContentShown();

private:
    BitmapButton *commandButton(const char *name, int glyph, const QString &hover);
    // Runs f with the page once it has finished loading.
    void whenPageLoaded(std::function<void()> f);
    void showPageContent(const QString &text);

    BrowserHost *m_host;
    std::function<BrowserFacts()> m_facts;
    std::unique_ptr<RipeLookup> m_ripe;
    std::unique_ptr<TextEditSink> m_sink;
    LogEditorPanel *m_editor = nullptr;
    int m_pageRequest = 0;
};

} // namespace umb
