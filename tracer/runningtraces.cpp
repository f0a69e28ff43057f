#include "runningtraces.h"

#include "ttracethread.h"

#include <algorithm>

namespace umb {

RunningTraces::~RunningTraces()
{
    stopAll();
}

TTraceThread &RunningTraces::add(std::unique_ptr<TTraceThread> trace)
{
    m_traces.push_back(std::move(trace));
    return *m_traces.back();
}

bool RunningTraces::finish(const TTraceThread *trace)
{
    const auto it = std::find_if(m_traces.begin(), m_traces.end(),
                                 [trace](const std::unique_ptr<TTraceThread> &t) { return t.get() == trace; });
    if (it == m_traces.end())
        return false;
    // Out of the list before the destructor runs, so nothing sees a trace
    // that is half destroyed.
    std::unique_ptr<TTraceThread> ended = std::move(*it);
    m_traces.erase(it);
    return true;
}

void RunningTraces::stopAll()
{
    for (const std::unique_ptr<TTraceThread> &t : m_traces)
        t->requestStop();
    std::vector<std::unique_ptr<TTraceThread>> stopping = std::move(m_traces);
    m_traces.clear();
}

} // namespace umb
