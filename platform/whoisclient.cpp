/*
 * Runs one whois query over TCP and turns the reply bytes into UTF-8 text. query resolves the host
 * and tries each address with a non-blocking connect, all under one shared deadline. It then sends
 * the query with CR LF and reads until the server closes, with every wait going through waitFor so
 * no poll blocks past its deadline. The Socket guard closes the descriptor on every early return.
 * whoisReplyText and completeUtf8Prefix work only on the bytes they are given and keep no state.
 */
#include "whoisclient.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace umb {

namespace {

using Clock = std::chrono::steady_clock;

// Owns one descriptor, where -1 means none; copying is deleted so two guards never close the same
// descriptor.
class Socket {
public:
    explicit Socket(int fd = -1) : m_fd(fd) {}
    ~Socket() { reset(); }
    Socket(const Socket &) = delete;
    Socket &operator=(const Socket &) = delete;
    int fd() const { return m_fd; }
    // Closes the held descriptor before taking the new one, so reusing one guard across connect
    // attempts leaves none open.
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

int remainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // Clamps a passed deadline to 0 so poll returns at once; a negative timeout would make poll
    // wait forever.
    return left < 0 ? 0 : static_cast<int>(left);
}

// Waits for events on fd until deadline; 0 on time-out, -1 with errno set.
int waitFor(int fd, short events, Clock::time_point deadline)
{
    // A signal interrupting poll restarts it with only the time left, so interruptions neither end
    // the wait early nor extend the deadline.
    for (;;) {
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, remainingMs(deadline));
        if (n < 0 && errno == EINTR)
            continue;
        return n;
    }
}

// Non-blocking connect bounded by deadline; returns 0 or an errno value.
int connectWithin(int fd, const addrinfo *ai, Clock::time_point deadline)
{
    if (::connect(fd, ai->ai_addr, ai->ai_addrlen) == 0)
        return 0;
    if (errno != EINPROGRESS)
        return errno;
    // The connect is in progress, and writability signals that it finished, whether it succeeded
    // or failed.
    const int n = waitFor(fd, POLLOUT, deadline);
    if (n == 0)
        return ETIMEDOUT;
    if (n < 0)
        return errno;
    int err = 0;
    socklen_t len = sizeof err;
    // SO_ERROR holds the connect's outcome, such as ECONNREFUSED, which poll alone does not tell;
    // 0 means connected.
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0)
        return errno;
    return err;
}

} // namespace

WhoisClient::WhoisClient(std::string host, int port)
    : m_host(std::move(host))
    , m_port(port)
{
}

bool WhoisClient::parseServer(std::string_view spec, std::string *host, int *port)
{
    // At most five digits are read, so 99999 is the largest value and the int cannot overflow
    // before the range check.
    const auto parsePort = [port](std::string_view p) {
        if (p.empty() || p.size() > 5)
            return false;
        int value = 0;
        for (char c : p) {
            if (c < '0' || c > '9')
                return false;
            value = value * 10 + (c - '0');
        }
        *port = value;
        return value >= 1 && value <= 65535;
    };
    *port = DefaultPort;
    std::string_view h = spec;
    // Bracketed form: "[::1]:4343" gives close 4, host "::1" and rest ":4343"; with nothing after
    // ']' the port stays 43.
    if (!spec.empty() && spec.front() == '[') {
        const size_t close = spec.find(']');
        if (close == std::string_view::npos)
            return false;
        h = spec.substr(1, close - 1);
        const std::string_view rest = spec.substr(close + 1);
        if (!rest.empty() && (rest.front() != ':' || !parsePort(rest.substr(1))))
            return false;
    } else if (const size_t colon = spec.find(':'); colon != std::string_view::npos && colon == spec.rfind(':')) {
        h = spec.substr(0, colon);
        if (!parsePort(spec.substr(colon + 1)))
            return false;
    } // more than one colon: a bare IPv6 address
    // Rejects an empty host, as in ":43" or "[]".
    if (h.empty())
        return false;
    *host = std::string(h);
    return true;
}

WhoisClient::Result WhoisClient::query(std::string_view text) const
{
    Result result;
    // Marks the result failed with the error prefixed by host and port, and keeps whatever reply
    // bytes already arrived.
    const auto fail = [&](const std::string &message) {
        result.ok = false;
        result.error = m_host + ":" + std::to_string(m_port) + ": " + message;
        return result;
    };

    // One deadline covers all addresses together, so a slow first address leaves less time for the
    // next.
    const Clock::time_point connectDeadline = Clock::now() + connectTimeout;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *list = nullptr;
    const std::string service = std::to_string(m_port);
    if (const int rc = ::getaddrinfo(m_host.c_str(), service.c_str(), &hints, &list); rc != 0)
        return fail(rc == EAI_SYSTEM ? std::strerror(errno) : gai_strerror(rc));

    Socket sock;
    // Reported only if no address is tried at all.
    int lastError = ECONNREFUSED;
    for (const addrinfo *ai = list; ai; ai = ai->ai_next) {
        sock.reset(::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol));
        if (sock.fd() < 0) {
            lastError = errno;
            continue;
        }
        lastError = connectWithin(sock.fd(), ai, connectDeadline);
        if (lastError == 0)
            break;
        // Closes the failed socket so the check after the loop sees -1 unless some connect
        // succeeded.
        sock.reset();
        if (lastError == ETIMEDOUT)
            break; // the time for connecting is spent
    }
    ::freeaddrinfo(list);
    if (sock.fd() < 0)
        return fail(std::strerror(lastError));

    // The query and the line end go out together.
    std::string request(text);
    request += "\r\n";
    size_t sent = 0;
    while (sent < request.size()) {
        // Each wait gets a fresh idle deadline, so the limit bounds the gaps between progress, not
        // the whole transfer.
        const int n = waitFor(sock.fd(), POLLOUT, Clock::now() + idleTimeout);
        if (n == 0)
            return fail(std::strerror(ETIMEDOUT));
        if (n < 0)
            return fail(std::strerror(errno));
        // MSG_NOSIGNAL makes a peer that already closed give EPIPE instead of a SIGPIPE that would
        // end the process; a partial send advances sent and loops.
        const ssize_t w = ::send(sock.fd(), request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (w < 0) {
            if (errno == EAGAIN || errno == EINTR)
                continue;
            return fail(std::strerror(errno));
        }
        sent += static_cast<size_t>(w);
    }
    // Called once with the whole request after all of it went out; never called if connecting or
    // sending fails.
    if (onSent)
        onSent(request);

    char buf[16384];
    for (;;) {
        const int n = waitFor(sock.fd(), POLLIN, Clock::now() + idleTimeout);
        if (n == 0) {
            return fail("no data from the server for " +
                        std::to_string(std::chrono::duration_cast<std::chrono::seconds>(idleTimeout).count()) +
                        " s (" + std::to_string(result.reply.size()) + " bytes received)");
        }
        if (n < 0)
            return fail(std::strerror(errno));
        // Poll also wakes on error or hang-up; recv then reports the error or returns 0.
        const ssize_t r = ::recv(sock.fd(), buf, sizeof buf, 0);
        if (r < 0) {
            if (errno == EAGAIN || errno == EINTR)
                continue;
            return fail(std::strerror(errno));
        }
        // The server closing the connection marks the end of the reply.
        if (r == 0)
            break;
        size_t take = static_cast<size_t>(r);
        // With maxReply 1000, 5000 bytes in one read give take 1000; those bytes are kept and
        // passed to onReceived, then the query fails. A read when the reply is already full has
        // take 0 and skips the callback.
        const bool tooLarge = result.reply.size() + take > maxReply;
        if (tooLarge)
            take = maxReply - result.reply.size();
        result.reply.append(buf, take);
        if (onReceived && take > 0)
            onReceived(std::string_view(buf, take));
        if (tooLarge)
            return fail("the reply is larger than " + std::to_string(maxReply) + " bytes");
    }
    result.ok = true;
    return result;
}

namespace {

// Strict check: overlong forms, surrogates, values above U+10FFFF and sequences cut off at the end
// all fail.
bool validUtf8(std::string_view s)
{
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int extra;
        char32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1; cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2; cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3; cp = c & 0x07;
        } else {
            return false;
        }
        // All continuation bytes of the sequence must lie inside s.
        if (i + static_cast<size_t>(extra) >= s.size())
            return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((d & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Smallest code point each length may encode; "\xC0\x80" decodes to 0, below 0x80, and is
        // refused as overlong.
        static constexpr char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

} // namespace

std::size_t completeUtf8Prefix(std::string_view bytes)
{
    const size_t n = bytes.size();
    // Looks at most three bytes back, since a cut-off lead byte is missing at most three more.
    for (size_t back = 1; back <= 3 && back <= n; ++back) {
        const unsigned char c = static_cast<unsigned char>(bytes[n - back]);
        if ((c & 0xC0) == 0x80)
            continue; // a continuation byte: look further back for the lead
        // need is the full sequence length the lead byte implies; an ASCII or invalid byte counts
        // as 1.
        const size_t need = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
        // For "a\xE2\x82", back 1 is a continuation and back 2 is the lead 0xE2, which needs 3
        // bytes with only 2 present, so 1 is returned. If no lead lies within three bytes, the
        // whole length is kept.
        return need > back ? n - back : n;
    }
    return n;
}

std::string whoisReplyText(std::string_view bytes)
{
    // One invalid sequence makes the whole reply Latin-1, including stretches that were valid
    // UTF-8.
    if (validUtf8(bytes))
        return std::string(bytes);
    std::string out;
    // Each byte becomes at most two, so one reservation covers the worst case.
    out.reserve(bytes.size() * 2);
    for (char ch : bytes) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            // Latin-1 byte 0xFC becomes 0xC3 0xBC: the top two bits go into the lead byte and the
            // low six into the continuation.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace umb
