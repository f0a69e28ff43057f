/*
 * Runs child processes for tests. runProcess waits for a program up to a deadline and captures
 * both output streams; shell runs a command line through popen with stderr folded into stdout;
 * BackgroundProcess keeps a program running and reads its stdout line by line. runProcess and
 * BackgroundProcess both start children through spawn, which gives each child its own process
 * group so a kill also reaches its descendants.
 */
#include "process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>

extern char **environ;

namespace umb::test {
namespace {

using Clock = std::chrono::steady_clock;

int remainingMs(Clock::time_point deadline)
{
    // Clamps to zero once the deadline has passed; callers treat 0 as timed out rather than
    // passing it to poll.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

pid_t spawn(const std::vector<std::string> &argv, const std::vector<std::string> &extraEnv, int outFd, int errFd)
{
    std::vector<char *> args;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    // Built before fork: the child of a threaded process may not allocate.
    // Extra entries first: getenv takes the first of duplicates.
    std::vector<char *> env;
    for (const std::string &e : extraEnv)
        env.push_back(const_cast<char *>(e.c_str()));
    for (char **e = environ; *e; ++e)
        env.push_back(*e);
    env.push_back(nullptr);
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    // Own process group, so a kill reaches helpers the child started too.
    setpgid(0, 0);
    // The pipes are close-on-exec but dup2 copies are not, so only the standard descriptors stay
    // open across exec. An errFd of -1 leaves stderr shared with the parent.
    dup2(outFd, STDOUT_FILENO);
    if (errFd >= 0)
        dup2(errFd, STDERR_FILENO);
    const int devNull = open("/dev/null", O_RDONLY);
    dup2(devNull, STDIN_FILENO);
    execvpe(args[0], args.data(), env.data());
    // 127 is the exit status when exec fails, for example when the program is not found in PATH.
    _exit(127);
}

int exitCodeOf(int status)
{
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

ProcessResult runProcess(const std::vector<std::string> &argv, int timeoutMs,
                         const std::vector<std::string> &extraEnv)
{
    ProcessResult result;
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return result;
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return result;
    }
    const pid_t pid = spawn(argv, extraEnv, out[1], err[1]);
    // The parent closes its write ends so that each read end reports end of file once the child
    // and its descendants close theirs.
    close(out[1]);
    close(err[1]);
    if (pid < 0) {
        close(out[0]);
        close(err[0]);
        return result;
    }

    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string *sinks[2] = {&result.out, &result.err};
    int open = 2;
    // Loops until both pipes end. A read of 0 or an error closes that pipe, and fd -1 makes poll
    // skip it from then on.
    while (open > 0) {
        const int left = remainingMs(deadline);
        if (left == 0) {
            result.timedOut = true;
            // A negative pid sends the kill to the child's whole process group.
            kill(-pid, SIGKILL);
            break;
        }
        if (poll(fds, 2, left) < 0 && errno != EINTR)
            break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !fds[i].revents)
                continue;
            char buf[4096];
            const ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                sinks[i]->append(buf, static_cast<size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd &p : fds)
        if (p.fd >= 0)
            close(p.fd);
    int status = 0;
    waitpid(pid, &status, 0);
    // waitpid still runs after a timeout, to reap the killed child. Both a timeout and a child
    // ended by a signal give -1.
    result.exitCode = result.timedOut ? -1 : exitCodeOf(status);
    return result;
}

int shell(const std::string &command, std::string *output)
{
    FILE *p = popen((command + " 2>&1").c_str(), "r");
    if (!p)
        return -1;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        if (output)
            output->append(buf, n);
    const int status = pclose(p);
    return exitCodeOf(status);
}

BackgroundProcess::BackgroundProcess(const std::vector<std::string> &argv)
{
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return;
    m_pid = spawn(argv, {}, out[1], -1);
    close(out[1]);
    m_out = out[0];
    if (m_pid < 0) {
        close(m_out);
        m_out = -1;
    }
}

BackgroundProcess::~BackgroundProcess()
{
    if (m_pid > 0) {
        // Both the group and the child itself are signalled, then the child is reaped.
        kill(-m_pid, SIGTERM);
        kill(m_pid, SIGTERM);
        int status;
        waitpid(m_pid, &status, 0);
    }
    if (m_out >= 0)
        close(m_out);
}

std::string BackgroundProcess::readLine(int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Lines already buffered are returned first. Bytes read past a newline wait in m_buffer
        // for the next call.
        const size_t nl = m_buffer.find('\n');
        if (nl != std::string::npos) {
            std::string line = m_buffer.substr(0, nl);
            m_buffer.erase(0, nl + 1);
            return line;
        }
        const int left = remainingMs(deadline);
        if (m_out < 0 || left == 0)
            return {};
        pollfd p{m_out, POLLIN, 0};
        // A poll timeout or interruption loops back, where the deadline check ends the wait.
        if (poll(&p, 1, left) <= 0)
            continue;
        char buf[512];
        const ssize_t n = read(m_out, buf, sizeof buf);
        if (n <= 0)
            return {};
        m_buffer.append(buf, static_cast<size_t>(n));
    }
}

} // namespace umb::test
