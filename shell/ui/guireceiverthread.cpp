#include "guireceiverthread.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QThread>

#include <thread>

namespace umb {

GuiReceiverThread::GuiReceiverThread()
    : m_shared(std::make_shared<Shared>())
    , m_context(std::make_unique<QObject>())
{
}

GuiReceiverThread::~GuiReceiverThread()
{
    shutdown();
    // Tasks still queued die with their context without running.
    m_context.reset();
}

void GuiReceiverThread::runAndWait(const std::function<void()> &task)
{
    std::unique_lock lock(m_shared->mutex);
    if (m_shared->closed)
        return;
    if (QThread::currentThread() == m_context->thread()) {
        lock.unlock();
        task();
        return;
    }
    // The flag is shared with the queued call: if the call is dropped
    // unrun, the waiter is released by shutdown() instead.
    auto done = std::make_shared<bool>(false);
    std::shared_ptr<Shared> shared = m_shared;
    QMetaObject::invokeMethod(
        m_context.get(),
        [shared, done, &task] {
            {
                std::lock_guard check(shared->mutex);
                if (shared->closed)
                    return;
            }
            // The worker is blocked below while this runs, so task is alive.
            task();
            std::lock_guard guard(shared->mutex);
            *done = true;
            shared->ran.notify_all();
        },
        Qt::QueuedConnection);
    m_shared->ran.wait(lock, [&] { return *done || m_shared->closed; });
}

void GuiReceiverThread::runAside(const std::function<void()> &work)
{
    QEventLoop loop;
    std::thread worker([&] {
        work();
        // Not through runAndWait: the loop must end even after shutdown.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
}

void GuiReceiverThread::shutdown()
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->closed = true;
    m_shared->ran.notify_all();
}

} // namespace umb
