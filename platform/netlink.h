#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

struct nlmsghdr;

namespace umb {

// One netlink socket (rtnetlink or sock_diag) for request/answer exchanges.
// The kernel answers dumps in several datagrams; dump() collects them all.
class NetlinkSocket {
public:
    explicit NetlinkSocket(int protocol);
    ~NetlinkSocket();
    NetlinkSocket(const NetlinkSocket &) = delete;
    NetlinkSocket &operator=(const NetlinkSocket &) = delete;

    // errno of the socket creation, 0 when it is usable.
    int error() const { return m_error; }

    // Sends the request (a complete netlink message; its sequence number is
    // set here) and calls onMessage for every answer until the end of the
    // dump, or for the single answer of a non-dump request. Returns 0, or
    // the errno the kernel or the socket reported.
    int request(void *message, std::size_t length,
                const std::function<void(const nlmsghdr &)> &onMessage);

private:
    int m_fd = -1;
    int m_error = 0;
    std::uint32_t m_sequence = 0;
};

// Walks the attributes that follow a fixed header inside a netlink message.
// Calls f(type, payload) for each attribute (type with flag bits removed).
void forEachAttribute(const void *first, std::size_t length,
                      const std::function<void(unsigned short, std::string_view)> &f);

// Attributes of a message whose fixed part has headerSize bytes.
void forEachAttribute(const nlmsghdr &message, std::size_t headerSize,
                      const std::function<void(unsigned short, std::string_view)> &f);

template<typename T>
T attributeValue(std::string_view payload)
{
    T value{};
    if (payload.size() >= sizeof(T))
        __builtin_memcpy(&value, payload.data(), sizeof(T));
    return value;
}

// A NUL-terminated string attribute without its terminator.
std::string_view attributeString(std::string_view payload);

} // namespace umb
