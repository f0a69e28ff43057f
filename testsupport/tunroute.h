#pragma once

#include "netnamespace.h"
#include "process.h"

#include <memory>
#include <string>
#include <vector>

namespace umb::test {

// A scripted route on a TUN device inside a test's namespace, answered by
// the tunresponder program. hops[t-1] says who answers a probe with TTL t:
// "ADDR" or "ADDR+MS" (time exceeded from ADDR, after MS milliseconds),
// "*" (nobody), "=" or "=+MS" (the destination's echo reply). Probes with a
// TTL past the script reach the destination at once. The TUN device holds
// 10.99.255.254 and routes 10.99.0.0/16.
class TunRoute {
public:
    TunRoute(NetNamespace &ns, const std::string &responder, const std::vector<std::string> &hops,
             const std::string &destination = "10.99.0.100");

    bool ok() const { return m_ok; }
    const std::string &error() const { return m_error; }
    const std::string &destination() const { return m_destination; }

private:
    std::unique_ptr<BackgroundProcess> m_responder;
    std::string m_destination;
    std::string m_error;
    bool m_ok = false;
};

} // namespace umb::test
