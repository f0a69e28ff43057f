#pragma once

#include <string>

namespace umb::test {

// A network namespace made for one test: unique name (tag, process id and a
// counter), loopback up, ICMP error rate limit off, and its own
// /etc/netns/NAME/hosts and resolv.conf (nameserver on its own loopback, so
// names that are not in hosts fail at once and no query leaves the test).
// Destruction kills what still runs inside and removes it all.
class NetNamespace {
public:
    explicit NetNamespace(const std::string &tag);
    ~NetNamespace();
    NetNamespace(const NetNamespace &) = delete;
    NetNamespace &operator=(const NetNamespace &) = delete;

    // Why namespace tests cannot run here (not root, no `ip netns`); empty
    // when they can.
    static std::string unavailableReason();

    bool ok() const { return m_ok; }
    const std::string &error() const { return m_error; }
    const std::string &name() const { return m_name; }

    // Runs a shell command line inside; returns its exit status. Failures
    // are appended to error().
    bool run(const std::string &command);
    // Sets a net.* sysctl of this namespace: key like "net/ipv4/icmp_ratelimit".
    // (Written to /proc/sys directly: sysctl is not on every machine.)
    bool setSysctl(const std::string &key, const std::string &value);
    // Lines added to this namespace's hosts file, e.g. "10.1.2.3 gw.example".
    void addHosts(const std::string &lines);
    // Moves the calling thread into the namespace (sockets it opens later
    // live there).
    bool enter() const;
    // Prefix that runs a program inside: {"ip", "netns", "exec", name}.
    std::string execPrefix() const { return "ip netns exec " + m_name + " "; }

private:
    std::string etcFolder() const { return "/etc/netns/" + m_name; }

    std::string m_name;
    std::string m_error;
    bool m_ok = false;
};

} // namespace umb::test
