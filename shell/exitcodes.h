#pragma once

namespace umb {

// The exit status of every program of the suite, headless or not. The
// README lists the same table for users and scripts.
enum ExitCode : int {
    ExitOk = 0,        // the job ran (or --help was shown)
    ExitFailed = 1,    // the job could not be done (not resolved, no socket, file not written)
    ExitUsage = 2,     // bad options: nothing was done
    ExitNotFound = 3,  // the thing to work on is not there (a page that answers "not found")
    ExitNoModule = 127 // the window module could not be loaded
};

} // namespace umb
