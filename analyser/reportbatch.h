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
    void setColor(Rgb color) override { m_ops.push_back({Op::Color, color, false, {}}); }
    void setBold(bool bold) override { m_ops.push_back({Op::Bold, {}, bold, {}}); }
    void setFontFace(std::string_view face) override { m_ops.push_back({Op::Face, {}, false, std::string(face)}); }
    void appendPiece(std::string_view piece) override { push(Op::Piece, piece); }
    void addLine(std::string_view piece) override { push(Op::Line, piece); }
    void clear() override { m_ops.push_back({Op::Clear, {}, false, {}}); }

    void replay(StyledTextSink &sink) const;
    bool empty() const { return m_ops.empty(); }
    size_t size() const { return m_ops.size(); }
    size_t textBytes() const { return m_bytes; }

private:
    struct Op {
        enum Kind { Color, Bold, Face, Piece, Line, Clear } kind;
        Rgb color;
        bool bold;
        std::string text;
    };
    void push(Op::Kind kind, std::string_view text)
    {
        m_ops.push_back({kind, {}, false, std::string(text)});
        m_bytes += text.size();
    }

    std::vector<Op> m_ops;
    size_t m_bytes = 0;
};

} // namespace umb
