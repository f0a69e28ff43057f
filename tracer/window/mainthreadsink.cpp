/*
 * Forwards each styled-text call from a worker thread to the target sink on the thread of the
 * context object. The worker is blocked until the call has run, and once the context is destroyed
 * every call is dropped.
 */
#include "mainthreadsink.h"

#include <QMetaObject>
#include <QThread>

namespace umb {

MainThreadSink::MainThreadSink(QObject *context, StyledTextSink &target)
    : m_context(context)
    , m_target(target)
{
}

template<typename F>
void MainThreadSink::run(F &&f)
{
    // QPointer clears itself when the context is destroyed, so after that every call does nothing
    // and nothing is posted to a window that is gone.
    if (!m_context)
        return;
    // On the context's own thread the call runs directly. A blocking queued call from that thread
    // would wait on itself and never return.
    if (QThread::currentThread() == m_context->thread())
        f();
    else
        QMetaObject::invokeMethod(m_context, std::forward<F>(f), Qt::BlockingQueuedConnection);
}

// The worker waits inside each call, so its views stay valid throughout.
void MainThreadSink::setColor(Rgb color) { run([&] { m_target.setColor(color); }); }
void MainThreadSink::setBold(bool bold) { run([&] { m_target.setBold(bold); }); }
void MainThreadSink::setFontFace(std::string_view face) { run([&] { m_target.setFontFace(face); }); }
void MainThreadSink::appendPiece(std::string_view piece) { run([&] { m_target.appendPiece(piece); }); }
void MainThreadSink::addLine(std::string_view piece) { run([&] { m_target.addLine(piece); }); }
void MainThreadSink::clear() { run([&] { m_target.clear(); }); }

} // namespace umb
