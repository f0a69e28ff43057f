/*
 * Shows sample lines in a scrollable, selectable list that is painted by hand instead of through
 * an item view. SampleListModel keeps all lines in one UTF-8 buffer with an end offset per row,
 * plus a short list of rows whose colour differs from the default. SampleList owns the model and
 * paints only the visible rows. It keeps the scroll ranges in step with the line count and the
 * widest line. It tracks a row selection as an anchor and a current row, which can be copied to
 * the clipboard.
 */
#include "samplelist.h"

#include "skinpalette.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextOption>

#include <algorithm>

namespace umb {

SampleListModel::SampleListModel(const QColor &textColor, QObject *parent)
    : QAbstractListModel(parent)
    , m_textColor(textColor)
{
}

int SampleListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invisible root has children.
    return parent.isValid() ? 0 : static_cast<int>(m_ends.size());
}

QString SampleListModel::line(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    // A row spans from the previous row's end offset to its own. With lines "ab" and "cde" the
    // buffer is "abcde" and the ends are {2, 5}, so row 1 reads bytes 2..5.
    const std::uint32_t begin = row == 0 ? 0 : m_ends[static_cast<std::size_t>(row) - 1];
    const std::uint32_t end = m_ends[static_cast<std::size_t>(row)];
    return QString::fromUtf8(m_text.data() + begin, static_cast<qsizetype>(end - begin));
}

QVariant SampleListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return line(index.row());
    if (role == Qt::ForegroundRole) {
        const auto row = static_cast<std::uint32_t>(index.row());
        // m_colored is appended in row order, so it stays sorted and a binary search finds a row's
        // colour. Rows absent from it use the default colour.
        const auto it = std::lower_bound(m_colored.begin(), m_colored.end(), row,
                                         [](const auto &entry, std::uint32_t r) { return entry.first < r; });
        return it != m_colored.end() && it->first == row ? it->second : m_textColor;
    }
    return {};
}

void SampleListModel::addLine(const QString &line, const QColor &color)
{
    const int row = rowCount();
    beginInsertRows({}, row, row);
    m_text += line.toStdString();
    m_ends.push_back(static_cast<std::uint32_t>(m_text.size()));
    // Only colours that differ from the default are stored, and an invalid colour means the
    // default.
    if (color.isValid() && color != m_textColor)
        m_colored.emplace_back(static_cast<std::uint32_t>(row), color);
    endInsertRows();
}

void SampleListModel::clear()
{
    beginResetModel();
    // Swapping with empty containers releases their capacity, which clear() alone would keep and
    // byteSize() would still count.
    std::string().swap(m_text);
    std::vector<std::uint32_t>().swap(m_ends);
    m_colored.clear();
    endResetModel();
}

std::size_t SampleListModel::byteSize() const
{
    // Counts the reserved capacity, not just the used bytes, of the text buffer and the offset
    // table; colour entries are not counted.
    return m_text.capacity() + m_ends.capacity() * sizeof(std::uint32_t);
}

SampleList::SampleList(const QString &name, const QColor &textColor, QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_model(new SampleListModel(textColor, this))
    , m_textColor(textColor)
{
    setObjectName(name);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::black);
    pal.setColor(QPalette::Text, textColor);
    setPalette(pal);
    viewport()->setAutoFillBackground(true);
    viewport()->setPalette(pal);
    // Vertical scroll positions count rows, one per step, while horizontal positions count pixels.
    verticalScrollBar()->setSingleStep(1);
}

int SampleList::tabStop() const
{
    // Narrow stops: a sample line ("time\tDownload\t<< bytes") fits the list.
    return fontMetrics().horizontalAdvance(QLatin1Char('0')) * 2;
}

int SampleList::lineWidth(const QString &line) const
{
    return fontMetrics().size(Qt::TextExpandTabs | Qt::TextSingleLine, line, tabStop()).width();
}

int SampleList::widthFor(const QString &line) const
{
    // Two pixels of margin either side of the text, as paintEvent() draws it.
    ensurePolished();
    return lineWidth(line) + 4 + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
}

int SampleList::rowHeight() const
{
    return fontMetrics().height();
}

int SampleList::visibleRows() const
{
    // At least one row, so the page step and range stay positive in a very short viewport.
    return std::max(1, viewport()->height() / rowHeight());
}

int SampleList::rowAt(int y) const
{
    // The scroll value is the top row. The result is clamped, so a click below the last line
    // selects the last line.
    const int row = verticalScrollBar()->value() + y / rowHeight();
    return std::clamp(row, 0, std::max(0, lineCount() - 1));
}

void SampleList::updateScrollBars()
{
    // The vertical range lets the last line reach the bottom: 100 lines with 20 visible give a
    // range of 0..80.
    verticalScrollBar()->setRange(0, std::max(0, lineCount() - visibleRows()));
    verticalScrollBar()->setPageStep(visibleRows());
    // The widest line plus the 4-pixel margin, minus the viewport width.
    horizontalScrollBar()->setRange(0, std::max(0, m_widest + 4 - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void SampleList::addLine(const QString &line, const QColor &color)
{
    m_model->addLine(line, color);
    // m_widest only grows; only clear() resets it.
    m_widest = std::max(m_widest, lineWidth(line));
    updateScrollBars();
    // Jumps to the newest line after every addition.
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    viewport()->update();
}

void SampleList::clear()
{
    m_model->clear();
    // An anchor and current of -1 mean no selection.
    m_anchor = m_current = -1;
    m_widest = 0;
    updateScrollBars();
    viewport()->update();
}

QString SampleList::text() const
{
    QStringList lines;
    lines.reserve(lineCount());
    for (int i = 0; i < lineCount(); ++i)
        lines << line(i);
    return lines.join(QLatin1Char('\n'));
}

void SampleList::selectRows(int first, int last)
{
    m_anchor = first;
    m_current = last;
    viewport()->update();
}

QString SampleList::selectedText() const
{
    if (m_anchor < 0 || m_current < 0 || lineCount() == 0)
        return {};
    // Anchor and current may be in either order, and both are clamped into the list.
    const int first = std::clamp(std::min(m_anchor, m_current), 0, lineCount() - 1);
    const int last = std::clamp(std::max(m_anchor, m_current), 0, lineCount() - 1);
    QStringList lines;
    for (int i = first; i <= last; ++i)
        lines << line(i);
    return lines.join(QLatin1Char('\n'));
}

void SampleList::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const int h = rowHeight();
    const int first = verticalScrollBar()->value();
    // Paints one row beyond the visible count, so a partly shown bottom row is drawn.
    const int last = std::min(lineCount() - 1, first + visibleRows());
    const int selFirst = std::min(m_anchor, m_current);
    const int selLast = std::max(m_anchor, m_current);
    // Text starts 2 pixels in and shifts left by the horizontal scroll.
    const int x = 2 - horizontalScrollBar()->value();
    QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(tabStop());
    for (int row = first; row <= last; ++row) {
        const QRect rect(0, (row - first) * h, viewport()->width(), h);
        const bool selected = m_anchor >= 0 && row >= selFirst && row <= selLast;
        if (selected)
            painter.fillRect(rect, skin::OliveDeep);
        const QModelIndex index = m_model->index(row);
        painter.setPen(selected ? skin::OliveGlow : m_model->data(index, Qt::ForegroundRole).value<QColor>());
        painter.drawText(QRectF(rect.adjusted(x, 0, 0, 0)), m_model->line(row), option);
    }
}

void SampleList::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void SampleList::mousePressEvent(QMouseEvent *event)
{
    if (lineCount() == 0)
        return;
    const int row = rowAt(static_cast<int>(event->position().y()));
    // Shift extends the selection from the existing anchor. Otherwise, or when there is no anchor
    // yet, the click starts a new selection.
    if (!(event->modifiers() & Qt::ShiftModifier) || m_anchor < 0)
        m_anchor = row;
    m_current = row;
    viewport()->update();
}

void SampleList::mouseMoveEvent(QMouseEvent *event)
{
    // Dragging counts only with the left button held and after a press has set an anchor.
    if (!(event->buttons() & Qt::LeftButton) || m_anchor < 0)
        return;
    m_current = rowAt(static_cast<int>(event->position().y()));
    viewport()->update();
}

void SampleList::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(selectedText());
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        // Selects every row; Copy then puts them on the clipboard joined by newlines.
        selectRows(0, lineCount() - 1);
        return;
    }
    // Other keys keep the scroll area's default handling, such as scrolling.
    QAbstractScrollArea::keyPressEvent(event);
}

} // namespace umb
