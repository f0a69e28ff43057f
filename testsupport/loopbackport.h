#pragma once

namespace umb::test {

// A loopback port that was just free, so nothing listens there; 0 when
// none could be bound.
int freeLoopbackPort();

} // namespace umb::test
