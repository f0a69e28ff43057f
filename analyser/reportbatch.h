#pragma once

#include "styledtextsink.h"

#include <string>
#include <vector>

namespace umb {

// Report operations recorded in order, to be applied to the real report
// later, on another thread: the analysis writes into a batch and hands it
// over whole, so a window inserts many lines per repaint.
class ReportBatch : public StyledTextSink {
public:
    void setColor(Rgb color) override { m_ops.push_back({Op::Color, color, false, 0, 0}); }
    void setBold(bool bold) override { m_ops.push_back({Op::Bold, {}, bold, 0, 0}); }
    void setFontFace(std::string_view face) override { push(Op::Face, face); }
    void appendPiece(std::string_view piece) override { push(Op::Piece, piece); }
    void addLine(std::string_view piece) override { push(Op::Line, piece); }
    void clear() override { m_ops.push_back({Op::Clear, {}, false, 0, 0}); }

    void replay(StyledTextSink &sink) const;
    // Empty again, keeping the memory for the next batch.
    void reset()
    {
        m_ops.clear();
        m_text.clear();
    }
    bool empty() const { return m_ops.empty(); }
    size_t size() const { return m_ops.size(); }
    size_t textBytes() const { return m_text.size(); }

private:
    // The texts of all operations live in one buffer: a report of millions
    // of lines costs no allocation per line.
    struct Op {
        enum Kind { Color, Bold, Face, Piece, Line, Clear } kind;
        Rgb color;
        bool bold;
        size_t offset;
        size_t length;
    };
    void push(Op::Kind kind, std::string_view text)
    {
        m_ops.push_back({kind, {}, false, m_text.size(), text.size()});
        m_text += text;
    }

    std::vector<Op> m_ops;
    std::string m_text;
};

} // namespace umb
