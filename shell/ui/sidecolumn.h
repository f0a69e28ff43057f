#pragma once

#include "skinart.h"

#include <QColor>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QWidget;

namespace umb {

class BitmapButton;
class FramedPanel;
class GradientPanel;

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

// The window's column of big command buttons with their captions, stacked
// top down in the order added. A caption lights up under the mouse as its
// role and the window's busy test say.
class SideColumn {
public:
    SideColumn(QWidget *panel, QColor highlight, std::function<bool()> busy);
    ~SideColumn();

    SideButtonGroup &add(int number, const QString &caption, skin::Glyph glyph, SideButtonRole role,
                         QSize panelSize, QSize buttonSize);
    SideButtonGroup *find(int number) const;

    // Caption look: highlighted (program colour, gradient shown) or idle.
    void setHighlighted(SideButtonGroup &group, bool highlighted) const;
    static bool isHighlighted(const SideButtonGroup &group);

private:
    void entered(SideButtonGroup &group) const;
    void left(SideButtonGroup &group) const;

    QWidget *m_panel;
    QColor m_highlight;
    std::function<bool()> m_busy;
    std::vector<std::unique_ptr<SideButtonGroup>> m_groups;
    int m_nextTop = 8;
};

} // namespace umb
