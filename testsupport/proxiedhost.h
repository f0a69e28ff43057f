#pragma once

#include <string>

namespace umb::test {

// The host of pages a test fetches through its own proxy: an address in
// 0.0.0.0/8, for which no packet leaves this computer and no name is looked
// up, so a request that missed the proxy would go nowhere; the web engine
// sends only loopback addresses past a proxy.
inline const std::string kProxiedHost = "0.0.0.1";

} // namespace umb::test
