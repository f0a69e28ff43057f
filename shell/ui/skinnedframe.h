#pragma once

#include "bitmapbutton.h"
#include "framedpanel.h"
#include "gradientpanel.h"
#include "gradientprogressbar.h"
#include "sidecolumn.h"
#include "skinpalette.h"
#include "windowdragger.h"
#include "windowoutline.h"
#include "windowresizer.h"

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class QLabel;
class QTimer;

namespace umb {

class CpuUsageSource;
class OutlineOverlay;

// What each program's window chooses of the frame.
struct FrameSettings {
    QString title;                         // window title, e.g. "Routelark"
    Outline outline = standardOutline();
    bool resizable = false;                // at least 800 x 500, grows by resize handles
    bool clampToWorkArea = false;          // moving keeps the window inside the work area
    QColor highlight = skin::OliveDeep;          // side captions under the mouse
    bool cpuMeter = true;                  // CPUTimer runs from creation on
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

    // Shows label as the window's status caption (hover hints, busy text),
    // on black and as wide as its text, where the outline leaves it whole:
    // in the status strip where it is tall enough (the organizer's outline),
    // else on the bottom edge of the working area (the standard outline's
    // strip is lower than a line of text). Placed again at every size.
    void addStatusCaption(QLabel *label);
    // Where a caption width pixels wide goes, in window coordinates.
    QRect statusCaptionArea(int width) const;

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

    // The band shown while a resize grip is dragged (null before the first).
    const QWidget *resizeBand() const;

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
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildFrame();
    void layoutFrame();
    void resizeRelease();
    void placeStatusCaptions();

    FrameSettings m_settings;
    std::unique_ptr<SideColumn> m_side;
    WindowDragger m_dragger;
    WindowResizer m_resizer;
    std::unique_ptr<CpuUsageSource> m_cpu;
    OutlineOverlay *m_overlay = nullptr;
    std::vector<QPointer<QLabel>> m_statusCaptions;
    bool m_shownOnce = false;
};

} // namespace umb
