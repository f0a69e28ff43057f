#pragma once

#include <QAbstractTextDocumentLayout>

#include <vector>

class QTextDocument;

namespace umb {

// The report's document layout: lays out only the paragraphs that are shown,
// asked for (cursor, click) or painted, and gives the others an estimated
// height, as a plain text view does. Qt's own layout lays out every line of
// the document (tens of microseconds a line), so a report of a few hundred
// thousand lines took seconds after every batch; with this one a batch costs
// its insert and the window stays quick whatever the report's length.
//
// Heights live in a Fenwick tree over the paragraph numbers, so finding the
// paragraph at a height and the height above a paragraph are logarithmic.
// Measured heights replace estimates as paragraphs are laid out; the
// document size follows (the scroll bar settles as one scrolls).
class ReportLayout : public QAbstractTextDocumentLayout {
    Q_OBJECT
public:
    explicit ReportLayout(QTextDocument *document);

    void draw(QPainter *painter, const PaintContext &context) override;
    int hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame *frame) const override;
    QRectF blockBoundingRect(const QTextBlock &block) const override;

    // Paragraphs laid out so far (tests).
    int laidOutBlocks() const;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    qreal margin() const;
    qreal lineWidth() const;
    qreal estimate(const QTextBlock &block) const;
    bool isLaidOut(const QTextBlock &block) const;
    // Lays the paragraph out (if needed) and returns its top.
    qreal ensureLaidOut(const QTextBlock &block) const;
    void rebuildFrom(int blockNumber) const;
    void relayoutAll() const;
    void sizeChanged() const;

    // Fenwick tree over paragraph heights (1-based inside).
    void push(qreal height) const;
    void setHeight(int index, qreal height) const;
    qreal heightsBefore(int index) const; // sum of heights [0, index)
    int indexAt(qreal y) const;           // paragraph whose span holds y

    mutable std::vector<qreal> m_heights;
    mutable std::vector<qreal> m_tree;
    mutable qreal m_total = 0;
    mutable qreal m_laidOutWidth = -1;
    mutable bool m_sizeSignalQueued = false;
    qreal m_lineSpacing = 12;
    qreal m_charWidth = 6;
};

} // namespace umb
