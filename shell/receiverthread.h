#pragma once

#include <functional>

namespace umb {

// The thread that owns a window (or the headless program's main thread), as
// a worker thread sees it. runAndWait runs the task there and returns once
// it has run; a call from that thread itself runs the task at once.
//
// The one rule for a window that is gone: once shutdown() was called (the
// window closes or is destroyed), runAndWait returns at once without
// running its task, and calls queued but not yet run are dropped with their
// workers released. A worker therefore never calls into a window that no
// longer exists and never blocks on one; it only has to finish its own work.
class ReceiverThread {
public:
    virtual ~ReceiverThread() = default;
    virtual void runAndWait(const std::function<void()> &task) = 0;
    virtual void shutdown() = 0;
};

} // namespace umb
