// Answers ICMP echo requests arriving on a TUN device by a script, so tests
// get a route with exact delays, silent hops and any length:
//   tunresponder DEVICE DESTINATION HOP...
// HOP t (1-based) answers requests with TTL t: "ADDR[+MS]" sends time
// exceeded from ADDR after MS ms, "*" stays silent, "=[+MS]" is the
// destination's echo reply. Past the script the destination answers at once.
// Prints "ready" once the device exists; runs until killed.

#include "internetchecksum.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/if.h>
#include <linux/if_tun.h>
#include <netinet/ip.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One scripted hop. A default Hop is the destination answering at once, which is what every TTL
// outside the script gets.
struct Hop {
    enum class Kind { Router, Silent, Destination } kind = Kind::Destination;
    in_addr_t address = 0;
    int delayMs = 0;
};

bool parseHop(const std::string &text, Hop &hop)
{
    if (text == "*") {
        hop.kind = Hop::Kind::Silent;
        return true;
    }
    const size_t plus = text.find('+');
    const std::string who = text.substr(0, plus);
    if (plus != std::string::npos)
        hop.delayMs = std::atoi(text.c_str() + plus + 1);
    if (who == "=") {
        hop.kind = Hop::Kind::Destination;
        return true;
    }
    hop.kind = Hop::Kind::Router;
    // Anything other than "*" or "=" must be an IPv4 address, or the whole argument is rejected.
    return inet_pton(AF_INET, who.c_str(), &hop.address) == 1;
}

void setChecksum(unsigned char *p, size_t size, size_t at)
{
    // The checksum field lies inside the summed range, so it is zeroed first.
    p[at] = p[at + 1] = 0;
    const std::uint16_t c = umb::internetChecksum(p, size);
    std::memcpy(p + at, &c, 2);
}

std::vector<unsigned char> ipPacket(in_addr_t from, in_addr_t to, const std::vector<unsigned char> &icmp)
{
    // Builds a 20-byte IPv4 header without options (ihl 5) and TTL 64. The header and the ICMP
    // message are checksummed separately, with the ICMP checksum at byte 2 of the message.
    std::vector<unsigned char> packet(sizeof(iphdr) + icmp.size());
    iphdr ip{};
    ip.version = 4;
    ip.ihl = 5;
    ip.tot_len = htons(static_cast<std::uint16_t>(packet.size()));
    ip.ttl = 64;
    ip.protocol = IPPROTO_ICMP;
    ip.saddr = from;
    ip.daddr = to;
    std::memcpy(packet.data(), &ip, sizeof ip);
    setChecksum(packet.data(), sizeof ip, offsetof(iphdr, check));
    std::memcpy(packet.data() + sizeof ip, icmp.data(), icmp.size());
    setChecksum(packet.data() + sizeof ip, icmp.size(), 2);
    return packet;
}

} // namespace

int main(int argc, char **argv)
{
    // A device and a destination are required. With no hops, every request gets the destination's
    // echo reply at once.
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s DEVICE DESTINATION HOP...\n", argv[0]);
        return 2;
    }
    in_addr_t destination;
    if (inet_pton(AF_INET, argv[2], &destination) != 1) {
        std::fprintf(stderr, "bad destination %s\n", argv[2]);
        return 2;
    }
    std::vector<Hop> hops;
    for (int i = 3; i < argc; ++i) {
        Hop hop;
        if (!parseHop(argv[i], hop)) {
            std::fprintf(stderr, "bad hop %s\n", argv[i]);
            return 2;
        }
        hops.push_back(hop);
    }

    const int fd = open("/dev/net/tun", O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        std::perror("/dev/net/tun");
        return 1;
    }
    ifreq ifr{};
    // IFF_NO_PI makes each read and write a bare IP packet, with no packet-information prefix.
    ifr.ifr_flags = IFF_TUN | IFF_NO_PI;
    std::strncpy(ifr.ifr_name, argv[1], IFNAMSIZ - 1);
    if (ioctl(fd, TUNSETIFF, &ifr) != 0) {
        std::perror("TUNSETIFF");
        return 1;
    }
    // This is printed only after TUNSETIFF, so a reader waiting for the line knows the device
    // exists.
    std::printf("ready\n");
    std::fflush(stdout);

    // Holds pending replies ordered by due time; a multimap keeps several replies that fall due at
    // the same instant.
    std::multimap<Clock::time_point, std::vector<unsigned char>> due;
    for (;;) {
        int timeout = -1;
        if (!due.empty()) {
            // poll sleeps until the earliest reply is due, rounded up so it never wakes early.
            // With nothing pending it waits for input without limit.
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(due.begin()->first - Clock::now());
            timeout = wait.count() > 0 ? static_cast<int>(wait.count()) : 0;
        }
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, timeout);
        const auto now = Clock::now();
        while (!due.empty() && due.begin()->first <= now) {
            const auto &packet = due.begin()->second;
            if (write(fd, packet.data(), packet.size()) < 0)
                std::perror("write");
            due.erase(due.begin());
        }
        if (!(p.revents & POLLIN))
            continue;

        unsigned char buf[2048];
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n < static_cast<ssize_t>(sizeof(iphdr)))
            continue;
        iphdr ip;
        std::memcpy(&ip, buf, sizeof ip);
        const size_t ipLen = ip.ihl * 4u;
        const size_t size = static_cast<size_t>(n);
        // Only IPv4 ICMP echo requests (type 8) for the scripted destination with at least 8 ICMP
        // bytes are answered.
        if (ip.version != 4 || ip.protocol != IPPROTO_ICMP || size < ipLen + 8 || buf[ipLen] != 8
            || ip.daddr != destination)
            continue;

        const size_t ttl = ip.ttl;
        const Hop hop = ttl >= 1 && ttl <= hops.size() ? hops[ttl - 1] : Hop{};
        std::vector<unsigned char> icmp;
        in_addr_t from = destination;
        if (hop.kind == Hop::Kind::Silent)
            continue;
        if (hop.kind == Hop::Kind::Destination) {
            // The echo reply reuses the request's ICMP bytes, keeping identifier, sequence and
            // payload; only the type changes, and ipPacket recomputes the checksum.
            icmp.assign(buf + ipLen, buf + size);
            icmp[0] = 0; // echo reply
        } else {
            from = hop.address;
            icmp.assign(8, 0);
            icmp[0] = 11; // time exceeded in transit
            // Time exceeded carries 8 header bytes of zero except the type, followed by the
            // original IP header and the first 8 bytes of its payload.
            icmp.insert(icmp.end(), buf, buf + ipLen + 8);
        }
        // The reply goes back to the request's source after the hop's delay, counted from when
        // poll returned.
        due.emplace(now + std::chrono::milliseconds(hop.delayMs), ipPacket(from, ip.saddr, icmp));
    }
}
