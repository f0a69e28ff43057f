/*
 * Shows the filter captions as a checkable list and mirrors every check change into the shared
 * FilterList, which the analysis reads. A private delegate paints each item as a 10-pixel box with
 * a tick beside the caption, and declines the view's own click toggling. Clicks and Space instead
 * go through toggle, which calls setChecked. setChecked sets both the item and the FilterList. The
 * itemChanged connection also forwards any check change made to an item directly.
 */
#include "filterchecklist.h"

#include "filterlist.h"
#include "skinpalette.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace umb {

namespace {

// A row is 12 pixels plus a 2-pixel gap: sizeHint adds them and paint trims half the gap from the
// top and from the bottom.
constexpr int kItemHeight = 12;
constexpr int kItemGap = 2;

// Olive box with a bright tick, drawn like the rest of the skin.
class CheckGlyphDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return QSize(option.rect.width(), kItemHeight + kItemGap);
    }

    // Toggling is the list's own job (a click anywhere on the item).
    bool editorEvent(QEvent *, QAbstractItemModel *, const QStyleOptionViewItem &, const QModelIndex &) override
    {
        return false;
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        p->save();
        // In a 14-pixel row, r is the 12-pixel item inside it, one pixel off each side.
        const QRect r = option.rect.adjusted(0, kItemGap / 2, 0, -kItemGap / 2);
        const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        // Selection is off, so focus marks the current item.
        const bool current = option.state.testFlag(QStyle::State_HasFocus);
        // The box is 10 by 10, 4 pixels in. drawRect draws one pixel past its rect, so it is
        // shrunk by one to stay inside the fill.
        const QRect box(r.left() + 4, r.top() + 1, 10, 10);
        p->setRenderHint(QPainter::Antialiasing, false);
        p->fillRect(box, skin::OliveNight);
        p->setPen(current ? skin::Olive : skin::OliveMid);
        p->drawRect(box.adjusted(0, 0, -1, -1));
        if (checked) {
            // Antialiasing is on only for the tick, so the box edges stay sharp.
            p->setRenderHint(QPainter::Antialiasing, true);
            p->setPen(QPen(skin::OliveGlow, 1.6));
            const QPointF a(box.left() + 2.0, box.top() + 5.0);
            const QPointF b(box.left() + 4.2, box.top() + 7.5);
            const QPointF c(box.right() - 1.5, box.top() + 2.0);
            p->drawPolyline(QPolygonF{a, b, c});
        }
        p->setPen(checked ? skin::Olive : skin::OliveMid);
        p->setFont(option.font);
        // The caption starts 20 pixels in, clear of the box, which ends at 14.
        p->drawText(r.adjusted(20, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, index.data().toString());
        p->restore();
    }
};

} // namespace

FilterCheckList::FilterCheckList(FilterList &filters, QWidget *parent)
    : QListWidget(parent)
    , m_filters(filters)
{
    setObjectName(QStringLiteral("CheckListBox"));
    setItemDelegate(new CheckGlyphDelegate(this));
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setUniformItemSizes(true);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    QPalette pal = palette();
    pal.setColor(QPalette::Base, skin::Black);
    pal.setColor(QPalette::Text, skin::OliveMid);
    setPalette(pal);
    // One item per caption, in order, so an item's row is the filter position given to FilterList.
    for (std::string_view caption : FilterList::captions()) {
        auto *item = new QListWidgetItem(QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())), this);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Starts with everything unchecked, in the list and in the FilterList alike.
    setAllChecked(false);
    // Any check change on an item reaches the FilterList by its row.
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        m_filters.setChecked(row(item), item->checkState() == Qt::Checked);
    });
}

bool FilterCheckList::isChecked(int position) const
{
    const QListWidgetItem *it = item(position);
    // An out-of-range position has no item and reads as unchecked.
    return it && it->checkState() == Qt::Checked;
}

void FilterCheckList::setChecked(int position, bool on)
{
    if (QListWidgetItem *it = item(position))
        it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    // The FilterList is set even when no item exists at that position.
    m_filters.setChecked(position, on);
}

void FilterCheckList::setAllChecked(bool on)
{
    for (int i = 0; i < count(); ++i)
        setChecked(i, on);
}

void FilterCheckList::toggle(QListWidgetItem *it)
{
    // Null does nothing: a click off every item, or no current item.
    if (it)
        setChecked(row(it), it->checkState() != Qt::Checked);
}

void FilterCheckList::mouseReleaseEvent(QMouseEvent *event)
{
    // Acts on release, on the item under the pointer, then lets the base class finish its own
    // handling.
    if (event->button() == Qt::LeftButton)
        toggle(itemAt(event->position().toPoint()));
    QListWidget::mouseReleaseEvent(event);
}

void FilterCheckList::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space) {
        toggle(currentItem());
        // Space is consumed here and never reaches the base class.
        return;
    }
    QListWidget::keyPressEvent(event);
}

} // namespace umb
