#pragma once

#include "filterlist.h"
#include "parsersettings.h"
#include "skinnedframe.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QTabWidget;
class QTextEdit;

namespace umb {

class AnalysisRun;
class LampSwitch;
class FilterCheckList;
class LogEditorPanel;
class PreviewBrowser;
class ReportFeed;
struct ParserLimits;

// How a TUmbParser is made: the main window keeps its size in the settings
// file; windows opened for the preview browser are copies that do not.
struct TUmbParserOptions {
    bool mainWindow = true;
    // Empty: <suite>/Config/UmbParser.ini.
    QString settingsFile;
    // Makes the preview browser; the default is the web engine.
    std::function<PreviewBrowser *(QWidget *parent)> previewFactory;
    // Starts the report program (tests record instead); see LogEditorOptions.
    std::function<bool(const QString &program)> startProgram;
};

// UmbParser, the page analyser's window: the skinned frame with the address
// edit in its title strip, the preview browser, and the side column with the
// commands, the report with its editor and the list of filters.
//
// "Parse Page" runs the analysis on a worker thread (AnalysisRun); the
// report arrives in batches through a ReportFeed, so the window stays
// responsive. A second "Parse Page" while an analysis runs cancels that
// analysis, drops what it has not yet delivered and starts afresh with the
// address now in URLEdit: the report never mixes two runs.
class TUmbParser : public SkinnedFrame {
    Q_OBJECT
public:
    explicit TUmbParser(TUmbParserOptions options = {}, QWidget *parent = nullptr);
    ~TUmbParser() override;

    static FrameSettings frameSettings();

    bool analysisRunning() const;
    const FilterList &filters() const { return *m_filters; }
    ReportFeed *reportFeed() const { return m_feed; }
    LogEditorPanel *logEditor() const { return m_editor; }
    // Limits of the page load (tests shorten the timeouts).
    void setParserLimits(const ParserLimits &limits);

    // Fields.
    bool UNW = false;

    // Controls, named as in the design.
    QLabel *URLLabel = nullptr;
    QLineEdit *URLEdit = nullptr;
    PreviewBrowser *WB = nullptr;
    QWidget *SystemPanel = nullptr;
    QWidget *RzPanel1 = nullptr;
    GradientPanel *ParsePageLabelPanel = nullptr;
    QLabel *ParseLabel = nullptr;
    FramedPanel *ParsePageButtonPanel = nullptr;
    BitmapButton *SB001 = nullptr;
    GradientPanel *PreviewLabelPanel = nullptr;
    QLabel *PreviewLabel = nullptr;
    FramedPanel *RzPanel7 = nullptr;
    BitmapButton *SB002 = nullptr;
    GradientPanel *TimeControlLabelPanel = nullptr;
    QLabel *TimeControlLabel = nullptr;
    FramedPanel *TimeControlPanel = nullptr;
    BitmapButton *SB003 = nullptr;
    LampSwitch *SWP001 = nullptr;
    LampSwitch *SWP002 = nullptr;
    BitmapButton *WBB001 = nullptr;
    BitmapButton *WBB002 = nullptr;
    BitmapButton *WBB003 = nullptr;
    QTabWidget *PageControl = nullptr;
    QWidget *EditButtonPanel = nullptr;
    QWidget *StatusPanel = nullptr;
    QLineEdit *StatusEdit = nullptr;
    QTextEdit *ParsInfo = nullptr;
    QWidget *RzPanel2 = nullptr;
    QLabel *TotalLinesLabel = nullptr;
    QWidget *ControlFilters = nullptr;
    GradientPanel *CFP001 = nullptr;
    QLabel *CFL001 = nullptr;
    GradientPanel *CFP002 = nullptr;
    QLabel *CFL002 = nullptr;
    FilterCheckList *CheckListBox = nullptr;
    QLabel *ProcessLabel = nullptr;
    QLabel *ResizeImg = nullptr;

    // Handlers.
    void SB001Click();
    void SB002Click();
    void SB003Click();
    void SWP001MouseUp();
    void SWP002MouseUp();
    void CFL001Click();
    void CFL002Click();
    void WBB001Click();
    void WBB002Click();
    void WBB003Click();
    void URLEditKeyPress(QChar key);
    void WBCommandStateChange(int Command, bool Enable);
    // A page asks for a new window: returns the new window's browser.
    PreviewBrowser *WBNewWindow2();

Q_SIGNALS:
    // The analysis is over and its whole report is in ParsInfo.
    void analysisFinished(bool pageFound);
    // The window was closed (the program ends with its main window).
    void closed();

protected:
    void FormShow() override;
    void outlineApplied() override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class RunReceiver;
    struct Run;

    void FormCreate();
    void FormDestroy();
    void buildTitleStrip();
    void buildSideColumn();
    void buildReportPage();
    void buildFiltersPage();
    void buildStatusStrip();
    void placeCentralPanel();
    void setDefaultSwitch(bool on);
    void setEditSwitch(bool on);
    void showHoverText(const QString &text);
    void finishRun(bool pageFound);
    void reapRuns();
    void copyStateFrom(const TUmbParser &other);

    TUmbParserOptions m_options;
    std::unique_ptr<FilterList> m_filters;
    std::unique_ptr<ParserLimits> m_limits;
    LogEditorPanel *m_editor = nullptr;
    ReportFeed *m_feed = nullptr;
    std::unique_ptr<Run> m_run;
    std::vector<std::unique_ptr<Run>> m_retired;
    quint64 m_generation = 0;
    bool m_cursorBusy = false;
};

} // namespace umb
