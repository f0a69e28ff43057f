#pragma once

#include "styledtextsink.h"

namespace umb {

// A sink that holds or shows the text itself (as opposed to one that
// records or forwards the calls): it owns the rule that turns appendPiece
// and addLine into text and line breaks, so the window, stdout and the RTF
// document always agree on the lines. Subclasses only store what the rule
// hands them.
class StyledTextWriter : public StyledTextSink {
public:
    void appendPiece(std::string_view piece) final;
    void addLine(std::string_view piece) final;

protected:
    // A stretch of text without line breaks, never empty.
    virtual void writeText(std::string_view text) = 0;
    virtual void writeBreak() = 0;
    // Whether the open last line is empty: addLine then needs no break first.
    virtual bool atLineStart() const = 0;
    // Around each appendPiece and addLine (an edit block, a flush).
    virtual void beginWrite() {}
    virtual void endWrite() {}

private:
    void write(std::string_view text);
};

} // namespace umb
