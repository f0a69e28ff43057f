#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace umb::test {

// A whois server of the tests on 127.0.0.1 and an ephemeral port: serves
// one connection with a scripted behaviour.
class TestWhoisServer {
public:
    enum class Mode {
        Answer,          // reads the query line, sends the reply, closes
        Silent,          // accepts, reads, never answers, never closes
        StallAfterReply  // sends the reply and keeps the connection open
    };

    TestWhoisServer(Mode mode, std::string reply);
    ~TestWhoisServer();
    TestWhoisServer(const TestWhoisServer &) = delete;
    TestWhoisServer &operator=(const TestWhoisServer &) = delete;

    int port() const { return m_port; }
    // What the client sent.
    std::string received() const;

private:
    bool waitReadable(int fd);
    void serve();

    Mode m_mode;
    std::string m_reply;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::string m_received;
    std::thread m_thread;
};

} // namespace umb::test
