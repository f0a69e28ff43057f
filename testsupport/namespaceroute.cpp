/*
 * Builds a chain of network namespaces joined by veth pairs, addresses each link, and installs
 * routes so the source reaches the destination through forwarding routers. Construction stops at
 * the first failing step with the message in m_error and ok() false; namespaces already made stay
 * in m_nodes and are removed when the route is destroyed.
 */
#include "namespaceroute.h"

#include "process.h"

namespace umb::test {

NamespaceRoute::NamespaceRoute(const std::string &tag, int routers)
{
    // The nodes are 0 to last: the source, `routers` routers, then the destination. With 2
    // routers, last is 3, giving 4 nodes and 3 links.
    const int last = routers + 1;
    for (int i = 0; i <= last; ++i) {
        m_nodes.push_back(std::make_unique<NetNamespace>(tag + std::to_string(i)));
        if (!m_nodes.back()->ok()) {
            m_error = m_nodes.back()->error();
            return;
        }
    }
    auto link = [](int i) { return "10.200." + std::to_string(i) + "."; };
    // The pair is made straight inside the two namespaces, so its names
    // never meet another test's in the root namespace.
    for (int i = 0; i < last; ++i) {
        std::string out;
        if (shell("ip link add right netns " + m_nodes[i]->name() + " type veth peer name left netns "
                      + m_nodes[i + 1]->name(),
                  &out)
            != 0) {
            m_error = "veth " + std::to_string(i) + ": " + out;
            return;
        }
    }
    for (int i = 0; i <= last; ++i) {
        NetNamespace &ns = *m_nodes[i];
        bool ok = true;
        if (i > 0)
            ok = ok && ns.run("ip addr add " + link(i - 1) + "2/24 dev left && ip link set left up");
        if (i < last)
            ok = ok && ns.run("ip addr add " + link(i) + "1/24 dev right && ip link set right up");
        if (i == 0) {
            ok = ok && ns.run("ip route add default via " + link(0) + "2");
        } else if (i == last) {
            ok = ok && ns.run("ip route add default via " + link(i - 1) + "1");
        } else {
            ok = ok && ns.setSysctl("net/ipv4/ip_forward", "1");
            ok = ok && ns.run("ip route add 10.200.0.0/16 via " + link(i - 1) + "1");
            for (int l = i + 1; l < last; ++l)
                ok = ok && ns.run("ip route add " + link(l) + "0/24 via " + link(i) + "2");
        }
        if (!ok) {
            m_error = ns.error();
            return;
        }
    }
    m_ok = true;
}

} // namespace umb::test
