/*
 * Starts tunresponder inside the namespace to play the hop script on a TUN device. It waits for
 * the responder's "ready" line, then gives the device its address and routes the subnet through
 * it. ok() turns true only after both steps succeed; otherwise error() holds the reason.
 */
#include "tunroute.h"

namespace umb::test {

TunRoute::TunRoute(NetNamespace &ns, const std::string &responder, const std::vector<std::string> &hops,
                   const std::string &destination)
    : m_destination(destination)
{
    std::vector<std::string> argv = {"ip", "netns", "exec", ns.name(), responder, "route0", destination};
    argv.insert(argv.end(), hops.begin(), hops.end());
    m_responder = std::make_unique<BackgroundProcess>(argv);
    const std::string line = m_responder->readLine(5000);
    if (line != "ready") {
        m_error = "tunresponder did not start: '" + line + "'";
        return;
    }
    if (!ns.run("ip addr add 10.99.255.254/32 dev route0 && ip link set route0 up"
                " && ip route add 10.99.0.0/16 dev route0")) {
        m_error = ns.error();
        return;
    }
    m_ok = true;
}

} // namespace umb::test
