#pragma once

#include "styledtextwriter.h"

#include <QPointer>
#include <QTextCharFormat>
#include <QTextCursor>

class QTextEdit;

namespace umb {

// The one writer of program text into a window's rich edit: appendPiece and
// addLine follow the rule of every StyledTextWriter, so the window shows the
// lines stdout and RTF get. Writes go through one cursor kept at the end of
// the document, each in one edit block, and stay off the undo
// stack so that Ctrl+Z undoes only what the user typed. (Qt cannot leave
// program text out of a running undo history without clearing it: a write
// clears the history, so user edits made before a write can no longer be
// undone, and nothing of the program's text ever can.)
//
// A long report is written between beginBatch() and endBatch(): the whole
// batch is one edit block, laid out once at the end, and the view does not
// repaint until then.
class TextEditSink : public StyledTextWriter {
public:
    explicit TextEditSink(QTextEdit *edit);
    ~TextEditSink() override;

    void setColor(Rgb color) override;
    void setBold(bool bold) override;
    void setFontFace(std::string_view face) override;
    void clear() override;

    // Keeps the view scrolled to the end after each write (a live log).
    void setFollowEnd(bool follow) { m_followEnd = follow; }

    void beginBatch();
    void endBatch();

    QTextCharFormat format() const { return m_format; }

    // Text as the control must receive it: besides line breaks (which the
    // rule has taken out), Qt starts a paragraph at U+2029 and the frame
    // marks U+FDD0/U+FDD1, lines the report does not have, so they become
    // blanks.
    static QString controlText(std::string_view text);
    static void appendControlText(QString &to, std::string_view text);

protected:
    void writeText(std::string_view text) override;
    void writeBreak() override;
    bool atLineStart() const override;
    void beginWrite() override;
    void endWrite() override;

private:
    void open();
    void close();
    void scrollToEnd();

    QPointer<QTextEdit> m_edit;
    QTextCursor m_cursor;
    QTextCharFormat m_format;
    bool m_followEnd = false;
    int m_batchDepth = 0;
    int m_openDepth = 0;
    bool m_undoWasOn = false;
};

} // namespace umb
