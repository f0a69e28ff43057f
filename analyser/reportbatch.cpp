#include "reportbatch.h"

namespace umb {

void ReportBatch::replay(StyledTextSink &sink) const
{
    for (const Op &op : m_ops) {
        switch (op.kind) {
        case Op::Color: sink.setColor(op.color); break;
        case Op::Bold: sink.setBold(op.bold); break;
        case Op::Face: sink.setFontFace(op.text); break;
        case Op::Piece: sink.appendPiece(op.text); break;
        case Op::Line: sink.addLine(op.text); break;
        case Op::Clear: sink.clear(); break;
        }
    }
}

} // namespace umb
