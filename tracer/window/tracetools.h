#pragma once

namespace umb {

class LogEditorPanel;
class TTraceForm;
class TraceLookups;

struct TraceTools {
    LogEditorPanel *editor = nullptr;
    TraceLookups *lookups = nullptr;
};

// Puts the log editor panel (button row, status strip, Edit switch, popup
// menu) on the trace window and wires IP Information and Who Is Info to
// SB002 and SB003. Both belong to the window.
TraceTools attachTraceTools(TTraceForm *form);

} // namespace umb
