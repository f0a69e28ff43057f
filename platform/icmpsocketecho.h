#pragma once

#include "icmpecho.h"

#include <memory>

namespace umb {

// ICMP echo over a socket. Prefers an ICMP datagram ("ping") socket, which
// needs no privilege when net.ipv4.ping_group_range admits the user; time
// exceeded and unreachable answers reach it through IP_RECVERR. Falls back to
// a raw socket, which needs CAP_NET_RAW (raised only while it is opened).
class IcmpSocketEcho : public IcmpEcho {
public:
    enum class Kind { Datagram, Raw };
    enum class Choice { Any, DatagramOnly, RawOnly };

    // Opens a handle. wakeFd (or -1) is polled beside the socket: once it is
    // readable every wait ends with Status::Stopped. On failure returns null
    // and sets error to the errno of the last attempt.
    static std::unique_ptr<IcmpSocketEcho> open(int wakeFd, int &error, Choice choice);
    // The same, with the choice taken from UMB_ICMP_SOCKET ("datagram" or
    // "raw"; anything else means Any). Tests use it to pin one path.
    static std::unique_ptr<IcmpSocketEcho> open(int wakeFd, int &error);

    ~IcmpSocketEcho() override;
    IcmpSocketEcho(const IcmpSocketEcho &) = delete;
    IcmpSocketEcho &operator=(const IcmpSocketEcho &) = delete;

    Kind kind() const { return m_kind; }

    EchoReply sendEcho(std::uint32_t destination, std::uint8_t ttl, int timeoutMs) override;

    // One packet as a raw ICMP socket receives it (IP header first): true
    // with reply filled when it answers our echo request (identifier,
    // sequence) to destination, directly or by quoting it in an error.
    static bool matchRawPacket(const unsigned char *packet, size_t size, std::uint32_t destination,
                               std::uint16_t identifier, std::uint16_t sequence, EchoReply &reply);

private:
    IcmpSocketEcho(int fd, Kind kind, int wakeFd);

    void discardPending();
    // Reads what is queued; true with reply filled when the answer to the
    // current request is among it.
    bool readAnswer(std::uint32_t destination, EchoReply &reply);
    bool readErrorQueue(EchoReply &reply);
    bool readDatagram(EchoReply &reply);
    bool readRaw(std::uint32_t destination, EchoReply &reply);

    int m_fd;
    Kind m_kind;
    int m_wakeFd;
    std::uint16_t m_identifier; // raw only: the kernel picks it for datagram sockets
    std::uint16_t m_sequence;
};

} // namespace umb
