/*
 * Runs one trace on its own thread. It resolves the destination, opens an ICMP echo handle that
 * the eventfd can wake, logs a header, then sends three probes per hop until the last probe of a
 * hop comes from the destination or IterationCount hops are done. Every change to the window goes
 * through onReceiver, which blocks the worker until the receiver's thread has run it. requestStop
 * makes the eventfd readable so a probe wait ends early, and Execute checks stopRequested after
 * each probe and each name lookup. The destructor stops, joins and then closes the eventfd, in
 * that order.
 */
#include "ttracethread.h"

#include "systemtracenetwork.h"

#include <arpa/inet.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <system_error>

namespace umb {
namespace {

const char *const unknownName = "Unknown error.";

std::uint64_t steadyMicroseconds()
{
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

template<typename... Args>
std::string format(const char *pattern, Args... args)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, pattern, args...);
    return buf;
}

// The failure texts end their line, so the next trace's header does not
// run on after them.
std::string failureLine(std::string text)
{
    return text + "\r\n";
}

} // namespace

TTraceThread::TTraceThread(std::string destinationAddress, std::uint8_t iterationCount, TraceReceiver &receiver,
                           ReceiverThread &receiverThread, std::shared_ptr<TraceNetwork> network)
    : IterationCount(iterationCount)
    , DestinationAddress(std::move(destinationAddress))
    , m_receiver(receiver)
    , m_receiverThread(receiverThread)
    , m_network(network ? std::move(network) : std::make_shared<SystemTraceNetwork>())
    , m_clock(steadyMicroseconds)
    , m_wakeFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

TTraceThread::~TTraceThread()
{
    // Stop before joining so that a worker inside a probe wait returns; close only after the join
    // because the worker's echo handle waits on this descriptor.
    requestStop();
    wait();
    if (m_wakeFd >= 0)
        close(m_wakeFd);
}

void TTraceThread::start(std::function<void()> finished)
{
    if (m_thread.joinable())
        return; // one trace per object
    // finished runs on the receiver's thread while the worker waits for it, so it must not destroy
    // this object: the destructor would join the thread that is waiting for finished.
    m_thread = std::thread([this, finished = std::move(finished)] {
        Execute();
        if (finished)
            m_receiverThread.runAndWait(finished);
    });
}

void TTraceThread::requestStop()
{
    // exchange makes every call after the first a no-op, so the eventfd is written at most once.
    if (m_stop.exchange(true) || m_wakeFd < 0)
        return;
    const std::uint64_t one = 1;
    // Stays readable: every later wait of this trace ends at once too.
    [[maybe_unused]] const ssize_t n = write(m_wakeFd, &one, sizeof one);
}

void TTraceThread::wait()
{
    // Skips the join when called on the worker itself, which cannot join its own thread.
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

void TTraceThread::onReceiver(const std::function<void(TraceReceiver &)> &change)
{
    // Capturing change by reference holds only because runAndWait returns after the call has run.
    m_receiverThread.runAndWait([&] { change(m_receiver); });
}

void TTraceThread::Log()
{
    onReceiver([this](TraceReceiver &r) { r.appendToLog(ReportString); });
}

std::uint32_t TTraceThread::elapsedMs(std::uint64_t since) const
{
    // Whole milliseconds, rounded down: 50 900 µs since the send reads as 50 ms.
    return static_cast<std::uint32_t>((m_clock() - since) / 1000);
}

std::string TTraceThread::FormatIPv4(std::uint32_t address)
{
    const auto *b = reinterpret_cast<const unsigned char *>(&address);
    return format("%d.%d.%d.%d", b[0], b[1], b[2], b[3]);
}

std::string TTraceThread::LookupHostName(const std::string &dotted)
{
    const in_addr_t address = inet_addr(dotted.c_str());
    if (address == INADDR_NONE)
        return unknownName;
    return m_network->hostName(address).value_or(unknownName);
}

std::int32_t TTraceThread::Trace(std::uint8_t Iteration)
{
    if (!TraceHandle)
        return -1;
    const EchoReply reply = TraceHandle->sendEcho(DestAddr, Iteration, m_probeTimeoutMs);
    if (reply.status != EchoReply::Status::Answered)
        return -1;
    // As a signed number a reply from 255.255.255.255 reads as -1: no answer.
    return static_cast<std::int32_t>(reply.from);
}

// An answered probe's bar, time graph point, axis scroll and log piece in
// one hand-over, in that order: a trace running beside this one cannot slip
// between reading and moving the shared counter, and a probe costs the
// worker one wait for the receiver's thread instead of three.
void TTraceThread::recordTimeAndLog(int bar, std::uint64_t since)
{
    onReceiver([&](TraceReceiver &r) {
        r.setPingBar(bar, elapsedMs(since));
        addTracePoint(r, elapsedMs(since));
        r.appendToLog(ReportString);
    });
}

void TTraceThread::addTracePoint(TraceReceiver &receiver, double ms)
{
    // With the counter at 10 and the axis at 1..10 the point goes at x = 10, the counter becomes
    // 11, and since 11 > 10 the axis slides to 2..11, keeping its width.
    const double x = receiver.tracePointCounter();
    receiver.addTimePoint(x, ms);
    receiver.setTracePointCounter(x + 1);
    if (x + 1 > receiver.timeAxisMaximum()) {
        receiver.setTimeAxisMaximum(receiver.timeAxisMaximum() + 1);
        receiver.setTimeAxisMinimum(receiver.timeAxisMinimum() + 1);
    }
}

void TTraceThread::Execute()
{
    bool busy = false;
    // leaveBusyState only after enterBusyState has run; a failed lookup returns before busy is
    // set.
    auto finish = [&](Outcome outcome) {
        TraceHandle.reset();
        if (busy)
            onReceiver([](TraceReceiver &r) { r.leaveBusyState(); });
        m_outcome = outcome;
    };

    // (No sockets library to start on this platform.)
    const HostAddress host = m_network->resolveHost(DestinationAddress);
    if (!host.ok) {
        // The resolver's message is the only log line, and the trace ends with no header.
        ReportString = failureLine(host.error);
        Log();
        return finish(Outcome::HostUnresolved);
    }

    onReceiver([](TraceReceiver &r) { r.enterBusyState(); });
    busy = true;
    DestAddr = host.address;

    int error = 0;
    TraceHandle = m_network->openEcho(m_wakeFd, error);
    if (!TraceHandle) {
        // error holds the errno value set by openEcho, for example "Operation not permitted".
        ReportString = failureLine(std::system_category().message(error));
        Log();
        return finish(Outcome::EchoUnavailable);
    }

    ReportString = "Resolving address: \t\t" + DestinationAddress + "\r\n" + "IP-address: " + "\t\t"
        + FormatIPv4(DestAddr) + "\r\n";
    Log();
    ReportString = "Max hops No: \t\t" + std::to_string(IterationCount) + "\r\n";
    Log();
    ReportString = "\r\n";
    Log();

    std::uint8_t hop = 0;
    std::int32_t last = 0;
    // The reply's address bits against the destination's; a failed probe
    // (-1) never counts as the destination, not even 255.255.255.255.
    const auto reachedDestination = [this](std::int32_t reply) {
        return reply != -1 && static_cast<std::uint32_t>(reply) == DestAddr;
    };
    // last holds only the third probe of a hop: if the destination answers the first two probes
    // but not the third, last is -1 and another hop follows.
    while (!reachedDestination(last) && hop < IterationCount) {
        ++hop;
        bool answered = false;
        std::int32_t hopAddr = 0;
        for (int j = 0; j < 3; ++j) {
            const std::uint64_t t0 = m_clock();
            const std::int32_t r = Trace(hop);
            last = r;
            // A woken wait comes back unanswered, so checking here stops before a star is logged
            // for the interrupted probe.
            if (stopRequested())
                return finish(Outcome::Stopped);
            if (r == -1) {
                ReportString = "\t    *     ";
            } else {
                // The width of six keeps the columns fixed: 50 ms prints as "\t    50 ms".
                ReportString = "\t" + format("%6d ms", static_cast<int>(elapsedMs(t0)));
                answered = true;
                hopAddr = r;
            }
            if (j == 0)
                ReportString = format("%4d: ", hop) + ReportString;
            // Answered probes also set bar j and add a graph point; timeouts only log.
            if (r == -1)
                Log();
            else
                recordTimeAndLog(j, t0);
        }
        // hopAddr is the address of the last probe of this hop that was answered.
        if (answered) {
            const std::string ip = FormatIPv4(static_cast<std::uint32_t>(hopAddr));
            const std::string name = LookupHostName(ip);
            if (stopRequested())
                return finish(Outcome::Stopped);
            // Compared by content: only a hop whose name was found is added to the address list.
            if (name != unknownName) {
                onReceiver([&](TraceReceiver &r) { r.appendToAddressList(ip); });
                ReportString = name + "; " + "IP: " + ip;
            } else {
                ReportString = ip;
            }
            ReportString += "\r\n";
        } else {
            ReportString = "Destination network unreachable.\r\n";
        }
        ReportString = "\t ... \t" + ReportString;
        Log();
    }

    // The handle is released before the closing line, so the socket is already closed when "End
    // trace." appears.
    TraceHandle.reset();
    ReportString = "\r\nEnd trace.\r\n";
    Log();
    finish(Outcome::Completed);
}

} // namespace umb
