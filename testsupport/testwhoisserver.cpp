/*
 * Runs a whois server for a single connection on a loopback ephemeral port. One thread waits for a
 * client, reads until CRLF or shutdown, and then answers, stays silent or lingers according to the
 * mode. The destructor sets the atomic m_stop to end every wait, while received() reads the query
 * under m_mutex.
 */
#include "testwhoisserver.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace umb::test {

TestWhoisServer::TestWhoisServer(Mode mode, std::string reply)
    : m_mode(mode)
    , m_reply(std::move(reply))
{
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(m_listen, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 || ::listen(m_listen, 4) != 0)
        return;
    socklen_t len = sizeof addr;
    ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&addr), &len);
    // The thread starts only after a successful bind. Otherwise port() stays 0 and m_thread is not
    // joinable, which the destructor checks.
    m_port = ntohs(addr.sin_port);
    m_thread = std::thread([this] { serve(); });
}

TestWhoisServer::~TestWhoisServer()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listen >= 0)
        ::close(m_listen);
}

std::string TestWhoisServer::received() const
{
    std::lock_guard lock(m_mutex);
    return m_received;
}

bool TestWhoisServer::waitReadable(int fd)
{
    while (!m_stop) {
        pollfd p{fd, POLLIN, 0};
        // Polling in 20 ms slices lets a set m_stop be noticed within one slice.
        if (::poll(&p, 1, 20) > 0)
            return true;
    }
    return false;
}

void TestWhoisServer::serve()
{
    if (!waitReadable(m_listen))
        return;
    const int fd = ::accept(m_listen, nullptr, nullptr);
    if (fd < 0)
        return;
    std::string got;
    char buf[512];
    while (got.find("\r\n") == std::string::npos && waitReadable(fd)) {
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0)
            break;
        got.append(buf, static_cast<size_t>(n));
        std::lock_guard lock(m_mutex);
        // The copy is updated after every chunk, so a test sees a partial query even when the line
        // never ends.
        m_received = got;
    }
    if (m_mode != Mode::Silent)
        ::send(fd, m_reply.data(), m_reply.size(), MSG_NOSIGNAL);
    if (m_mode != Mode::Answer) {
        while (!m_stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::close(fd);
}

} // namespace umb::test
