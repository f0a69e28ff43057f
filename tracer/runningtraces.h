#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace umb {

class TTraceThread;

// The traces a window has started. Each is destroyed exactly once: by
// finish() when its finished hand-over has been handled, or by stopAll()
// when the window closes first, whichever comes first; a finish() that
// arrives after stopAll() finds nothing and does nothing.
class RunningTraces {
public:
    RunningTraces() = default;
    ~RunningTraces();
    RunningTraces(const RunningTraces &) = delete;
    RunningTraces &operator=(const RunningTraces &) = delete;

    TTraceThread &add(std::unique_ptr<TTraceThread> trace);
    // Destroys the trace (joins its worker, which has ended). False when it
    // is no longer held. Never from the trace's own finished callback: the
    // destructor would join the thread that is waiting for that callback.
    bool finish(const TTraceThread *trace);
    // Asks every trace to stop, then destroys them: the stops go out first
    // so that the workers wind down together rather than one by one.
    void stopAll();

    std::size_t size() const { return m_traces.size(); }

private:
    std::vector<std::unique_ptr<TTraceThread>> m_traces;
};

} // namespace umb
