#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace umb {

// A blocking whois client (RFC 3912): connect, send the query and CR LF,
// read until the server closes. Every wait is bounded, so a server that
// never answers or never closes cannot hang the program.
class WhoisClient {
public:
    // A public whois server for domain registrations (.com, .net, .edu).
    static constexpr const char *DefaultHost = "whois.internic.net";
    static constexpr int DefaultPort = 43;

    struct Result {
        bool ok = false;
        std::string reply; // the bytes received, as received (also after a failure)
        std::string error; // system message text, set when !ok
    };

    WhoisClient(std::string host = DefaultHost, int port = DefaultPort);

    const std::string &host() const { return m_host; }
    int port() const { return m_port; }

    std::chrono::milliseconds connectTimeout{10000};
    std::chrono::milliseconds idleTimeout{30000}; // longest wait for the next data
    std::size_t maxReply = std::size_t(1) << 20;

    // Traffic seen on the connection, as it happens (called on the querying
    // thread): the bytes sent and each piece received.
    std::function<void(std::string_view data)> onSent;
    std::function<void(std::string_view data)> onReceived;

    Result query(std::string_view text) const;

    // "host" or "host:port" (a bare IPv6 address or "[v6]:port"); false
    // when the port is not a number from 1 to 65535.
    static bool parseServer(std::string_view spec, std::string *host, int *port);

private:
    std::string m_host;
    int m_port;
};

// A whois reply as UTF-8 text: as it is when it is valid UTF-8, else read
// as Latin-1 (older registries answer in it).
std::string whoisReplyText(std::string_view bytes);

// Length of bytes without an incomplete UTF-8 sequence at its end, so a
// character cut between two reads can be decoded whole with the next one.
std::size_t completeUtf8Prefix(std::string_view bytes);

} // namespace umb
