#pragma once

#include "testhttpserver.h"

namespace umb::test {

// The RIPE search service's answer for 127.0.0.1 as the tests serve it:
// an inetnum object (127.0.0.0 - 127.255.255.255, netname LOOPBACK) and a
// route object (127.0.0.0/8, origin AS0), both from source RIPE.
HttpReply loopbackRipeReply();

} // namespace umb::test
