#include "texteditsink.h"

#include "linebreaks.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace umb {

// Turns the undo history off for the span of one write (or one batch) and
// back on after it, and wraps the change in one edit block.
class TextEditSink::WriteScope {
public:
    explicit WriteScope(TextEditSink &sink)
        : m_sink(sink)
    {
        QTextDocument *doc = sink.m_edit->document();
        m_undo = doc->isUndoRedoEnabled();
        if (m_undo)
            doc->setUndoRedoEnabled(false);
        sink.m_cursor.movePosition(QTextCursor::End);
        sink.m_cursor.beginEditBlock();
    }
    ~WriteScope()
    {
        m_sink.m_cursor.endEditBlock();
        if (m_undo)
            m_sink.m_edit->document()->setUndoRedoEnabled(true);
        if (m_sink.m_followEnd && m_sink.m_batchDepth == 0) {
            QScrollBar *bar = m_sink.m_edit->verticalScrollBar();
            bar->setValue(bar->maximum());
        }
    }

private:
    TextEditSink &m_sink;
    bool m_undo = false;
};

TextEditSink::TextEditSink(QTextEdit *edit)
    : m_edit(edit)
    , m_cursor(edit->document())
    , m_format(edit->currentCharFormat())
{
    m_format.setFont(edit->font());
    m_format.setForeground(edit->palette().color(QPalette::Text));
}

TextEditSink::~TextEditSink()
{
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

bool TextEditSink::atLineStart() const
{
    return m_edit->document()->lastBlock().length() <= 1;
}

void TextEditSink::write(std::string_view text)
{
    forEachLineSegment(text, [this](std::string_view segment, bool breakFollows) {
        if (!segment.empty())
            m_cursor.insertText(QString::fromUtf8(segment.data(), static_cast<qsizetype>(segment.size())), m_format);
        if (breakFollows)
            m_cursor.insertBlock(QTextBlockFormat(), m_format);
    });
}

void TextEditSink::appendPiece(std::string_view piece)
{
    if (!m_edit)
        return;
    WriteScope scope(*this);
    write(piece);
}

void TextEditSink::addLine(std::string_view piece)
{
    if (!m_edit)
        return;
    WriteScope scope(*this);
    if (!atLineStart())
        write("\r\n");
    write(piece);
    write("\r\n");
}

void TextEditSink::clear()
{
    if (!m_edit)
        return;
    WriteScope scope(*this);
    m_cursor.select(QTextCursor::Document);
    m_cursor.removeSelectedText();
    m_cursor.setBlockFormat(QTextBlockFormat());
}

void TextEditSink::beginBatch()
{
    if (!m_edit)
        return;
    if (m_batchDepth++ == 0) {
        m_edit->setUpdatesEnabled(false);
        m_edit->document()->setUndoRedoEnabled(false);
    }
}

void TextEditSink::endBatch()
{
    if (m_batchDepth == 0 || --m_batchDepth > 0 || !m_edit)
        return;
    m_edit->document()->setUndoRedoEnabled(true);
    m_edit->setUpdatesEnabled(true);
    if (m_followEnd) {
        QScrollBar *bar = m_edit->verticalScrollBar();
        bar->setValue(bar->maximum());
    }
}

} // namespace umb
