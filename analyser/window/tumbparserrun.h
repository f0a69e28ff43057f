#pragma once

#include "analysisrun.h"
#include "tumbparser.h"

#include <memory>

namespace umb {

// One analysis of this window and the receiver its worker thread calls. The
// run goes first on destruction: it cancels and waits for its thread.
struct TUmbParser::Run {
    std::unique_ptr<RunReceiver> receiver;
    std::unique_ptr<AnalysisRun> run;
    ~Run();
};

} // namespace umb
