/*
 * Wraps a netlink socket for request and answer exchanges and walks the attributes inside the
 * answers. The constructor opens and binds the socket and keeps its errno on failure. request
 * stamps a new sequence number, sends the message to the kernel, then reads datagrams. It hands
 * each message carrying that number to the callback until NLMSG_DONE or NLMSG_ERROR, or until the
 * first one when the request is not a dump. The forEachAttribute overloads and attributeString
 * then decode the payload of each delivered message.
 */
#include "netlink.h"

#include <linux/netlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace umb {

namespace {
// Rounds up to the next multiple of 4, the alignment of netlink messages and attributes: 13 gives
// 16, 16 stays 16.
constexpr std::size_t align4(std::size_t n) { return (n + 3) & ~std::size_t(3); }
}

NetlinkSocket::NetlinkSocket(int protocol)
{
    m_fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, protocol);
    // The errno is kept so that every later request returns it instead of using a dead descriptor.
    if (m_fd < 0) {
        m_error = errno;
        return;
    }
    // Large dumps (10,000 sockets) arrive faster with a bigger receive buffer.
    int size = 1 << 20;
    ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    // A zero nl_pid lets the kernel choose the port id for this socket.
    sockaddr_nl local{};
    local.nl_family = AF_NETLINK;
    if (::bind(m_fd, reinterpret_cast<sockaddr *>(&local), sizeof local) < 0) {
        m_error = errno;
        ::close(m_fd);
        m_fd = -1;
    }
}

NetlinkSocket::~NetlinkSocket()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int NetlinkSocket::request(void *message, std::size_t length,
                           const std::function<void(const nlmsghdr &)> &onMessage)
{
    if (m_fd < 0)
        return m_error ? m_error : EBADF;
    auto *header = static_cast<nlmsghdr *>(message);
    // A fresh number per request lets the loop below skip answers still queued from an earlier
    // exchange on the same socket.
    header->nlmsg_seq = ++m_sequence;
    header->nlmsg_pid = 0;
    // NLM_F_DUMP is two flag bits, and both must be set for the request to count as a dump.
    const bool dump = (header->nlmsg_flags & NLM_F_DUMP) == NLM_F_DUMP;

    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    if (::sendto(m_fd, message, length, 0, reinterpret_cast<sockaddr *>(&kernel), sizeof kernel) < 0)
        return errno;

    // Aligned for nlmsghdr; 64 KiB holds the largest datagram the kernel
    // sends for a dump (it sizes them to the page size or 32 KiB).
    std::vector<std::uint64_t> buffer(65536 / sizeof(std::uint64_t));
    for (;;) {
        const ssize_t got = ::recv(m_fd, buffer.data(), buffer.size() * sizeof(std::uint64_t), 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        const char *p = reinterpret_cast<const char *>(buffer.data());
        std::size_t left = static_cast<std::size_t>(got);
        while (left >= sizeof(nlmsghdr)) {
            const auto *msg = reinterpret_cast<const nlmsghdr *>(p);
            // A length shorter than a header or running past the received bytes means the datagram
            // cannot be walked, so the whole request fails.
            if (msg->nlmsg_len < sizeof(nlmsghdr) || msg->nlmsg_len > left)
                return EPROTO;
            if (msg->nlmsg_seq == m_sequence) {
                if (msg->nlmsg_type == NLMSG_DONE)
                    return 0;
                if (msg->nlmsg_type == NLMSG_ERROR) {
                    const auto *err = reinterpret_cast<const nlmsgerr *>(NLMSG_DATA(msg));
                    // The kernel puts a negative errno here, and 0 for a plain acknowledgement. It
                    // is returned as a positive errno.
                    return err->error < 0 ? -err->error : 0;
                }
                onMessage(*msg);
                // A non-dump request has a single answer, so the first matching message ends the
                // exchange.
                if (!dump)
                    return 0;
            }
            const std::size_t step = align4(msg->nlmsg_len);
            // The last message in this datagram has been read, so the outer loop receives the next
            // datagram.
            if (step >= left)
                break;
            p += step;
            left -= step;
        }
    }
}

void forEachAttribute(const void *first, std::size_t length,
                      const std::function<void(unsigned short, std::string_view)> &f)
{
    // rtattr and nlattr share this layout: 16-bit length, 16-bit type.
    struct Attr {
        unsigned short len;
        unsigned short type;
    };
    const char *p = static_cast<const char *>(first);
    while (length >= sizeof(Attr)) {
        Attr a;
        std::memcpy(&a, p, sizeof a);
        if (a.len < sizeof(Attr) || a.len > length)
            return;
        // The mask clears the two top flag bits (nested and byte order) so callers compare plain
        // attribute types.
        f(static_cast<unsigned short>(a.type & 0x3fff), std::string_view(p + sizeof(Attr), a.len - sizeof(Attr)));
        const std::size_t step = align4(a.len);
        if (step >= length)
            return;
        p += step;
        length -= step;
    }
}

void forEachAttribute(const nlmsghdr &message, std::size_t headerSize,
                      const std::function<void(unsigned short, std::string_view)> &f)
{
    // The fixed header is padded to 4 bytes, so a headerSize of 17 puts the attributes at 16 + 20
    // = 36 bytes.
    const std::size_t offset = NLMSG_HDRLEN + align4(headerSize);
    if (message.nlmsg_len <= offset)
        return;
    forEachAttribute(reinterpret_cast<const char *>(&message) + offset, message.nlmsg_len - offset, f);
}

std::string_view attributeString(std::string_view payload)
{
    const std::size_t nul = payload.find('\0');
    // Without a NUL, the whole payload counts as the string.
    return nul == std::string_view::npos ? payload : payload.substr(0, nul);
}

} // namespace umb
