/*
 * Runs a small HTTP/1.1 server on a loopback ephemeral port. The accept thread polls every 50 ms
 * and gives each connection its own worker thread, which reads one request head, records it, asks
 * the handler for a reply, writes it and closes. m_mutex guards m_stop, m_workers and both
 * records. Destruction sets m_stop, wakes stalled workers and joins every thread before closing
 * the listening socket.
 */
#include "testhttpserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>

namespace umb::test {

namespace {

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool sendAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        // MSG_NOSIGNAL stops a peer that has already closed from raising SIGPIPE; send then fails
        // and the rest of the reply is dropped.
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace

std::string HttpRequest::header(const std::string &name) const
{
    const std::string lowHead = lower(head);
    // The key starts with CRLF, so it only matches at the start of a header line, never in the
    // request line or inside a value. The value itself is cut from the original, not lower-cased,
    // head.
    const std::string key = "\r\n" + lower(name) + ":";
    const size_t at = lowHead.find(key);
    if (at == std::string::npos)
        return {};
    size_t start = at + key.size();
    // For head "GET / HTTP/1.1\r\nHost:  a\r\n" and name "host" this gives "a". Leading spaces are
    // skipped, and the CRLF that head always ends with bounds the last header.
    const size_t end = head.find("\r\n", start);
    while (start < end && head[start] == ' ')
        ++start;
    return head.substr(start, end - start);
}

TestHttpServer::TestHttpServer(Handler handler)
    : m_handler(std::move(handler))
{
    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listenFd < 0)
        throw std::runtime_error("socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // Binding to port 0 lets the kernel choose a free port, which getsockname reads back.
    if (::bind(m_listenFd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0
        || ::listen(m_listenFd, 64) != 0
        || ::getsockname(m_listenFd, reinterpret_cast<sockaddr *>(&addr), &len) != 0) {
        ::close(m_listenFd);
        throw std::runtime_error("bind/listen on 127.0.0.1");
    }
    m_port = ntohs(addr.sin_port);
    m_acceptThread = std::thread([this] { acceptLoop(); });
}

TestHttpServer::~TestHttpServer()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_stopped.notify_all();
    // The accept thread is joined first, so m_workers no longer grows while the workers are
    // joined.
    m_acceptThread.join();
    for (std::thread &t : m_workers)
        t.join();
    ::close(m_listenFd);
}

std::string TestHttpServer::url(const std::string &path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

std::vector<HttpRequest> TestHttpServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<std::string> TestHttpServer::rawConnections() const
{
    std::lock_guard lock(m_mutex);
    return m_raw;
}

bool TestHttpServer::stopping() const
{
    std::lock_guard lock(m_mutex);
    return m_stop;
}

void TestHttpServer::acceptLoop()
{
    while (!stopping()) {
        pollfd p{m_listenFd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        std::lock_guard lock(m_mutex);
        m_workers.emplace_back([this, fd] { serve(fd); });
    }
}

void TestHttpServer::serve(int fd)
{
    std::string in;
    char buf[4096];
    // Read the request head; give up after 2 s of silence (e.g. a TLS hello
    // waiting for an answer that never comes).
    while (in.find("\r\n\r\n") == std::string::npos && in.size() < 65536) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0 || stopping())
            break;
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0)
            break;
        in.append(buf, static_cast<size_t>(n));
    }
    const size_t headEnd = in.find("\r\n\r\n");
    const size_t sp1 = in.find(' ');
    const size_t sp2 = sp1 == std::string::npos ? sp1 : in.find(' ', sp1 + 1);
    // A request needs a head end with a second space before it: "GET /x HTTP/1.1" gives method GET
    // and target /x. Anything else is kept whole in m_raw.
    if (headEnd == std::string::npos || sp2 == std::string::npos || sp2 > headEnd) {
        std::lock_guard lock(m_mutex);
        m_raw.push_back(in);
        ::close(fd);
        return;
    }
    HttpRequest req;
    req.method = in.substr(0, sp1);
    req.target = in.substr(sp1 + 1, sp2 - sp1 - 1);
    // head keeps the request line and headers together with the final CRLF, which header() relies
    // on to find where the last line ends.
    req.head = in.substr(0, headEnd + 2);
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back(req);
    }
    const HttpReply reply = m_handler(req);
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason + "\r\n";
    bool hasType = false;
    for (const auto &[name, value] : reply.headers) {
        out += name + ": " + value + "\r\n";
        hasType = hasType || lower(name) == "content-type";
    }
    if (!hasType)
        out += "Content-Type: text/html\r\n";
    // Content-Length may differ from the bytes actually sent. With stallAfter 10 and a 100-byte
    // body, the header says 100 but only 10 bytes go out.
    const long length = reply.contentLength >= 0 ? reply.contentLength : static_cast<long>(reply.body.size());
    out += "Content-Length: " + std::to_string(length) + "\r\nConnection: close\r\n\r\n";
    const size_t bodyBytes = reply.stallAfter >= 0
        ? std::min(reply.body.size(), static_cast<size_t>(reply.stallAfter))
        : reply.body.size();
    if (req.method != "HEAD")
        out.append(reply.body, 0, bodyBytes);
    sendAll(fd, out.data(), out.size());
    if (reply.stallAfter >= 0) {
        std::unique_lock lock(m_mutex);
        // A stalled connection has no timeout; it waits for the destructor's notification and ends
        // only when the server stops.
        m_stopped.wait(lock, [this] { return m_stop; });
    }
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}

} // namespace umb::test
