#pragma once

#include <cstdint>

namespace umb {

// The outcome of one echo request.
struct EchoReply {
    enum class Status {
        Answered, // some node answered: echo reply, time exceeded, unreachable, ...
        TimedOut, // nothing matching arrived within the timeout
        Failed,   // the request could not be sent (no route, ...); error holds errno
        Stopped,  // the handle's wake descriptor became readable while waiting
    };
    Status status = Status::Failed;
    std::uint32_t from = 0; // answering node, network byte order (Answered only)
    int icmpType = -1;      // ICMP type of the answer, for diagnostics
    int error = 0;
};

// An open ICMP echo handle: sends one request at a time and waits for the
// answer that belongs to it. Answers to earlier requests that arrive late are
// dropped, as are answers meant for other handles.
class IcmpEcho {
public:
    virtual ~IcmpEcho() = default;
    // destination in network byte order; no request data, as a bare probe.
    virtual EchoReply sendEcho(std::uint32_t destination, std::uint8_t ttl, int timeoutMs) = 0;
};

} // namespace umb
