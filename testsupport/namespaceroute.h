#pragma once

#include "netnamespace.h"

#include <memory>
#include <string>
#include <vector>

namespace umb::test {

// A real routed path: a source namespace, `routers` forwarding namespaces
// and a destination, chained by veth pairs. Link i joins node i (10.200.i.1)
// and node i+1 (10.200.i.2), so hop h answers from 10.200.(h-1).2 and the
// destination is the last hop.
class NamespaceRoute {
public:
    NamespaceRoute(const std::string &tag, int routers);

    bool ok() const { return m_ok; }
    const std::string &error() const { return m_error; }

    NetNamespace &source() { return *m_nodes.front(); }
    NetNamespace &router(int n) { return *m_nodes.at(static_cast<size_t>(n)); } // 1-based
    NetNamespace &destinationHost() { return *m_nodes.back(); }

    static std::string hopAddress(int hop) { return "10.200." + std::to_string(hop - 1) + ".2"; }
    std::string destination() const { return hopAddress(static_cast<int>(m_nodes.size()) - 1); }

private:
    std::vector<std::unique_ptr<NetNamespace>> m_nodes;
    std::string m_error;
    bool m_ok = false;
};

} // namespace umb::test
