#include "icmpsocketecho.h"

#include "internetchecksum.h"
#include "rawsocketprivilege.h"

#include <linux/errqueue.h>
#include <linux/icmp.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string_view>

namespace umb {
namespace {

constexpr std::uint8_t echoRequest = 8;
constexpr std::uint8_t echoReply = 0;
constexpr size_t icmpHeaderSize = 8;
// Bounds one round of reading, so a flood of foreign ICMP cannot keep a
// probe from looking at its clock.
constexpr int maxReadsPerWake = 64;

struct IcmpHeader {
    std::uint8_t type;
    std::uint8_t code;
    std::uint16_t checksum;
    std::uint16_t identifier; // network byte order
    std::uint16_t sequence;   // network byte order
};
static_assert(sizeof(IcmpHeader) == icmpHeaderSize);

IcmpHeader headerAt(const unsigned char *p)
{
    IcmpHeader h;
    std::memcpy(&h, p, sizeof h);
    return h;
}

std::uint16_t random16()
{
    std::random_device device;
    return static_cast<std::uint16_t>(device());
}

// Raw sockets see every ICMP message of the host, so each handle needs its
// own identifier: consecutive ones within a process, from a random base so
// that other processes' tracers are unlikely to share it. The random first
// sequence number makes a match of both by chance negligible.
std::uint16_t nextRawIdentifier()
{
    static const std::uint16_t base = random16();
    static std::atomic<std::uint16_t> counter{0};
    return static_cast<std::uint16_t>(base + counter.fetch_add(1));
}

std::uint16_t initialSequence()
{
    return random16();
}

int openDatagram(int &error)
{
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_ICMP);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    const int on = 1;
    if (setsockopt(fd, IPPROTO_IP, IP_RECVERR, &on, sizeof on) != 0) {
        error = errno;
        close(fd);
        return -1;
    }
    return fd;
}

int openRaw(int &error)
{
    int fd;
    {
        RawSocketPrivilege privilege;
        fd = socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_ICMP);
        if (fd < 0)
            error = errno;
    }
    if (fd < 0)
        return -1;
    // Only the kinds of answer a probe can get; spares waking for the rest.
    icmp_filter filter{};
    filter.data = ~((1u << ICMP_ECHOREPLY) | (1u << ICMP_DEST_UNREACH) | (1u << ICMP_TIME_EXCEEDED)
                    | (1u << ICMP_PARAMETERPROB));
    setsockopt(fd, SOL_RAW, ICMP_FILTER, &filter, sizeof filter);
    return fd;
}

IcmpSocketEcho::Choice choiceFromEnvironment()
{
    const char *value = std::getenv("UMB_ICMP_SOCKET");
    const std::string_view v = value ? value : "";
    if (v == "datagram")
        return IcmpSocketEcho::Choice::DatagramOnly;
    if (v == "raw")
        return IcmpSocketEcho::Choice::RawOnly;
    return IcmpSocketEcho::Choice::Any;
}

using Clock = std::chrono::steady_clock;

} // namespace

std::unique_ptr<IcmpSocketEcho> IcmpSocketEcho::open(int wakeFd, int &error, Choice choice)
{
    error = 0;
    if (choice != Choice::RawOnly) {
        const int fd = openDatagram(error);
        if (fd >= 0)
            return std::unique_ptr<IcmpSocketEcho>(new IcmpSocketEcho(fd, Kind::Datagram, wakeFd));
    }
    if (choice != Choice::DatagramOnly) {
        const int fd = openRaw(error);
        if (fd >= 0)
            return std::unique_ptr<IcmpSocketEcho>(new IcmpSocketEcho(fd, Kind::Raw, wakeFd));
    }
    return nullptr;
}

std::unique_ptr<IcmpSocketEcho> IcmpSocketEcho::open(int wakeFd, int &error)
{
    return open(wakeFd, error, choiceFromEnvironment());
}

IcmpSocketEcho::IcmpSocketEcho(int fd, Kind kind, int wakeFd)
    : m_fd(fd)
    , m_kind(kind)
    , m_wakeFd(wakeFd)
    , m_identifier(kind == Kind::Raw ? nextRawIdentifier() : 0)
    , m_sequence(initialSequence())
{
}

IcmpSocketEcho::~IcmpSocketEcho()
{
    close(m_fd);
}

// Late answers of earlier requests and a pending socket error (which the
// kernel would otherwise hand to the next send) are thrown away first.
void IcmpSocketEcho::discardPending()
{
    unsigned char buf[1500];
    unsigned char control[512];
    for (int i = 0; i < 256; ++i) {
        iovec iov{buf, sizeof buf};
        msghdr msg{};
        msg.msg_iov = &iov;
        msg.msg_iovlen = 1;
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        if (recvmsg(m_fd, &msg, MSG_ERRQUEUE | MSG_DONTWAIT) < 0)
            break;
    }
    for (int i = 0; i < 256; ++i) {
        const ssize_t n = recv(m_fd, buf, sizeof buf, MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
    }
    int pending = 0;
    socklen_t len = sizeof pending;
    getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &pending, &len);
}

EchoReply IcmpSocketEcho::sendEcho(std::uint32_t destination, std::uint8_t ttl, int timeoutMs)
{
    EchoReply reply;
    discardPending();
    ++m_sequence;

    const int ttlValue = ttl;
    if (setsockopt(m_fd, IPPROTO_IP, IP_TTL, &ttlValue, sizeof ttlValue) != 0) {
        reply.error = errno;
        return reply;
    }

    IcmpHeader request{echoRequest, 0, 0, htons(m_identifier), htons(m_sequence)};
    if (m_kind == Kind::Raw) // the kernel fills in both for datagram sockets
        request.checksum = internetChecksum(&request, sizeof request);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = destination;
    ssize_t sent;
    do {
        sent = sendto(m_fd, &request, sizeof request, 0, reinterpret_cast<sockaddr *>(&to), sizeof to);
    } while (sent < 0 && errno == EINTR);
    if (sent < 0) {
        reply.error = errno;
        return reply;
    }

    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            reply.status = EchoReply::Status::TimedOut;
            return reply;
        }
        pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
        const int ready = poll(fds, m_wakeFd >= 0 ? 2 : 1, static_cast<int>(left));
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            reply.error = errno;
            return reply;
        }
        if (m_wakeFd >= 0 && (fds[1].revents & POLLIN)) {
            reply.status = EchoReply::Status::Stopped;
            return reply;
        }
        if (fds[0].revents && readAnswer(destination, reply))
            return reply;
    }
}

bool IcmpSocketEcho::readAnswer(std::uint32_t destination, EchoReply &reply)
{
    if (m_kind == Kind::Raw)
        return readRaw(destination, reply);
    return readErrorQueue(reply) || readDatagram(reply);
}

// Datagram socket, error queue: time exceeded, unreachable and parameter
// problem answers. The payload is the quoted request, so its sequence
// tells whose answer it is; the router is the offender.
bool IcmpSocketEcho::readErrorQueue(EchoReply &reply)
{
    for (int i = 0; i < maxReadsPerWake; ++i) {
        unsigned char buf[576];
        unsigned char control[512];
        iovec iov{buf, sizeof buf};
        msghdr msg{};
        msg.msg_iov = &iov;
        msg.msg_iovlen = 1;
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        const ssize_t n = recvmsg(m_fd, &msg, MSG_ERRQUEUE | MSG_DONTWAIT);
        if (n < 0)
            return false;
        if (static_cast<size_t>(n) < icmpHeaderSize)
            continue;
        const IcmpHeader quoted = headerAt(buf);
        if (quoted.type != echoRequest || ntohs(quoted.sequence) != m_sequence)
            continue;
        for (cmsghdr *c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
            if (c->cmsg_level != IPPROTO_IP || c->cmsg_type != IP_RECVERR)
                continue;
            sock_extended_err err;
            std::memcpy(&err, CMSG_DATA(c), sizeof err);
            if (err.ee_origin != SO_EE_ORIGIN_ICMP)
                continue;
            sockaddr_in offender;
            std::memcpy(&offender, reinterpret_cast<unsigned char *>(CMSG_DATA(c)) + sizeof err,
                        sizeof offender);
            if (offender.sin_family != AF_INET)
                continue;
            reply.status = EchoReply::Status::Answered;
            reply.from = offender.sin_addr.s_addr;
            reply.icmpType = err.ee_type;
            return true;
        }
    }
    return false;
}

// Datagram socket, normal queue: echo replies. The kernel delivers only
// those carrying this socket's identifier.
bool IcmpSocketEcho::readDatagram(EchoReply &reply)
{
    for (int i = 0; i < maxReadsPerWake; ++i) {
        unsigned char buf[1500];
        sockaddr_in from{};
        socklen_t fromLen = sizeof from;
        const ssize_t n = recvfrom(m_fd, buf, sizeof buf, MSG_DONTWAIT, reinterpret_cast<sockaddr *>(&from),
                                   &fromLen);
        if (n < 0) {
            // A pending error is reported here once; the answer itself
            // waits in the error queue.
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return false;
            continue;
        }
        if (static_cast<size_t>(n) < icmpHeaderSize)
            continue;
        const IcmpHeader h = headerAt(buf);
        if (h.type != echoReply || ntohs(h.sequence) != m_sequence)
            continue;
        reply.status = EchoReply::Status::Answered;
        reply.from = from.sin_addr.s_addr;
        reply.icmpType = h.type;
        return true;
    }
    return false;
}

// Raw socket: whole IP packets of every ICMP message the host gets. Echo
// replies carry identifier and sequence directly; error messages quote our
// request's IP header and its first eight bytes.
bool IcmpSocketEcho::readRaw(std::uint32_t destination, EchoReply &reply)
{
    for (int i = 0; i < maxReadsPerWake; ++i) {
        unsigned char buf[1500];
        const ssize_t n = recv(m_fd, buf, sizeof buf, MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return false;
            continue; // a pending socket error, reported once
        }
        if (matchRawPacket(buf, static_cast<size_t>(n), destination, m_identifier, m_sequence, reply))
            return true;
    }
    return false;
}

bool IcmpSocketEcho::matchRawPacket(const unsigned char *buf, size_t size, std::uint32_t destination,
                                    std::uint16_t identifier, std::uint16_t sequence, EchoReply &reply)
{
    if (size < sizeof(iphdr))
        return false;
    iphdr ip;
    std::memcpy(&ip, buf, sizeof ip);
    const size_t ipLen = ip.ihl * 4u;
    if (ip.protocol != IPPROTO_ICMP || ipLen < sizeof(iphdr) || size < ipLen + icmpHeaderSize)
        return false;
    const IcmpHeader h = headerAt(buf + ipLen);

    bool ours = false;
    if (h.type == echoReply) {
        ours = ntohs(h.identifier) == identifier && ntohs(h.sequence) == sequence;
    } else if (h.type == ICMP_DEST_UNREACH || h.type == ICMP_TIME_EXCEEDED || h.type == ICMP_PARAMETERPROB) {
        const size_t quotedAt = ipLen + icmpHeaderSize;
        if (size < quotedAt + sizeof(iphdr))
            return false;
        iphdr quotedIp;
        std::memcpy(&quotedIp, buf + quotedAt, sizeof quotedIp);
        const size_t quotedIpLen = quotedIp.ihl * 4u;
        if (quotedIp.protocol != IPPROTO_ICMP || quotedIp.daddr != destination || quotedIpLen < sizeof(iphdr)
            || size < quotedAt + quotedIpLen + icmpHeaderSize)
            return false;
        const IcmpHeader q = headerAt(buf + quotedAt + quotedIpLen);
        ours = q.type == echoRequest && ntohs(q.identifier) == identifier && ntohs(q.sequence) == sequence;
    }
    if (!ours)
        return false;
    reply.status = EchoReply::Status::Answered;
    reply.from = ip.saddr;
    reply.icmpType = h.type;
    return true;
}

} // namespace umb
