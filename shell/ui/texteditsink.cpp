/*
 * Converts UTF-8 text into Qt characters and writes it through a private cursor kept at the
 * document's end, styled by one shared char format. Every write or clear runs between open() and
 * close(). These calls are counted, and only the outermost one switches undo off and opens the
 * edit block. A batch holds one extra open() and also stops repaints. Once the edit is gone, the
 * writing and batching methods return without doing anything.
 */
#include "texteditsink.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace umb {

TextEditSink::TextEditSink(QTextEdit *edit)
    : m_edit(edit)
    , m_cursor(edit->document())
    , m_format(edit->currentCharFormat())
{
    // The format starts from the widget's own font and text colour, so text written before any
    // style call looks like the edit's default text.
    m_format.setFont(edit->font());
    m_format.setForeground(edit->palette().color(QPalette::Text));
}

TextEditSink::~TextEditSink()
{
    // Ending any open batches here gives back undo and repaints if the sink is destroyed in the
    // middle of a batch.
    while (m_batchDepth > 0)
        endBatch();
}

void TextEditSink::setColor(Rgb color)
{
    m_format.setForeground(QColor(color.r, color.g, color.b));
}

void TextEditSink::setBold(bool bold)
{
    m_format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
}

void TextEditSink::setFontFace(std::string_view face)
{
    m_format.setFontFamilies({QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size()))});
}

void TextEditSink::appendControlText(QString &to, std::string_view text)
{
    const auto size = static_cast<qsizetype>(text.size());
    bool ascii = true;
    for (const char c : text)
        ascii &= static_cast<unsigned char>(c) < 0x80;
    if (ascii) {
        // Widened in place: a report is mostly ASCII, and this is its hot path.
        to.append(QLatin1StringView(text.data(), size));
        return;
    }
    // Only the range appended from this index on is scanned, so text already in to is never
    // changed. For example, with to = "ab" the scan starts at 2.
    const qsizetype from = to.size();
    to.append(QString::fromUtf8(text.data(), size));
    // The three characters are all three bytes long, led by 0xE2 or 0xEF.
    if (text.find_first_of("\xE2\xEF") == std::string_view::npos)
        return;
    for (qsizetype i = from; i < to.size(); ++i) {
        const char16_t c = to.at(i).unicode();
        if (c == QChar::ParagraphSeparator || c == 0xFDD0 || c == 0xFDD1)
            to[i] = QLatin1Char(' ');
    }
}

QString TextEditSink::controlText(std::string_view text)
{
    QString out;
    appendControlText(out, text);
    return out;
}

// Undo goes off and one edit block opens for a write, or for a whole batch.
void TextEditSink::open()
{
    // Nested calls only add to the count. The outermost call records the undo setting and moves
    // the cursor to End, because text the user typed after the cursor's last position would
    // otherwise follow the new write.
    if (m_openDepth++ > 0)
        return;
    QTextDocument *doc = m_edit->document();
    m_undoWasOn = doc->isUndoRedoEnabled();
    if (m_undoWasOn)
        doc->setUndoRedoEnabled(false);
    m_cursor.movePosition(QTextCursor::End);
    m_cursor.beginEditBlock();
}

void TextEditSink::close()
{
    // A close without a matching open is ignored, so the depth never drops below zero.
    if (m_openDepth == 0 || --m_openDepth > 0)
        return;
    m_cursor.endEditBlock(); // the layout of what was written happens here
    if (m_undoWasOn)
        m_edit->document()->setUndoRedoEnabled(true);
}

void TextEditSink::scrollToEnd()
{
    // Inside a batch the scroll waits; endBatch calls this again once the depth is back to zero.
    if (m_followEnd && m_batchDepth == 0) {
        QScrollBar *bar = m_edit->verticalScrollBar();
        bar->setValue(bar->maximum());
    }
}

void TextEditSink::beginWrite()
{
    if (m_edit)
        open();
}

void TextEditSink::endWrite()
{
    if (!m_edit)
        return;
    close();
    scrollToEnd();
}

void TextEditSink::writeText(std::string_view text)
{
    if (m_edit)
        m_cursor.insertText(controlText(text), m_format);
}

void TextEditSink::writeBreak()
{
    if (m_edit)
        m_cursor.insertBlock(QTextBlockFormat(), m_format);
}

bool TextEditSink::atLineStart() const
{
    // A block's length counts its closing separator, so an empty last block has a length of 1.
    return !m_edit || m_edit->document()->lastBlock().length() <= 1;
}

void TextEditSink::clear()
{
    if (!m_edit)
        return;
    open();
    m_cursor.select(QTextCursor::Document);
    m_cursor.removeSelectedText();
    // Resetting the block format stops the emptied first block from keeping the paragraph format
    // of the old first line.
    m_cursor.setBlockFormat(QTextBlockFormat());
    close();
}

void TextEditSink::beginBatch()
{
    if (!m_edit)
        return;
    if (m_batchDepth++ == 0) {
        m_edit->setUpdatesEnabled(false);
        open();
    }
}

void TextEditSink::endBatch()
{
    if (m_batchDepth == 0 || --m_batchDepth > 0 || !m_edit)
        return;
    // The edit block closes, and its layout happens, before updates return, so the first repaint
    // sees the finished layout.
    close();
    m_edit->setUpdatesEnabled(true);
    scrollToEnd();
}

} // namespace umb
