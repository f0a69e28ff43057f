#pragma once

#include "historygridmodel.h"

#include <QElapsedTimer>
#include <QWidget>

class QLabel;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

namespace umb {

class BitmapButton;
class BrowserHost;
class FramedPanel;
class HistoryService;
class LampSwitch;

// The "History" tab: the history as a list grouped by day and site (HView)
// or as the time grid (HGrid), the button that switches between them, the
// button that clears the history, and the switches "Delete history on exit"
// and "Only sites visited today".
class HistoryPane : public QWidget {
    Q_OBJECT
public:
    HistoryPane(BrowserHost &host, HistoryService &service, QWidget *parent = nullptr);

    static constexpr const char *AnalyzerHover = "History analyzer ...";
    static constexpr const char *ClearHover = "Delete brousing history ...";

    // Switch states; both start off with every run, and their captions say so.
    bool VisitedToday = false;
    bool DeleteHistory = false;

    QWidget *HistoryPanel = nullptr;
    FramedPanel *RzBorder1 = nullptr;
    BitmapButton *HB001 = nullptr;
    FramedPanel *RzBorder2 = nullptr;
    BitmapButton *HB002 = nullptr;
    LampSwitch *HB003 = nullptr;
    QLabel *HL001 = nullptr;
    LampSwitch *HB004 = nullptr;
    QLabel *HL002 = nullptr;
    QTreeWidget *HView = nullptr;
    QTableView *HGrid = nullptr;

    void HB001Click();
    void HB002Click();
    void HB003Click();
    void HB004Click();
    void FillHistoryGrid();
    // Rebuilds HView from the store (the list follows the history by itself).
    void refreshList();

    const HistoryGridModel &gridModel() const { return *m_model; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildPanel();
    void buildViews();
    void openItem(QTreeWidgetItem *item);
    void scheduleRefresh();

    BrowserHost &m_host;
    HistoryService &m_service;
    HistoryGridModel *m_model = nullptr;
    bool m_listDirty = true;
    QElapsedTimer m_lastChoice;
};

} // namespace umb
