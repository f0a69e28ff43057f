/*
 * Forwards each styled-text call to the target by wrapping it in a lambda that runAndWait runs on
 * the receiver's thread. Only references to the thread and target are held, so both must outlive
 * the sink.
 */
#include "receiverthreadsink.h"

namespace umb {

ReceiverThreadSink::ReceiverThreadSink(ReceiverThread &thread, StyledTextSink &target)
    : m_thread(thread)
    , m_target(target)
{
}

// The worker waits inside each call, so its views stay valid throughout.
void ReceiverThreadSink::setColor(Rgb color) { m_thread.runAndWait([&] { m_target.setColor(color); }); }
void ReceiverThreadSink::setBold(bool bold) { m_thread.runAndWait([&] { m_target.setBold(bold); }); }
void ReceiverThreadSink::setFontFace(std::string_view face) { m_thread.runAndWait([&] { m_target.setFontFace(face); }); }
// piece is captured by reference, which is valid because runAndWait has returned before the
// caller's string goes away.
void ReceiverThreadSink::appendPiece(std::string_view piece) { m_thread.runAndWait([&] { m_target.appendPiece(piece); }); }
void ReceiverThreadSink::addLine(std::string_view piece) { m_thread.runAndWait([&] { m_target.addLine(piece); }); }
void ReceiverThreadSink::clear() { m_thread.runAndWait([&] { m_target.clear(); }); }

} // namespace umb
