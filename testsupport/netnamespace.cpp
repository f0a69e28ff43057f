/*
 * Creates and tears down named network namespaces through the ip command, each with its own hosts
 * and resolv.conf under /etc/netns, and runs commands in them or moves threads into them. run and
 * setSysctl both append failures to the error and clear ok(), so a single failed set-up step marks
 * the whole namespace as not ready.
 */
#include "netnamespace.h"

#include "process.h"

#include <fcntl.h>
#include <signal.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace umb::test {

std::string NetNamespace::unavailableReason()
{
    if (geteuid() != 0)
        return "needs root to make network namespaces";
    if (shell("ip netns list") != 0)
        return "`ip netns` is not available";
    return {};
}

NetNamespace::NetNamespace(const std::string &tag)
{
    static std::atomic<int> counter{0};
    // The process id and a process-wide atomic counter keep names distinct across parallel test
    // processes and across namespaces made from several threads.
    m_name = "umb-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(counter.fetch_add(1));
    std::string out;
    if (shell("ip netns add " + m_name, &out) != 0) {
        m_error = "ip netns add " + m_name + ": " + out;
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(etcFolder(), ec);
    std::ofstream(etcFolder() + "/resolv.conf") << "nameserver 127.0.0.1\noptions timeout:1 attempts:1\n";
    std::ofstream(etcFolder() + "/hosts") << "127.0.0.1\tlocalhost\n";
    m_ok = run("ip link set lo up") && setSysctl("net/ipv4/icmp_ratelimit", "0");
}

NetNamespace::~NetNamespace()
{
    std::string pids;
    shell("ip netns pids " + m_name, &pids);
    std::istringstream in(pids);
    // Every pid the listing gives is killed before the namespace is deleted.
    for (pid_t pid; in >> pid;)
        kill(pid, SIGKILL);
    shell("ip netns del " + m_name);
    std::error_code ec;
    std::filesystem::remove_all(etcFolder(), ec);
}

bool NetNamespace::run(const std::string &command)
{
    std::string out;
    // The command is wrapped in single quotes for sh -c, so it must not contain a single quote
    // itself.
    if (shell(execPrefix() + "sh -c '" + command + "'", &out) == 0)
        return true;
    m_error += command + ": " + out;
    m_ok = false;
    return false;
}

bool NetNamespace::setSysctl(const std::string &key, const std::string &value)
{
    return run("echo \"" + value + "\" > /proc/sys/" + key);
}

void NetNamespace::addHosts(const std::string &lines)
{
    std::ofstream(etcFolder() + "/hosts", std::ios::app) << lines << "\n";
}

bool NetNamespace::enter() const
{
    const int fd = open(("/var/run/netns/" + m_name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = setns(fd, CLONE_NEWNET) == 0;
    close(fd);
    return ok;
}

} // namespace umb::test
