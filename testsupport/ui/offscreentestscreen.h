#pragma once

#include <QSize>

namespace umb::test {

// Widget tests run on the offscreen platform, whose one screen is 800 x 600:
// too small to move or grow an 800 x 500 window. Call before the application
// object exists to give the offscreen screen a size of its own.
void useOffscreenScreen(QSize size);

} // namespace umb::test
