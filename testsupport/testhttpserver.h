#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace umb::test {

struct HttpRequest {
    std::string method;
    std::string target;
    std::string head; // request line and headers as received
    std::string header(const std::string &name) const; // case-insensitive, "" when absent
};

struct HttpReply {
    int status = 200;
    std::string reason = "OK";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // Sends only this many bytes of the body, then holds the connection open
    // until the server stops (a server that stalls mid-body). -1: all of it.
    long stallAfter = -1;
    // Declared Content-Length; -1 means the size of body.
    long contentLength = -1;
};

// A small HTTP/1.1 server of the tests on 127.0.0.1 and an ephemeral port,
// one thread per connection; every connection gets one reply and is closed.
class TestHttpServer {
public:
    using Handler = std::function<HttpReply(const HttpRequest &)>;

    explicit TestHttpServer(Handler handler);
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer &) = delete;
    TestHttpServer &operator=(const TestHttpServer &) = delete;

    int port() const { return m_port; }
    std::string url(const std::string &path) const; // "http://127.0.0.1:PORT" + path
    std::vector<HttpRequest> requests() const;
    // Bytes received on connections that did not carry a readable request.
    std::vector<std::string> rawConnections() const;

private:
    void acceptLoop();
    void serve(int fd);
    bool stopping() const;

    Handler m_handler;
    int m_listenFd = -1;
    int m_port = 0;
    std::thread m_acceptThread;
    std::vector<std::thread> m_workers;
    mutable std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_stop = false;
    std::vector<HttpRequest> m_requests;
    std::vector<std::string> m_raw;
};

} // namespace umb::test
