#pragma once

#include "receiverthread.h"

#include <QObject>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace umb {

// The window's side of every hand-over from a worker thread (a trace, a
// lookup, a page tool): the task is queued to the thread of the window's
// event loop (the thread that created this object) and runAndWait blocks
// until it ran, the equivalent of a blocking queued call. The window calls
// shutdown() before it goes away (destruction does it too); from then on
// the rule of ReceiverThread holds.
class GuiReceiverThread : public ReceiverThread {
public:
    GuiReceiverThread();
    ~GuiReceiverThread() override;

    void runAndWait(const std::function<void()> &task) override;
    void shutdown() override;

    // For a window command that waits for work off its thread: runs work on
    // a worker thread and returns when it has finished. Meanwhile this
    // thread's event loop goes on without user input (paint, timers and the
    // worker's runAndWait calls); clicks and keys wait until the end.
    void runAside(const std::function<void()> &work);

private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable ran;
        bool closed = false;
    };

    std::shared_ptr<Shared> m_shared;
    // Delivers the queued tasks; lives on the creating (window) thread and
    // is deleted only after shutdown, under the mutex no poster holds.
    std::unique_ptr<QObject> m_context;
};

} // namespace umb
