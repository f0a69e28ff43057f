#pragma once

namespace umb {

// pagewarden --history [--today]: the history time grid as tab-separated
// lines, header first, from the store the window keeps. argv[0] is the
// option itself.
int runHistoryCommand(int argc, char **argv);

} // namespace umb
