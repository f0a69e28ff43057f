#pragma once

#include "browserhost.h"
#include "browserregistry.h"
#include "lampswitch.h"
#include "organizerfiles.h"
#include "skinnedframe.h"
#include "webtoolssettings.h"

#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QUrl>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QWebEngineCertificateError;
class QWebEngineDownloadRequest;
class QWebEngineNewWindowRequest;

namespace umb {

class WebView;

// Where a window finds its files; the program uses the suite tree and the
// files delivered beside it, tests their own folders.
struct PagewardenPaths {
    OrganizerFiles files{SuiteFolders(), std::string()};
    std::string registryFile;   // the browser's own state file
    QString downloadFolder;     // where downloaded files go
    static PagewardenPaths standard();
};

// The web organizer's window: the suite's frame with the organizer's outline
// and edge pieces, the address bar, the browser WB over Qt WebEngine, the
// browser buttons in the status strip and the side panel SystemPanel with
// the link buttons and the tool tabs.
//
// How the engine's events stand in for the browser control's:
//   command state change  -> urlChanged, loadStarted, loadFinished: the
//                            history's canGoBack / canGoForward
//   download begin        -> loadStarted
//   download complete     -> loadFinished
//   navigate complete     -> urlChanged (the new address is committed)
//   document complete     -> loadFinished (focus to the page)
//   progress change       -> loadProgress(p): progress p of maximum 100
//   title change          -> titleChanged (renames the main window)
//   secure lock icon      -> loadFinished with the level of the address:
//                            https pages are "128 Bit" (the engine has
//                            refused any certificate error before; it
//                            negotiates no weaker cipher), everything
//                            else is "UnSecure"
//   new window            -> QWebEnginePage::newWindowRequested
//   close query, busy wait-> windowCloseRequested (a page closes its window)
//                            and renderProcessTerminated (the engine gave
//                            up the page): the activity indicator stops
class TPagewarden : public SkinnedFrame, public BrowserHost {
    Q_OBJECT
public:
    // The main window: runs the creation handler (folders, catalogues,
    // settings, start page). startAddress, when not empty, replaces the
    // start page (the program's command line).
    explicit TPagewarden(const PagewardenPaths &paths = PagewardenPaths::standard(),
                         const QString &startAddress = QString(), QWidget *parent = nullptr);
    ~TPagewarden() override;

    static constexpr const char *Caption = "Pagewarden";
    // The buttons editor, a program of the suite beside this one.
    static constexpr const char *ButtonsEditor = "umbbuttons";

    // False when the creation handler could not go on (the configuration
    // folder cannot be made): the program ends.
    bool creationFailed() const { return m_creationFailed; }

    // BrowserHost
    void navigate(const QString &address) override;
    QUrl currentUrl() const override;
    QString currentTitle() const override;
    void showProcessText(const QString &text) override;
    QWebEnginePage *page() const override;
    QWebEngineProfile *profile() const override;

    bool isBusy() const override;

    // The model behind the option lists and panel switches; written at exit.
    WebToolsSettings &webToolsSettings() { return m_settings; }
    BrowserRegistry &browserRegistry() { return m_registry; }
    const PagewardenPaths &paths() const { return m_paths; }
    // The first organizer window, which page titles rename.
    TPagewarden *mainWindow();

    // The page opened instead of the last visited page: the registry's home
    // page, else the start page delivered with the program.
    QString homePage() const;

    // Secure lock level of an address and its caption name ("" for levels
    // without one).
    static int secureLockLevel(const QUrl &url);
    static QString secureLevelName(int level);

    // Operations of the window.
    void NavigationStep(const QString &address);
    void StopIfBusy();
    void UpdateStopButton();
    void UpdateSecurityImages();
    void StartProgram(const QString &path);
    void LoadCatalogues();

    // Fields.
    QString HomePage;
    QString LastVisitedPage;
    std::array<QString, 12> URLAddress, URLHint, URLName;
    std::array<QString, 2> MailAddress, MailHint, MailName;
    std::array<QString, 5> AppAddress, AppHint;
    bool HResize = false;
    bool VResize = false;
    bool LastVisited = false;
    // The start page switch as the window shows it: on when the last visited
    // page was opened at start.
    bool StartPageSwitchOn = false;
    bool VisitedToday = false;
    bool DeleteHistory = false;
    int WindowCount = 0;

    // Controls of the organizer's frame.
    QLabel *TopLeft = nullptr;
    QLabel *TopBorder = nullptr;
    QLabel *TopRight = nullptr;
    QLineEdit *ProcessEdit = nullptr;
    BitmapButton *MB003 = nullptr;
    BitmapButton *MB004 = nullptr;
    QLabel *BottomLeft = nullptr;
    QLabel *BottomBorder = nullptr;
    QLabel *BottomRightA = nullptr;
    QLabel *Resize = nullptr;
    BitmapButton *WBB001 = nullptr;
    BitmapButton *WBB002 = nullptr;
    BitmapButton *WBB003 = nullptr;
    BitmapButton *WBB004 = nullptr;
    BitmapButton *WBB005 = nullptr;
    BitmapButton *WBB006 = nullptr;
    QLabel *LeftTop = nullptr;
    QLabel *LeftBorder = nullptr;
    QLabel *LeftBottom = nullptr;
    QLabel *RightBorder = nullptr;
    QLabel *RightBottom = nullptr;

    // The working area.
    QWidget *SelectPanel = nullptr;
    QLabel *WBL001 = nullptr;
    BitmapButton *GB001 = nullptr;
    QComboBox *URLEdit = nullptr;
    QWidget *SecuryPanel = nullptr;
    // The ECO mode switch: lamp EB001 and caption WBL002.
    LampSwitch *EcoSwitch = nullptr;
    GradientPanel *EB001 = nullptr;
    QLabel *WBL002 = nullptr;
    QLabel *SecurityLabel = nullptr;
    QLabel *SSLImage = nullptr;
    QLabel *UnlockImage = nullptr;
    QWidget *PreviewPanel = nullptr;
    WebView *WB = nullptr;
    QWidget *SystemPanel = nullptr;
    QWidget *SpeedBtnPanel = nullptr;
    QLabel *SL001 = nullptr;
    std::array<BitmapButton *, 12> SB{};
    QWidget *MailPanel = nullptr;
    QLabel *SL002 = nullptr;
    std::array<BitmapButton *, 2> MB{};
    QWidget *ECOModePanel = nullptr;
    std::array<QLabel *, 5> ELP{};
    std::array<BitmapButton *, 5> EMB{};
    QTabWidget *PageControl = nullptr;
    QLabel *AboutLabel = nullptr;

    // Handlers.
    void GB001Click();
    void URLEditClick();
    void URLEditKeyUp(int key);
    void URLEditUrlSelected(const QString &address);
    void WBB001Click();
    void WBB002Click();
    void WBB003Click();
    void WBB004Click();
    void WBB005Click();
    void WBB006Click();
    void MB003Click();
    void MB004Click();
    void EB001Click();
    void SL002Click();
    void SBClick(int n);
    void MBClick(int n);
    void EMBClick(int n);

    // Browser events.
    void WBCommandStateChange();
    void WBDownloadBegin();
    void WBDownloadComplete(bool ok);
    void WBNavigateComplete(const QUrl &url);
    void WBProgressChange(int progress, int maximum);
    void WBTitleChange(const QString &title);
    void WBSetSecureLockIcon(int level);
    void WBCloseQuery();
    void OpenNewWindow(QWebEngineNewWindowRequest &request);

    // The texts under the mouse.
    static QString hoverText(const QString &controlName, bool systemPanelShown);

Q_SIGNALS:
    // The creation handler read the settings file: the option lists apply
    // their states now.
    void settingsRestored();
    // A window opened for a page is ready (tests follow new windows by it).
    void newWindowOpened(umb::TPagewarden *window);
    // The window accepted a close request.
    void closed();

protected:
    void outlineApplied() override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct NewWindowTag {};
    // A window opened for a page: a copy of main in its current state, no
    // creation handler.
    TPagewarden(TPagewarden &main, NewWindowTag);

    void buildWindow();
    void buildFrame();
    void buildAddressBar();
    void buildSystemPanel();
    void layoutOrganizer();
    void connectBrowser();
    void FormCreate(const QString &startAddress);
    void FormDestroy();
    void applyPanels();
    void copyStateFrom(const TPagewarden &main);
    void setHover(QWidget *control);
    void downloadRequested(QWebEngineDownloadRequest *download);
    void certificateError(const QWebEngineCertificateError &error);
    void rememberTypedAddress(const QString &address);
    void startActivity();
    void stopActivity();
    // Catalogue pictures by button name, kept so windows opened for pages
    // get copies of them.
    void setLinkPictures(BitmapButton *button, const std::array<QPixmap, 3> &pictures);

    PagewardenPaths m_paths;
    WebToolsSettings m_settings;
    BrowserRegistry m_registry;
    QPointer<TPagewarden> m_main;
    QHash<QString, std::array<QPixmap, 3>> m_linkPictures;
    QString m_refusal; // why the engine refused the page that is loading
    bool m_loading = false;
    bool m_destroyed = false;
    bool m_creationFailed = false;
    bool m_returnPressed = false;
};

} // namespace umb
