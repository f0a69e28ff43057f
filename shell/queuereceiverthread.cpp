/*
 * Runs tasks from workers on the thread that calls runUntil, one at a time and in queue order.
 * Workers share a mutex-guarded queue of pointers to entries on their own stacks and wait until
 * each entry is marked done. shutdown() marks every waiting entry done.
 */
#include "queuereceiverthread.h"

namespace umb {

void QueueReceiverThread::runAndWait(const std::function<void()> &task)
{
    // The entry lives on the worker's stack; it stays valid because this call does not return
    // until done is set.
    Entry entry{&task};
    std::unique_lock lock(m_mutex);
    if (m_closed)
        return;
    m_queue.push_back(&entry);
    m_queued.notify_one();
    m_ran.wait(lock, [&] { return entry.done; });
}

void QueueReceiverThread::runUntil(const std::function<bool()> &done)
{
    std::unique_lock lock(m_mutex);
    while (!done()) {
        if (m_queue.empty()) {
            m_queued.wait(lock);
            continue;
        }
        Entry *entry = m_queue.front();
        m_queue.pop_front();
        // The lock is released while the task runs, so other workers can still queue.
        lock.unlock();
        (*entry->task)();
        lock.lock();
        entry->done = true;
        m_ran.notify_all();
    }
}

void QueueReceiverThread::shutdown()
{
    std::lock_guard lock(m_mutex);
    m_closed = true;
    for (Entry *entry : m_queue)
        entry->done = true;
    m_queue.clear();
    m_ran.notify_all();
}

} // namespace umb
