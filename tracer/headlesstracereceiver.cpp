/*
 * Sends each log piece to the sink, setting the fixed log colour again before every piece.
 */
#include "headlesstracereceiver.h"

namespace umb {

HeadlessTraceReceiver::HeadlessTraceReceiver(StyledTextSink &log)
    : m_log(log)
{
}

void HeadlessTraceReceiver::appendToLog(std::string_view piece)
{
    m_log.setColor(logColor);
    m_log.appendPiece(piece);
}

} // namespace umb
