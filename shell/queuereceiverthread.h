#pragma once

#include "receiverthread.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace umb {

// A ReceiverThread for a thread without an event loop (the headless
// program, tests): workers queue their tasks and wait; the owning thread
// runs them in order inside runUntil.
class QueueReceiverThread : public ReceiverThread {
public:
    void runAndWait(const std::function<void()> &task) override;

    // Runs queued tasks on the calling thread until done() holds; done is
    // checked before waiting and after every task.
    void runUntil(const std::function<bool()> &done);

    void shutdown() override;

private:
    struct Entry {
        const std::function<void()> *task;
        bool done = false;
    };

    std::mutex m_mutex;
    std::condition_variable m_queued;
    std::condition_variable m_ran;
    std::deque<Entry *> m_queue;
    bool m_closed = false;
};

} // namespace umb
