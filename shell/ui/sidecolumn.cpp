/*
 * Builds and tracks the side column's command groups. Each add creates a caption strip with a
 * label above a framed panel holding a centred bitmap button, stacks it below the previous group
 * and keeps the group record. The button's entered and left signals drive the caption highlight,
 * which the group's role and the busy callback can suppress. The highlight state lives in the
 * caption strip's transparency, so isHighlighted reads it back from there.
 */
#include "sidecolumn.h"

#include "bitmapbutton.h"
#include "framedpanel.h"
#include "gradientpanel.h"
#include "skinpalette.h"

#include <QLabel>

namespace umb {

namespace {

// QLabel draws its text in the palette's WindowText role.
void setTextColor(QWidget *w, const QColor &c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    w->setPalette(pal);
}

} // namespace

SideColumn::SideColumn(QWidget *panel, QColor highlight, std::function<bool()> busy)
    : m_panel(panel)
    , m_highlight(highlight)
    , m_busy(std::move(busy))
{
}

SideColumn::~SideColumn() = default;

SideButtonGroup &SideColumn::add(int number, const QString &caption, skin::Glyph glyph, SideButtonRole role,
                                 QSize panelSize, QSize buttonSize)
{
    auto group = std::make_unique<SideButtonGroup>();
    // Zero-padded to three digits: number 7 gives "007", so the object names read LP007, SL007,
    // SP007 and SB007.
    const QString suffix = QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
    // Centres the group in the column; an odd leftover rounds left, so a 107 px column and an 80
    // px panel give x = 13.
    const int x = (m_panel->width() - panelSize.width()) / 2;

    group->LP = new GradientPanel(m_panel);
    group->LP->setObjectName(QStringLiteral("LP") + suffix);
    // The caption strip is a fixed 18 px tall; it starts transparent, which is the idle look.
    group->LP->setGeometry(x, m_nextTop, panelSize.width(), 18);
    group->LP->setColors(skin::OliveHot, skin::OliveMid);
    group->LP->setTransparent(true);
    group->SL = new QLabel(caption, group->LP);
    group->SL->setObjectName(QStringLiteral("SL") + suffix);
    group->SL->setGeometry(0, 0, panelSize.width(), 18);
    group->SL->setAlignment(Qt::AlignCenter);
    setTextColor(group->SL, skin::OliveMid);

    group->SP = new FramedPanel(m_panel);
    group->SP->setObjectName(QStringLiteral("SP") + suffix);
    group->SP->setGeometry(x, m_nextTop + 18, panelSize.width(), panelSize.height());
    group->SB = new BitmapButton(group->SP);
    group->SB->setObjectName(QStringLiteral("SB") + suffix);
    group->SB->setGeometry((panelSize.width() - buttonSize.width()) / 2, (panelSize.height() - buttonSize.height()) / 2,
                           buttonSize.width(), buttonSize.height());
    group->SB->setGlyph(glyph);
    group->SB->setAccessibleName(caption);
    group->role = role;
    group->number = number;
    // The next group starts below the 18 px caption, the panel and an 8 px gap: a 64 px panel at
    // top 8 moves m_nextTop to 98.
    m_nextTop += 18 + panelSize.height() + 8;

    // The group sits on the heap behind a unique_ptr, so the raw pointer the lambdas capture stays
    // valid while m_groups grows; the button is the connection context, so the connections end
    // with it.
    SideButtonGroup *g = group.get();
    QObject::connect(g->SB, &BitmapButton::entered, g->SB, [this, g] { entered(*g); });
    QObject::connect(g->SB, &BitmapButton::left, g->SB, [this, g] { left(*g); });
    m_groups.push_back(std::move(group));
    return *g;
}

// Linear search; with duplicate numbers the first group added wins, and nullptr comes back when
// none matches.
SideButtonGroup *SideColumn::find(int number) const
{
    for (const auto &g : m_groups) {
        if (g->number == number)
            return g.get();
    }
    return nullptr;
}

void SideColumn::setHighlighted(SideButtonGroup &group, bool highlighted) const
{
    setTextColor(group.SL, highlighted ? m_highlight : skin::OliveMid);
    // Transparency doubles as the highlight flag that isHighlighted reads.
    group.LP->setTransparent(!highlighted);
}

bool SideColumn::isHighlighted(const SideButtonGroup &group)
{
    return !group.LP->isTransparent();
}

void SideColumn::entered(SideButtonGroup &group) const
{
    // Only InertWhileBusy ignores entering while busy; Plain and StartsJob light up whatever the
    // busy state.
    if (group.role == SideButtonRole::InertWhileBusy && m_busy())
        return;
    setHighlighted(group, true);
}

void SideColumn::left(SideButtonGroup &group) const
{
    // While busy, StartsJob and InertWhileBusy keep their current look on leave; Plain always goes
    // idle, and for it the busy callback is not even called.
    if (group.role != SideButtonRole::Plain && m_busy())
        return;
    setHighlighted(group, false);
}

} // namespace umb
