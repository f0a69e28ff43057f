/*
 * Lays out a QTextDocument lazily, paragraph by paragraph. Each paragraph first gets an estimated
 * height from its character count and the font's average width. Its real height replaces the
 * estimate once it is laid out for painting, hit testing or its bounding rect. Heights are kept in
 * m_heights with a Fenwick tree of their sums in m_tree, so a paragraph's top, and the paragraph
 * at a given y, are found in logarithmic time. documentChanged re-estimates the touched
 * paragraphs, and a new width lays out everything again. Size changes found during painting are
 * announced later through a queued timer.
 */
#include "reportlayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include <cmath>

namespace umb {

namespace {
int lowbit(int i)
{
    // The lowest set bit, e.g. 4 for 12 (binary 1100); the tree's index steps use it.
    return i & -i;
}
} // namespace

ReportLayout::ReportLayout(QTextDocument *document)
    : QAbstractTextDocumentLayout(document)
{
}

qreal ReportLayout::margin() const
{
    return document()->documentMargin();
}

qreal ReportLayout::lineWidth() const
{
    const qreal page = document()->pageSize().width();
    // Without a page width, lines count as 100000 wide, so paragraphs hardly wrap.
    return page > 0 ? std::max<qreal>(1, page - 2 * margin()) : 100000;
}

qreal ReportLayout::estimate(const QTextBlock &block) const
{
    // block.length() includes the paragraph separator, hence minus one. An empty paragraph counts
    // as one character and one line.
    const qreal chars = std::max(1, block.length() - 1);
    // For example, 250 characters at average width 7 on a 500-wide line give ceil(3.5) = 4 lines.
    const qreal lines = std::max<qreal>(1, std::ceil(chars * m_charWidth / lineWidth()));
    return lines * m_lineSpacing;
}

bool ReportLayout::isLaidOut(const QTextBlock &block) const
{
    const QTextLayout *tl = block.layout();
    // A layout done at an older width counts as not laid out.
    return tl && tl->lineCount() > 0 && m_laidOutWidth == lineWidth();
}

void ReportLayout::push(qreal height) const
{
    m_heights.push_back(height);
    const int i = static_cast<int>(m_heights.size());
    // tree[i] covers (i - lowbit(i), i]: this height plus the sums before it.
    m_tree.push_back(height + heightsBefore(i - 1) - heightsBefore(i - lowbit(i)));
    m_total += height;
}

void ReportLayout::setHeight(int index, qreal height) const
{
    const qreal delta = height - m_heights[static_cast<size_t>(index)];
    if (delta == 0)
        return;
    m_heights[static_cast<size_t>(index)] = height;
    // Updates each node whose range covers position index+1. Tree positions are 1-based and stored
    // one slot lower.
    for (int i = index + 1; i <= static_cast<int>(m_tree.size()); i += lowbit(i))
        m_tree[static_cast<size_t>(i - 1)] += delta;
    m_total += delta;
}

qreal ReportLayout::heightsBefore(int index) const
{
    qreal sum = 0;
    // Sums the first index heights; heightsBefore(0) is 0.
    for (int i = index; i > 0; i -= lowbit(i))
        sum += m_tree[static_cast<size_t>(i - 1)];
    return sum;
}

// Descends the tree by powers of two and keeps the largest pos whose prefix sum is at most y,
// which is the index of the paragraph containing y. For example, with heights 10, 20, 30 and y 25:
// the first two sum to 30 > 25, but 10 ≤ 25, so the result is 1, the second paragraph. Negative y
// gives 0.
int ReportLayout::indexAt(qreal y) const
{
    const int n = static_cast<int>(m_tree.size());
    if (n == 0)
        return 0;
    int pos = 0;
    int step = 1;
    while (step * 2 <= n)
        step *= 2;
    qreal rest = y;
    for (; step > 0; step /= 2) {
        if (pos + step <= n && m_tree[static_cast<size_t>(pos + step - 1)] <= rest) {
            pos += step;
            rest -= m_tree[static_cast<size_t>(pos - 1)];
        }
    }
    // Clamped so a y at or past the total still names the last paragraph.
    return std::min(pos, n - 1);
}

void ReportLayout::rebuildFrom(int blockNumber) const
{
    const size_t keep = static_cast<size_t>(std::max(0, blockNumber));
    // Drop the stored heights from blockNumber on, keeping m_total in step.
    if (keep < m_heights.size()) {
        for (size_t i = keep; i < m_heights.size(); ++i)
            m_total -= m_heights[i];
        m_heights.resize(keep);
        m_tree.resize(keep);
    }
    for (QTextBlock b = document()->findBlockByNumber(static_cast<int>(keep)); b.isValid(); b = b.next())
        push(isLaidOut(b) ? b.layout()->boundingRect().height() : estimate(b));
}

qreal ReportLayout::ensureLaidOut(const QTextBlock &block) const
{
    const int index = block.blockNumber();
    // A block not yet recorded gets the top margin as its top.
    if (index < 0 || index >= static_cast<int>(m_heights.size()))
        return margin();
    // A width change since the last layout redoes everything first, so the heights and tree match
    // the new width.
    if (m_laidOutWidth != lineWidth())
        relayoutAll();
    if (!isLaidOut(block)) {
        QTextLayout *tl = block.layout();
        QTextOption option = document()->defaultTextOption();
        option.setAlignment(block.blockFormat().alignment());
        option.setTextDirection(block.textDirection());
        tl->setTextOption(option);
        const qreal width = lineWidth();
        qreal y = 0;
        tl->beginLayout();
        // Break the paragraph into lines of the full line width, stacked from y 0. y ends as the
        // paragraph's height.
        for (;;) {
            QTextLine line = tl->createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        tl->endLayout();
        tl->setPosition(QPointF(0, 0));
        // Only a real change of height updates the tree and notifies the view.
        if (m_heights[static_cast<size_t>(index)] != y) {
            setHeight(index, y);
            sizeChanged();
        }
    }
    return margin() + heightsBefore(index);
}

void ReportLayout::sizeChanged() const
{
    // Laid out while painting or answering a query: tell the view after.
    if (m_sizeSignalQueued)
        return;
    // One queued notice covers any number of layouts made before the event loop runs.
    m_sizeSignalQueued = true;
    // const_cast, because this is reached from const queries such as blockBoundingRect.
    auto *self = const_cast<ReportLayout *>(this);
    QTimer::singleShot(0, self, [self] {
        self->m_sizeSignalQueued = false;
        Q_EMIT self->documentSizeChanged(self->documentSize());
        Q_EMIT self->update();
    });
}

int ReportLayout::laidOutBlocks() const
{
    int n = 0;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        n += isLaidOut(b) ? 1 : 0;
    return n;
}

void ReportLayout::relayoutAll() const
{
    // A new width or font: every paragraph wraps anew.
    auto *self = const_cast<ReportLayout *>(this);
    // Estimates follow the document's default font.
    const QFontMetricsF fm(document()->defaultFont());
    self->m_lineSpacing = fm.lineSpacing();
    self->m_charWidth = fm.averageCharWidth();
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        b.clearLayout();
    m_laidOutWidth = lineWidth();
    m_heights.clear();
    m_tree.clear();
    m_total = 0;
    // After the clear no paragraph is laid out, so rebuildFrom(0) records estimates for all of
    // them.
    rebuildFrom(0);
    sizeChanged();
}

void ReportLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    Q_UNUSED(charsRemoved);
    QTextDocument *doc = document();
    if (m_laidOutWidth != lineWidth()) {
        relayoutAll();
    } else {
        const QTextBlock first = doc->findBlock(from);
        // last is the paragraph holding the final added character; with nothing added it is first.
        const QTextBlock last = doc->findBlock(std::max(from, from + charsAdded - 1));
        for (QTextBlock b = first; b.isValid(); b = b.next()) {
            b.clearLayout();
            if (b == last)
                break;
        }
        // When the recorded count matches the block count, only the touched paragraphs get new
        // estimates. Otherwise heights are rebuilt from the first touched one.
        if (static_cast<int>(m_heights.size()) == doc->blockCount() && first.isValid() && last.isValid()) {
            for (QTextBlock b = first; b.isValid(); b = b.next()) {
                setHeight(b.blockNumber(), estimate(b));
                if (b == last)
                    break;
            }
        } else {
            rebuildFrom(first.isValid() ? first.blockNumber() : 0);
        }
    }
    Q_EMIT documentSizeChanged(documentSize());
    Q_EMIT update();
}

QSizeF ReportLayout::documentSize() const
{
    const qreal page = document()->pageSize().width();
    // The height is the sum of all paragraph heights plus the margin above and below.
    return QSizeF(page > 0 ? page : lineWidth() + 2 * margin(), m_total + 2 * margin());
}

QRectF ReportLayout::frameBoundingRect(QTextFrame *frame) const
{
    // Other frames get an empty rect.
    if (frame != document()->rootFrame())
        return QRectF();
    return QRectF(QPointF(0, 0), documentSize());
}

QRectF ReportLayout::blockBoundingRect(const QTextBlock &block) const
{
    if (!block.isValid())
        return QRectF();
    // Lays the paragraph out first, so the height read next is its real one.
    const qreal top = ensureLaidOut(block);
    const size_t index = static_cast<size_t>(block.blockNumber());
    const qreal height = index < m_heights.size() ? m_heights[index] : 0;
    return QRectF(margin(), top, lineWidth(), height);
}

int ReportLayout::hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const
{
    QTextDocument *doc = document();
    // With no recorded paragraphs, an exact hit finds nothing and a fuzzy one gives position 0.
    if (m_heights.empty())
        return accuracy == Qt::ExactHit ? -1 : 0;
    // y is taken below the top margin, to match the sums in the tree.
    int index = indexAt(point.y() - margin());
    QTextBlock block = doc->findBlockByNumber(index);
    qreal top = ensureLaidOut(block);
    // Laying it out may have changed its height: look again once.
    const int again = indexAt(point.y() - margin());
    if (again != index) {
        index = again;
        block = doc->findBlockByNumber(index);
        top = ensureLaidOut(block);
    }
    const QTextLayout *tl = block.layout();
    const QPointF local = point - QPointF(margin(), top);
    for (int i = 0; i < tl->lineCount(); ++i) {
        const QTextLine line = tl->lineAt(i);
        // The first line reaching below the point, or else the last line, takes the hit, and x
        // picks the cursor position within it.
        if (local.y() < line.y() + line.height() || i == tl->lineCount() - 1) {
            if (accuracy == Qt::ExactHit && !line.naturalTextRect().contains(local))
                return -1;
            return block.position() + line.xToCursor(local.x());
        }
    }
    return accuracy == Qt::ExactHit ? -1 : block.position();
}

void ReportLayout::draw(QPainter *painter, const PaintContext &context)
{
    QTextDocument *doc = document();
    if (m_heights.empty())
        return;
    // An invalid clip means the whole document is painted.
    const QRectF clip = context.clip.isValid() ? context.clip : QRectF(QPointF(0, 0), documentSize());
    painter->save();
    painter->setPen(context.palette.color(QPalette::Text));
    // Starts at the paragraph at the clip's top and stops at the first one whose top lies below
    // the clip.
    for (QTextBlock block = doc->findBlockByNumber(indexAt(clip.top() - margin())); block.isValid();
         block = block.next()) {
        const qreal top = ensureLaidOut(block);
        if (top > clip.bottom())
            break;
        const int start = block.position();
        const int end = start + block.length();
        QList<QTextLayout::FormatRange> ranges;
        for (const Selection &s : context.selections) {
            // Each selection is cut to this paragraph and turned into a format range local to it.
            const int from = std::max(s.cursor.selectionStart(), start) - start;
            const int to = std::min(s.cursor.selectionEnd(), end) - start;
            if (to > from)
                ranges.append({from, to - from, s.format});
        }
        QTextLayout *tl = block.layout();
        tl->draw(painter, QPointF(margin(), top), ranges, clip);
        // The cursor is drawn 1 pixel wide, in the paragraph whose range contains its position.
        if (context.cursorPosition >= start && context.cursorPosition < end)
            tl->drawCursor(painter, QPointF(margin(), top), context.cursorPosition - start, 1);
    }
    painter->restore();
}

} // namespace umb
