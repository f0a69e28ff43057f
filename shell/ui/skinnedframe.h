#pragma once

#include "bitmapbutton.h"
#include "framedpanel.h"
#include "gradientpanel.h"
#include "gradientprogressbar.h"
#include "skinpalette.h"

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class QLabel;
class QRubberBand;
class QTimer;

namespace umb {

class CpuUsageSource;
class OutlineOverlay;

// The 16 points of a window outline, in window coordinates at 800 x 500.
using Outline = std::array<QPoint, 16>;

// The octagon-like outline of the tracer, monitor and analyser windows.
Outline standardOutline();
// The web organizer's outline.
Outline organizerOutline();

// What each program's window chooses of the frame.
struct FrameSettings {
    QString title;                         // window title, e.g. "Routelark"
    Outline outline = standardOutline();
    bool resizable = false;                // at least 800 x 500, grows by resize handles
    bool clampToWorkArea = false;          // moving keeps the window inside the work area
    QColor highlight = skin::OliveDeep;          // side captions under the mouse
    bool cpuMeter = true;                  // CPUTimer runs from creation on
};

// How a side button's caption reacts to the mouse while the window is busy.
enum class SideButtonRole {
    Plain,          // highlights whatever the busy state
    StartsJob,      // highlights always; keeps the highlight on leave while busy
    InertWhileBusy, // neither highlights nor goes idle while busy
};

// One command of the side column: framed panel SPnnn holding the bitmap
// button SBnnn, and above it the gradient caption panel LPnnn holding the
// caption label SLnnn.
struct SideButtonGroup {
    FramedPanel *SP = nullptr;
    BitmapButton *SB = nullptr;
    GradientPanel *LP = nullptr;
    QLabel *SL = nullptr;
    SideButtonRole role = SideButtonRole::Plain;
    int number = 0;
};

// The borderless black-and-olive main window every program of the suite is
// built on. A program's window derives from it, passes its FrameSettings,
// puts its working controls into CentralPanel and its commands into the side
// column with addSideButton(), and overrides isBusy() with its busy test.
//
// What the frame does by itself:
// - cuts the window to the outline P (applyOutline(): Xp/Yp move the right
//   and bottom points first) and draws the edge pieces, title and status strip;
// - opens centred on the screen;
// - moves with the left button dragged on the window or any registered drag
//   handle (addDragHandle()); with clampToWorkArea it stays inside the screen's
//   work area (clampToWorkArea(), right and bottom checked last);
// - resizes from handles registered with addResizeHandle() (resizable
//   windows only), showing a rubber band while dragging (resizeStep());
// - WB001 minimises; WB002 closes unless isBusy();
// - side captions light up under the mouse as their SideButtonRole says;
// - prepares the suite folders at every real showing (not on a restore from
//   minimised) and then calls FormShow();
// - runs the CPU meter (CPUTimer, 1 s) and the progress animation
//   (ProcessTimer, 24 ms, while startProgress() .. stopProgress());
// - stops both timers when the window closes.
class SkinnedFrame : public QWidget {
    Q_OBJECT
public:
    explicit SkinnedFrame(const FrameSettings &settings, QWidget *parent = nullptr);
    ~SkinnedFrame() override;

    const FrameSettings &settings() const { return m_settings; }

    // The busy test: true while a job runs. Makes WB002 and the captions of
    // InertWhileBusy buttons inert.
    virtual bool isBusy() const { return false; }

    // Adds a side button group numbered number (1 -> SP001, SB001, ...).
    // Groups stack down the side column in the order added.
    SideButtonGroup &addSideButton(int number, const QString &caption, skin::Glyph glyph,
                                   SideButtonRole role = SideButtonRole::Plain,
                                   QSize panelSize = QSize(95, 60), QSize buttonSize = QSize(74, 58));
    SideButtonGroup *sideButton(int number);
    // Caption look: highlighted (program colour, gradient shown) or idle.
    void setCaptionHighlighted(SideButtonGroup &group, bool highlighted);
    bool isCaptionHighlighted(const SideButtonGroup &group) const;

    // Frame pieces (and the window itself) that move the window when dragged
    // with the left button.
    void addDragHandle(QWidget *handle);
    // A resize handle of a resizable window, resizing in the given directions.
    void addResizeHandle(QWidget *handle, Qt::Orientations directions);

    // Moves the right points (2..9) by Xp and the bottom points (4..13) by Yp,
    // makes the first 16 points the window's mask and calls outlineApplied().
    void applyOutline();
    QPolygon outlinePolygon() const;

    // Shows IPicture and runs the progress animation; stopProgress() ends it.
    void startProgress();
    void stopProgress();
    // One animation step: the picture scrolls three pixels right, wrapping.
    static void UpdateImageProgress(QLabel *picture);
    static QImage scrolledPicture(const QImage &image);

    // Replaces the /proc/stat usage source (tests feed fixed readings).
    void setCpuUsageSource(std::unique_ptr<CpuUsageSource> source);

    // The moving clamp: the proposed window rectangle shifted into area,
    // left, top, right, bottom in that order.
    static QRect clampToWorkArea(QRect proposed, const QRect &area);
    // One mouse step of a resize drag. rect uses exclusive right/bottom
    // (x + width); a step that would make the window 800 wide or narrower or
    // put the right edge at or past screen.width() is dropped, likewise for
    // the height with 500, where the bottom may reach the screen height.
    struct DragRect {
        int left = 0, top = 0, right = 0, bottom = 0;
        friend bool operator==(const DragRect &, const DragRect &) = default;
    };
    static DragRect resizeStep(DragRect rect, QPoint delta, QSize screen, Qt::Orientations directions);

    // Frame fields every program has.
    std::array<QPoint, 17> P{};
    int Xs = 0;
    int Ys = 0;
    int Xp = 0;
    int Yp = 0;
    QString CurrentPath;

    // Frame controls, named as in every program.
    QWidget *TopPanel = nullptr;
    QLabel *TopLeftImg = nullptr;
    QLabel *TopImg = nullptr;
    QLabel *TopRightImg = nullptr;
    BitmapButton *WB001 = nullptr;
    BitmapButton *WB002 = nullptr;
    QWidget *BottomPanel = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;
    QLabel *Image3 = nullptr;
    QLabel *IPicture = nullptr;
    GradientPanel *PIP001 = nullptr;
    GradientPanel *CPI001 = nullptr;
    GradientPanel *CPI002 = nullptr;
    QLabel *CPULabel = nullptr;
    QWidget *LeftPanel = nullptr;
    QLabel *LeftTopBImg = nullptr;
    QLabel *LeftTopAImg = nullptr;
    QLabel *LeftImg = nullptr;
    QWidget *RightPanel = nullptr;
    QLabel *Image6 = nullptr;
    QLabel *Image5 = nullptr;
    QLabel *Image4 = nullptr;
    GradientProgressBar *ProgressBar = nullptr;
    QWidget *SysPanel = nullptr;
    QLabel *SysBG = nullptr;
    FramedPanel *CentralPanel = nullptr;
    QTimer *CPUTimer = nullptr;
    QTimer *ProcessTimer = nullptr;

    void CPUTimerTimer();
    void ProcessTimerTimer();
    void WB001Click();
    void WB002Click();

protected:
    // Called at every real showing, after the suite folders are prepared.
    virtual void FormShow() {}
    // Called after the outline was applied; resizable programs move the
    // pieces that hang on the right and bottom edges here (the frame's own
    // pieces follow the size by themselves).
    virtual void outlineApplied() {}

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct ResizeState {
        bool active = false;
        QPoint last;
        DragRect rect;
        Qt::Orientations directions;
    };

    void buildFrame();
    void layoutFrame();
    void sideButtonEntered(SideButtonGroup &group);
    void sideButtonLeft(SideButtonGroup &group);
    bool dragPress(QMouseEvent *event);
    bool dragMove(QMouseEvent *event);
    void dragRelease();
    void resizePress(QWidget *handle, QMouseEvent *event);
    void resizeMove(QMouseEvent *event);
    void resizeRelease();
    QRect workArea() const;
    QSize screenSize() const;

    FrameSettings m_settings;
    std::vector<std::unique_ptr<SideButtonGroup>> m_groups;
    std::vector<QPointer<QWidget>> m_dragHandles;
    std::vector<std::pair<QPointer<QWidget>, Qt::Orientations>> m_resizeHandles;
    std::unique_ptr<CpuUsageSource> m_cpu;
    QRubberBand *m_band = nullptr;
    OutlineOverlay *m_overlay = nullptr;
    ResizeState m_resize;
    bool m_dragging = false;
    QPoint m_dragOffset;
    bool m_shownOnce = false;
    int m_nextGroupTop = 8;
};

} // namespace umb
