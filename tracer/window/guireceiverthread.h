#pragma once

#include "tracereceiver.h"

#include <QObject>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace umb {

// The window's side of the hand-over: a worker's task is queued to the
// thread of the window's event loop and runAndWait blocks until it ran (the
// equivalent of a blocking queued call). shutdown() makes every waiting and
// later runAndWait return at once without running its task; the window calls
// it before it goes away, so a trace never calls into a window that is gone
// and never blocks on one.
class GuiReceiverThread : public ReceiverThread {
public:
    GuiReceiverThread();
    ~GuiReceiverThread() override;

    void runAndWait(const std::function<void()> &task) override;
    void shutdown();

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
