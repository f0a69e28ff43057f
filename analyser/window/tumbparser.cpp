/*
 * Builds the UmbParser window and handles its controls. The constructor fills in a default preview
 * factory and settings file, builds the strips, side column and central panel, and then runs
 * FormCreate, which restores the saved size of a main window and fits the outline to it. The
 * destructor cancels every analysis before it tears anything down, and FormDestroy then saves the
 * position. The handlers switch panels, lamps, filters and preview navigation. eventFilter turns
 * hover and release events on the filter captions and the navigation buttons into highlights,
 * clicks and hover text. WBNewWindow2 opens a non-main copy of the window, which takes this
 * window's state.
 */
#include "tumbparser.h"

#include "filterchecklist.h"
#include "lampswitch.h"
#include "logeditorpanel.h"
#include "previewbrowser.h"
#include "skinpalette.h"
#include "tumbparserlook.h"
#include "tumbparserrun.h"
#include "webpreview.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

#include <cstdio>

namespace umb {

using namespace parserlook;

// Static, so the constructor can hand it to SkinnedFrame in its initialiser list, before any
// member exists.
FrameSettings TUmbParser::frameSettings()
{
    FrameSettings s;
    s.title = QStringLiteral("UmbParser");
    s.resizable = true;
    s.clampToWorkArea = true;
    s.highlight = skin::OliveNight;
    s.cpuMeter = true;
    return s;
}

TUmbParser::TUmbParser(TUmbParserOptions options, QWidget *parent)
    : SkinnedFrame(frameSettings(), parent)
    , m_options(std::move(options))
    , m_filters(std::make_unique<FilterList>())
    , m_limits(std::make_unique<ParserLimits>())
{
    setObjectName(QStringLiteral("UmbParser"));
    // An empty factory means the web engine preview; tests pass a factory that records navigations
    // instead.
    if (!m_options.previewFactory)
        m_options.previewFactory = [](QWidget *parent) { return new WebPreview(parent); };
    if (m_options.settingsFile.isEmpty())
        m_options.settingsFile = QString::fromStdString(parserSettingsFile());

    // FormCreate comes after the build calls because it uses StatusPanel, SWP002 and the editor,
    // which start as null pointers.
    SysPanel->hide();
    buildTitleStrip();
    buildStatusStrip();
    buildSideColumn();
    placeCentralPanel();
    FormCreate();
}

TUmbParser::~TUmbParser()
{
    // The workers post into the feed: they stop before anything goes.
    if (m_run)
        m_run->run->cancel();
    // Runs that were replaced but have not yet ended can still post, so they are cancelled as
    // well.
    for (auto &r : m_retired)
        r->run->cancel();
    // The runs are destroyed only after every one of them has been told to cancel.
    m_run.reset();
    m_retired.clear();
    // Without this, a window destroyed during an analysis would leave the wait cursor set for the
    // whole application.
    if (m_cursorBusy)
        QApplication::restoreOverrideCursor();
    FormDestroy();
}

void TUmbParser::setParserLimits(const ParserLimits &limits)
{
    *m_limits = limits;
}

void TUmbParser::FormCreate()
{
    // CurrentPath is the frame's.
    if (m_options.mainWindow) {
        // The size goes through std::clamp, whose upper bound must not be below the lower one.
        // expandedTo keeps the limit at least 800 x 500 even on a smaller screen. For example, a
        // stored width of 90000 on a 1600 wide screen opens at 1600, and a width of 100 or a
        // height of -5 opens at the design size.
        const WindowPosition p = readWindowPosition(m_options.settingsFile.toStdString());
        // The window is at least 800 x 500 and no larger than the screen: a
        // damaged file must not open a window nobody can reach.
        QSize limit(INT_MAX, INT_MAX);
        if (const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen())
            limit = s->availableGeometry().size().expandedTo(QSize(kDesignWidth, kDesignHeight));
        move(p.Left, p.Top);
        resize(std::clamp(p.Width, kDesignWidth, limit.width()), std::clamp(p.Height, kDesignHeight, limit.height()));
    }
    // Xp and Yp hold the growth over the design size while applyOutline runs. At 1000 x 500, Xp is
    // 200, so outline point 2 moves from x 782 to 982. Both go back to zero afterwards.
    Xp = width() - kDesignWidth;
    Yp = height() - kDesignHeight;
    applyOutline();
    Xp = Yp = 0;
    StatusPanel->hide();
    setEditSwitch(true);
    // CPUTimer already runs (the frame starts it).
}

void TUmbParser::FormDestroy()
{
    if (!m_options.mainWindow)
        return;
    // Field order is Left, Top, Height, Width.
    const WindowPosition p{x(), y(), height(), width()};
    std::string error;
    // A failed write is reported on stderr only; closing goes on.
    if (!writeWindowPosition(m_options.settingsFile.toStdString(), p, &error))
        std::fprintf(stderr, "%s\n", error.c_str());
}

void TUmbParser::FormShow()
{
    // Clears the UNW flag that WBNewWindow2 raises before it hides and shows this window again.
    if (UNW) {
        UNW = false;
        return;
    }
}

void TUmbParser::closeEvent(QCloseEvent *event)
{
    SkinnedFrame::closeEvent(event); // FormCloseQuery: CPUTimer stops; closing is always allowed
    // Blanking the preview on close leaves no page loaded in a window that is gone.
    WB->Navigate(QStringLiteral("about:blank"));
    Q_EMIT closed();
}

void TUmbParser::SB002Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // With the preview hidden, SystemPanel loses its maximum and takes all the width at stretch 1.
    // With the preview shown, SystemPanel is capped at 330 at stretch 0, and the preview gets the
    // rest.
    if (!WB->isHidden()) {
        WB->hide();
        SystemPanel->setMaximumWidth(QWIDGETSIZE_MAX);
        static_cast<QHBoxLayout *>(CentralPanel->layout())->setStretchFactor(SystemPanel, 1);
    } else {
        static_cast<QHBoxLayout *>(CentralPanel->layout())->setStretchFactor(SystemPanel, 0);
        // Asked for 320; the minimum of 330 prevails.
        SystemPanel->setMaximumWidth(std::max(320, kSystemPanelMinimum));
        WB->show();
    }
    // Applies the new widths at once, so they are right when this call returns, not at the next
    // layout pass.
    CentralPanel->layout()->activate();
    QApplication::restoreOverrideCursor();
}

void TUmbParser::SB003Click()
{
    StatusPanel->setVisible(StatusPanel->isHidden());
}

void TUmbParser::setDefaultSwitch(bool on)
{
    SWP001->setOn(on);
}

void TUmbParser::SWP001MouseUp()
{
    // Every item is cleared first, so both branches start from nothing. Switching on checks
    // positions 3, 8, 13 and 16 and shows the status panel; switching off leaves the panel shown.
    CheckListBox->setAllChecked(false);
    if (!SWP001->isOn()) {
        setDefaultSwitch(true);
        StatusPanel->show();
        for (int position : {3, 8, 13, 16})
            CheckListBox->setChecked(position, true);
    } else {
        setDefaultSwitch(false);
    }
}

void TUmbParser::CFL001Click()
{
    // Clearing every filter also turns the Default lamp off. Checking every filter leaves the lamp
    // as it is.
    CheckListBox->setAllChecked(false);
    setDefaultSwitch(false);
}

void TUmbParser::CFL002Click()
{
    CheckListBox->setAllChecked(true);
}

void TUmbParser::setEditSwitch(bool on)
{
    SWP002->setOn(on);
    // The report's editor follows the lamp, so the two never disagree.
    m_editor->setEditing(on);
    // The status line stays whatever the switch says.
    RzPanel2->show();
}

void TUmbParser::SWP002MouseUp()
{
    setEditSwitch(!SWP002->isOn());
}

void TUmbParser::WBB001Click()
{
    WB->GoForward();
}

void TUmbParser::WBB002Click()
{
    WB->Refresh();
}

void TUmbParser::WBB003Click()
{
    WB->GoBack();
}

void TUmbParser::URLEditKeyPress(QChar key)
{
    // Only Enter (character 13) acts. It moves only the preview and starts no analysis.
    if (key != QChar(13))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    WB->Navigate(URLEdit->text().trimmed());
    QApplication::restoreOverrideCursor();
}

void TUmbParser::WBCommandStateChange(int Command, bool Enable)
{
    // Back and forward follow the browser. Refresh starts disabled and is enabled by the first
    // state report of any command.
    if (Command == PreviewBrowser::NavigateForward)
        WBB001->setEnabled(Enable);
    else if (Command == PreviewBrowser::NavigateBack)
        WBB003->setEnabled(Enable);
    WBB002->setEnabled(true);
}

void TUmbParser::showHoverText(const QString &text)
{
    PIP001->show();
    ProcessLabel->setText(text);
    ProcessLabel->show();
}

PreviewBrowser *TUmbParser::WBNewWindow2()
{
    // UNW is raised while this window is hidden and shown again around the copy. The copy is not a
    // main window, so it writes no settings. It is deleted when closed and opens at the design
    // size, centred on the screen. Its browser is returned so the page loads there.
    UNW = true;
    hide();
    TUmbParserOptions options = m_options;
    options.mainWindow = false;
    auto *copy = new TUmbParser(options);
    copy->setAttribute(Qt::WA_DeleteOnClose);
    copy->copyStateFrom(*this);
    copy->resize(kDesignWidth, kDesignHeight);
    if (const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        QRect g(QPoint(0, 0), copy->size());
        g.moveCenter(s->availableGeometry().center());
        copy->move(g.topLeft());
    }
    copy->show();
    copy->raise();
    copy->activateWindow();
    show();
    return copy->WB;
}

void TUmbParser::copyStateFrom(const TUmbParser &other)
{
    URLEdit->setText(other.URLEdit->text());
    // The checks are copied one by one. setDefaultSwitch only sets the lamp, so it does not redo
    // the four default checks.
    for (int i = 0; i < FilterList::Count; ++i)
        CheckListBox->setChecked(i, other.CheckListBox->isChecked(i));
    setDefaultSwitch(other.SWP001->isOn());
    setEditSwitch(other.SWP002->isOn());
    StatusPanel->setVisible(!other.StatusPanel->isHidden());
    // SB002Click toggles, so it is called only when the preview visibility differs; the panel
    // widths then follow too.
    if (other.WB->isHidden() != WB->isHidden())
        SB002Click();
}

bool TUmbParser::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Enter and Leave on either the panel or the caption of a filter button highlight that pair. A
    // left release on the caption acts as its click and is consumed; a release on the panel falls
    // through. The navigation buttons take their hover text from their hoverText property.
    if (type == QEvent::Enter || type == QEvent::Leave || type == QEvent::MouseButtonRelease) {
        const bool first = watched == CFP001 || watched == CFL001;
        const bool second = watched == CFP002 || watched == CFL002;
        if (first || second) {
            GradientPanel *panel = first ? CFP001 : CFP002;
            QLabel *label = first ? CFL001 : CFL002;
            if (type == QEvent::Enter || type == QEvent::Leave) {
                const bool on = type == QEvent::Enter;
                setTextColor(label, on ? skin::OliveNight : skin::OliveMid);
                panel->setTransparent(!on);
            } else if (watched == label && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                first ? CFL001Click() : CFL002Click();
                return true;
            }
        }
        if (type == QEvent::Enter && (watched == WBB001 || watched == WBB002 || watched == WBB003))
            showHoverText(watched->property("hoverText").toString());
    }
    return SkinnedFrame::eventFilter(watched, event);
}

} // namespace umb
