/*
 * Replays a recorded batch onto another sink in recording order. Text operations read their own
 * slice of the shared buffer by offset and length.
 */
#include "reportbatch.h"

namespace umb {

void ReportBatch::replay(StyledTextSink &sink) const
{
    // A view, so each substr below takes its slice of m_text without copying.
    const std::string_view text(m_text);
    for (const Op &op : m_ops) {
        switch (op.kind) {
        case Op::Color: sink.setColor(op.color); break;
        case Op::Bold: sink.setBold(op.bold); break;
        case Op::Face: sink.setFontFace(text.substr(op.offset, op.length)); break;
        case Op::Piece: sink.appendPiece(text.substr(op.offset, op.length)); break;
        case Op::Line: sink.addLine(text.substr(op.offset, op.length)); break;
        case Op::Clear: sink.clear(); break;
        }
    }
}

} // namespace umb
