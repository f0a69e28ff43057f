/*
 * Builds the History tab: a light top panel with two framed bitmap buttons and two lamp switches,
 * over a day and site tree (HView) and a time grid (HGrid) that share the space, one shown at a
 * time. The tree is rebuilt from the service's store after each changed signal, behind a short
 * timer, and waits while the pane is hidden, keeping open the days and sites the user left open.
 * The grid is filled only when HB001 switches to it, and it reads the VisitedToday switch at that
 * moment. Choosing a page in either view asks the BrowserHost to navigate, and DeleteHistory
 * clears the store when the application quits.
 */
#include "historypane.h"

#include "bitmapbutton.h"
#include "browserhost.h"
#include "framedpanel.h"
#include "gradientpanel.h"
#include "historygroups.h"
#include "historyservice.h"
#include "lampswitch.h"
#include "listicons.h"
#include "skinpalette.h"

#include <QApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace umb {

namespace {

const QColor kPanelColour{244, 244, 244};
// Page items keep their address under this role; day and site items have none, which is how
// openItem tells a page from a group.
constexpr int kUrlRole = Qt::UserRole + 1;

// The side panel's panes are light forms; the lists are white with the
// suite's olive selection.
QString listStyle()
{
    // The %1 placeholder becomes the skin's olive colour, used as the selection background of both
    // views.
    return QStringLiteral("QTreeView, QTableView { background: #ffffff; color: #000000; border: none;"
                          " selection-background-color: %1; selection-color: #ffffff; gridline-color: #c0c0c0; }"
                          "QHeaderView::section { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                          " stop:0 #ffffff, stop:1 #f4f4f4); color: #000000; border: 1px solid #c0c0c0;"
                          " padding: 0 3px; }")
        .arg(skin::css(skin::OliveMid));
}

// Only the text pointer and a reference to host are captured, so the text must outlive the button
// and the host must outlive the pane. The button is the connection context, so both connections go
// away with it.
void hover(BitmapButton *button, BrowserHost &host, const char *text)
{
    QObject::connect(button, &BitmapButton::entered, button, [&host, text] { host.showProcessText(QString::fromLatin1(text)); });
    QObject::connect(button, &BitmapButton::left, button, [&host] { host.showProcessText(QString()); });
}

} // namespace

HistoryPane::HistoryPane(BrowserHost &host, HistoryService &service, QWidget *parent)
    : QWidget(parent)
    , m_host(host)
    , m_service(service)
{
    setObjectName(QStringLiteral("HistoryPane"));
    // HistoryPanel must exist before it is added, so buildPanel runs first. HView and HGrid both
    // take stretch 1, but buildViews hides HGrid, so the tree gets the space at first.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildPanel();
    column->addWidget(HistoryPanel);
    buildViews();
    column->addWidget(HView, 1);
    column->addWidget(HGrid, 1);

    // Every store change goes through scheduleRefresh, which marks the list dirty rather than
    // rebuilding it at once.
    connect(&m_service, &HistoryService::changed, this, &HistoryPane::scheduleRefresh);
    // "Delete history on exit": what the caption promises.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        // The flag is read at quit time, so the switch's state at exit decides whether clearAll
        // empties the store and the profile's visited links.
        if (DeleteHistory)
            m_service.clearAll(m_host.profile());
    });
}

void HistoryPane::buildPanel()
{
    // The skin's plain panel, in the tab's light grey.
    auto *panel = new GradientPanel(this);
    panel->setColors(kPanelColour, kPanelColour);
    HistoryPanel = panel;
    HistoryPanel->setObjectName(QStringLiteral("HistoryPanel"));
    HistoryPanel->setFixedHeight(49);

    const auto framedButton = [this](const char *frameName, const char *buttonName, int x, skin::Glyph glyph,
                                     FramedPanel *&frame, BitmapButton *&button) {
        frame = new FramedPanel(HistoryPanel);
        frame->setObjectName(QLatin1String(frameName));
        // The frame starts 2 px left of x and the button is inset 2 px inside it, so the 40 by 34
        // button lands at x. For example, HB001 at x 9 gets a frame spanning 7 to 51.
        frame->setGeometry(x - 2, 6, 44, 38);
        button = new BitmapButton(frame);
        button->setObjectName(QLatin1String(buttonName));
        button->setGeometry(2, 2, 40, 34);
        button->setGlyph(glyph);
        button->setCursor(Qt::PointingHandCursor);
    };
    framedButton("RzBorder1", "HB001", 9, skin::Glyph::Monitor, RzBorder1, HB001);
    // The second frame spans 57 to 101, which leaves room before the switches that start at 132.
    framedButton("RzBorder2", "HB002", 59, skin::Glyph::Clear, RzBorder2, HB002);
    connect(HB001, &QAbstractButton::clicked, this, &HistoryPane::HB001Click);
    connect(HB002, &QAbstractButton::clicked, this, &HistoryPane::HB002Click);
    hover(HB001, m_host, AnalyzerHover);
    hover(HB002, m_host, ClearHover);

    // Both switches start off and say so (their captions once claimed ON).
    HB003 = new LampSwitch(QStringLiteral("Delete history on exit"), false, HistoryPanel);
    HB003->setNames(QStringLiteral("HB003"), QStringLiteral("HL001"), QStringLiteral("HB003Lamp"));
    HB003->setGeometry(132, 6, 173, 18);
    // HL002, the label of HB004, is also overwritten by HB001Click with a hint for the view
    // switch, while the switch keeps its own state.
    HL001 = HB003->label();
    // The switches only store their state. The grid uses VisitedToday on its next fill, and
    // DeleteHistory is read at quit.
    connect(HB003, &LampSwitch::toggled, this, [this](bool on) { DeleteHistory = on; });

    HB004 = new LampSwitch(QStringLiteral("Only sites visited today"), false, HistoryPanel);
    HB004->setNames(QStringLiteral("HB004"), QStringLiteral("HL002"), QStringLiteral("HB004Lamp"));
    HB004->setGeometry(132, 27, 173, 18);
    HL002 = HB004->label();
    connect(HB004, &LampSwitch::toggled, this, [this](bool on) { VisitedToday = on; });
}

void HistoryPane::buildViews()
{
    HView = new QTreeWidget(this);
    HView->setObjectName(QStringLiteral("HView"));
    HView->setHeaderHidden(true);
    HView->setColumnCount(1);
    HView->setRootIsDecorated(true);
    HView->setUniformRowHeights(true);
    HView->setStyleSheet(listStyle());
    // Choosing an entry opens it; days and sites open and close with one
    // click, or with Enter.
    HView->setExpandsOnDoubleClick(false);
    // The filter handles Enter and Return on the tree; see eventFilter.
    HView->installEventFilter(this);
    connect(HView, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        // The second click of a double click is not a second choice.
        if (m_lastChoice.isValid() && m_lastChoice.elapsed() < QApplication::doubleClickInterval())
            return;
        m_lastChoice.start();
        openItem(item);
    });

    // The pane owns the model; HGrid only views it, and gridModel() exposes it read-only.
    m_model = new HistoryGridModel(this);
    HGrid = new QTableView(this);
    HGrid->setObjectName(QStringLiteral("HGrid"));
    HGrid->setModel(m_model);
    HGrid->setStyleSheet(listStyle());
    HGrid->setShowGrid(true);
    HGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    HGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    HGrid->setWordWrap(false);
    HGrid->verticalHeader()->hide();
    // Rows are a fixed 16 px. Columns start at 100 px and the user can resize and reorder them.
    HGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    HGrid->verticalHeader()->setMinimumSectionSize(16);
    HGrid->verticalHeader()->setDefaultSectionSize(16);
    HGrid->horizontalHeader()->setDefaultSectionSize(100);
    HGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    HGrid->horizontalHeader()->setSectionsMovable(true);
    HGrid->horizontalHeader()->setFixedHeight(18);
    HGrid->horizontalHeader()->setStretchLastSection(false);
    // The tree is the starting view; HB001Click swaps the two.
    HGrid->hide();
    connect(HGrid, &QAbstractItemView::activated, this, [this](const QModelIndex &index) {
        // Only the row matters: whichever column is activated, the row's entry gives the address.
        m_host.navigate(QString::fromStdString(m_model->grid().entry(index.row()).url));
    });
}

void HistoryPane::openItem(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // An item that has an address is a page and is opened; a day or site item, having none, opens
    // or closes instead.
    const QString url = item->data(0, kUrlRole).toString();
    if (!url.isEmpty())
        m_host.navigate(url);
    else
        item->setExpanded(!item->isExpanded());
}

bool HistoryPane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == HView && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter and Return are consumed, so the tree does not act on them as well. Every other
        // event goes to the base filter.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openItem(HView->currentItem());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void HistoryPane::HB001Click()
{
    // Each switch to the grid refills it, so new visits and the VisitedToday switch take effect
    // only then. HL002 then names what the next click will show.
    if (!HGrid->isHidden()) {
        HGrid->hide();
        HView->show();
        HL002->setText(QStringLiteral("View history time analyzer ..."));
    } else {
        HView->hide();
        HGrid->show();
        FillHistoryGrid();
        HL002->setText(QStringLiteral("View history information ..."));
    }
}

void HistoryPane::HB002Click()
{
    // Uses the same clearAll path as deletion on exit; the service then emits changed, which
    // schedules the list's rebuild.
    m_service.clearAll(m_host.profile());
}

void HistoryPane::HB003Click()
{
    // Toggling the switch fires its toggled signal, which sets DeleteHistory, so a call and a
    // click change the flag the same way.
    HB003->toggle();
}

void HistoryPane::HB004Click()
{
    // Toggling the switch fires its toggled signal, which sets VisitedToday, so a call and a click
    // change the flag the same way.
    HB004->toggle();
}

void HistoryPane::FillHistoryGrid()
{
    // Updates stay off through the reset and the column widening, so the grid repaints once at the
    // end.
    HGrid->setUpdatesEnabled(false);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // The store's entries are read with the same now that the grid uses for the today filter. In
    // the loop below, the cast reaches QAbstractItemView's public sizeHintForColumn, which
    // QTableView overrides as protected. For example, a 100 px column whose hint is 120 grows to
    // 120, while a column the user widened to 180 stays at 180.
    m_model->fill(m_service.store().entries(now), VisitedToday, now);
    // The three times are as wide as their format: a column too narrow for
    // them would cut every date off at the hour. Wider columns, the user's
    // own, stay as they are.
    for (int column : {0, 3, 4})
        HGrid->setColumnWidth(column, std::max(HGrid->columnWidth(column), static_cast<const QAbstractItemView *>(HGrid)->sizeHintForColumn(column)));
    HGrid->setUpdatesEnabled(true);
    HGrid->viewport()->update();
}

void HistoryPane::scheduleRefresh()
{
    // The flag is set even while the pane is hidden; showEvent rebuilds from it later.
    m_listDirty = true;
    // A burst of visits and titles is one rebuild, and a hidden list waits
    // until it is shown.
    if (isVisible())
        QTimer::singleShot(150, this, [this] {
            if (m_listDirty && isVisible())
                refreshList();
        });
}

void HistoryPane::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // m_listDirty starts true, so the first show builds the list; after that, a rebuild happens
    // only if something changed while the pane was hidden.
    if (m_listDirty)
        refreshList();
}

void HistoryPane::refreshList()
{
    // The flag is cleared first, so a change that arrives during the rebuild marks the list dirty
    // again.
    m_listDirty = false;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const auto days = groupHistory(m_service.store().entries(now), now);

    // Keep open what the user opened.
    QSet<QString> open;
    // Open groups are remembered by text: a day by its label, and a site by day label, newline and
    // site name, so a site with the same name under another day stays separate. A group whose text
    // changes starts closed.
    for (int i = 0; i < HView->topLevelItemCount(); ++i) {
        QTreeWidgetItem *day = HView->topLevelItem(i);
        if (day->isExpanded())
            open.insert(day->text(0));
        for (int j = 0; j < day->childCount(); ++j) {
            if (day->child(j)->isExpanded())
                open.insert(day->text(0) + QLatin1Char('\n') + day->child(j)->text(0));
        }
    }
    // The tree is empty before the first build and also after the history has been cleared, so
    // both of these cases open the front day.
    const bool first = HView->topLevelItemCount() == 0;

    HView->setUpdatesEnabled(false);
    // clear deletes the old items, so no pointer to them may survive past this line.
    HView->clear();
    const QIcon dayIcon = listIcon(ListIcon::Day);
    const QIcon folder = listIcon(ListIcon::Folder);
    const QIcon page = listIcon(ListIcon::Page);
    // Days are built detached and added in one call instead of one insert per day.
    QList<QTreeWidgetItem *> items;
    for (const HistoryDay &d : days) {
        auto *day = new QTreeWidgetItem({QString::fromStdString(d.label)});
        day->setIcon(0, dayIcon);
        for (const HistorySite &s : d.sites) {
            auto *site = new QTreeWidgetItem(day, {QString::fromStdString(s.name)});
            site->setIcon(0, folder);
            for (const HistoryEntry &e : s.pages) {
                const QString url = QString::fromStdString(e.url);
                // A page without a title shows its address. The address is also kept as the
                // tooltip and under kUrlRole.
                const QString title = e.title.empty() ? url : QString::fromStdString(e.title);
                auto *item = new QTreeWidgetItem(site, {title});
                item->setIcon(0, page);
                item->setData(0, kUrlRole, url);
                item->setToolTip(0, url);
            }
        }
        items.append(day);
    }
    HView->addTopLevelItems(items);
    // Expansion is set only after the items are in the tree, because setExpanded has no effect on
    // an item that is not in a view.
    for (QTreeWidgetItem *day : items) {
        // Today is open at first; afterwards what the user left open stays open.
        day->setExpanded(first ? day == items.front() : open.contains(day->text(0)));
        for (int j = 0; j < day->childCount(); ++j)
            day->child(j)->setExpanded(open.contains(day->text(0) + QLatin1Char('\n') + day->child(j)->text(0)));
    }
    HView->setUpdatesEnabled(true);
}

} // namespace umb
