#pragma once

#include "icmpecho.h"
#include "tracenetwork.h"
#include "tracereceiver.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace umb {

// One route trace on its own worker thread: resolves the host, sends three
// ICMP echo requests per hop with growing TTL and writes a line per hop to
// the receiver's log, feeding its graphs and address list on the way.
//
// Every receiver call goes through ReceiverThread::runAndWait, in order,
// while the worker waits. Busy state: enterBusyState and leaveBusyState
// come in pairs. A trace that fails before it is busy (a host that does not
// resolve) calls neither, so it never undoes the busy look of another trace
// that is still running. With several traces at once a window therefore
// counts: busy while more enters than leaves have arrived (as Qt's override
// cursor stack does for the hourglass).
//
// Lifetime, as the trace window uses it:
//   auto *t = new TTraceThread(host, hops, receiver, receiverThread);
//   t->start([t] { /* on the receiver's thread: schedule delete t */ });
// The finished callback is the trace's last hand-over; it must not delete
// the object itself (the destructor joins the worker, which is waiting for
// the callback to return), so defer it (e.g. a queued call). To close a
// window mid-trace: make its ReceiverThread return without running tasks,
// call requestStop() on every trace and delete them. requestStop() ends a
// probe's wait at once; only a reverse lookup already under way runs on.
// The ReceiverThread and receiver must outlive the object.
class TTraceThread {
public:
    enum class Outcome {
        NotRun,
        Completed,      // the trace ran to its end
        HostUnresolved, // the log holds the resolver's message
        EchoUnavailable,// the log holds the system's message for the socket error
        Stopped,        // requestStop() ended it early
    };

    static constexpr int probeTimeoutMs = 5000;

    TTraceThread(std::string destinationAddress, std::uint8_t iterationCount, TraceReceiver &receiver,
                 ReceiverThread &receiverThread, std::shared_ptr<TraceNetwork> network = {});
    ~TTraceThread();
    TTraceThread(const TTraceThread &) = delete;
    TTraceThread &operator=(const TTraceThread &) = delete;

    // Runs Execute on the worker thread, then hands `finished` (if any) to
    // the receiver's thread.
    void start(std::function<void()> finished = {});
    // Thread-safe; the trace ends after the probe or lookup under way,
    // without further log pieces (busy state is still left).
    void requestStop();
    // Joins the worker.
    void wait();

    // The whole trace on the calling thread, which must not be the
    // receiver's (its hand-overs would wait on themselves).
    void Execute();

    Outcome outcome() const { return m_outcome.load(); }

    // For tests only: a shorter wait per probe, and a clock in microseconds.
    void setProbeTimeout(int ms) { m_probeTimeoutMs = ms; }
    void setClock(std::function<std::uint64_t()> microseconds) { m_clock = std::move(microseconds); }

    static std::string FormatIPv4(std::uint32_t address);
    // What an answered probe does to the time graph, on the receiver's
    // thread: a point at the trace point counter, the counter on by one, and
    // the bottom axis scrolled by one once the points pass its right end.
    static void addTracePoint(TraceReceiver &receiver, double ms);

private:
    std::int32_t Trace(std::uint8_t Iteration);
    void Log();
    std::string LookupHostName(const std::string &dotted);

    // Hands one change to the receiver's thread and waits for it.
    void onReceiver(const std::function<void(TraceReceiver &)> &change);
    std::uint32_t elapsedMs(std::uint64_t since) const;
    void recordTimeAndLog(int bar, std::uint64_t since);
    bool stopRequested() const { return m_stop.load(); }

    std::uint32_t DestAddr = 0;
    std::unique_ptr<IcmpEcho> TraceHandle;
    std::uint8_t IterationCount;
    std::string DestinationAddress;
    std::string ReportString;

    TraceReceiver &m_receiver;
    ReceiverThread &m_receiverThread;
    std::shared_ptr<TraceNetwork> m_network;
    std::function<std::uint64_t()> m_clock;
    int m_probeTimeoutMs = probeTimeoutMs;
    int m_wakeFd = -1;
    std::atomic<bool> m_stop{false};
    std::atomic<Outcome> m_outcome{Outcome::NotRun};
    std::thread m_thread;
};

} // namespace umb
