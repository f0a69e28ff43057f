#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace umb::test {

struct ProcessResult {
    int exitCode = -1; // -1 when killed or not started
    bool timedOut = false;
    std::string out;
    std::string err;
};

// Runs argv[0] (searched in PATH) with extra "NAME=value" environment
// entries, collects stdout and stderr, and kills it after timeoutMs so a
// hanging program fails its test instead of blocking the run.
ProcessResult runProcess(const std::vector<std::string> &argv, int timeoutMs,
                         const std::vector<std::string> &extraEnv = {});

// Runs a shell command line; returns its exit status (-1 when it could not run).
int shell(const std::string &command, std::string *output = nullptr);

// A helper program kept running while a test needs it; killed and reaped on
// destruction.
class BackgroundProcess {
public:
    explicit BackgroundProcess(const std::vector<std::string> &argv);
    ~BackgroundProcess();
    BackgroundProcess(const BackgroundProcess &) = delete;
    BackgroundProcess &operator=(const BackgroundProcess &) = delete;

    bool running() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }
    // Next line of its stdout without the newline; empty on timeout or end.
    std::string readLine(int timeoutMs);

private:
    pid_t m_pid = -1;
    int m_out = -1;
    std::string m_buffer;
};

} // namespace umb::test
