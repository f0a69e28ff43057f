#pragma once

#include "styledtextsink.h"

#include <QPointer>
#include <QTextCharFormat>
#include <QTextCursor>

class QTextEdit;

namespace umb {

// The styled-text sink over a window's QTextEdit: appendPiece and addLine
// behave exactly as in StyledDocument. Writes go through one cursor kept at
// the end of the document, each in one edit block, and stay off the undo
// stack so that Ctrl+Z undoes only what the user typed. (Qt cannot leave
// program text out of a running undo history without clearing it: a write
// clears the history, so user edits made before a write can no longer be
// undone, and nothing of the program's text ever can.)
//
// A long report can be written between beginBatch() and endBatch(): the
// view neither repaints nor relayouts its scroll bars until the end.
class TextEditSink : public StyledTextSink {
public:
    explicit TextEditSink(QTextEdit *edit);
    ~TextEditSink() override;

    void setColor(Rgb color) override;
    void setBold(bool bold) override;
    void setFontFace(std::string_view face) override;
    void appendPiece(std::string_view piece) override;
    void addLine(std::string_view piece) override;
    void clear() override;

    // Keeps the view scrolled to the end after each write (a live log).
    void setFollowEnd(bool follow) { m_followEnd = follow; }

    void beginBatch();
    void endBatch();

    QTextCharFormat format() const { return m_format; }

private:
    class WriteScope;
    void write(std::string_view text);
    bool atLineStart() const;

    QPointer<QTextEdit> m_edit;
    QTextCursor m_cursor;
    QTextCharFormat m_format;
    bool m_followEnd = false;
    int m_batchDepth = 0;
};

} // namespace umb
