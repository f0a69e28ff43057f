/*
 * Builds a log editor panel over the form's trace log with the route-tracer options and places its
 * three widgets into the window. It then creates TraceLookups and connects SB002 and SB003 to its
 * two commands. Both objects take the form as owner, so the returned pointers are not needed to
 * keep them alive.
 */
#include "tracetools.h"

#include "lampswitch.h"
#include "logeditorpanel.h"
#include "tracelookups.h"
#include "ttraceform.h"

#include <QAbstractButton>

namespace umb {

TraceTools attachTraceTools(TTraceForm *form)
{
    LogEditorOptions options = LogEditorOptions::routeTracer();
    // DoTrace is read each time busy is asked, so the editor follows traces started later.
    options.busy = [form] { return form->DoTrace; };
    options.programFolder = form->CurrentPath;
    TraceTools tools;
    tools.editor = new LogEditorPanel(form, form->TraceEditInfo, form->TracertLabel, std::move(options));
    form->placeLogEditor(tools.editor->editButtonsPanel(), tools.editor->editorsInfoPanel(),
                         tools.editor->editSwitch());
    tools.lookups = new TraceLookups(form);
    QObject::connect(form->SB002, &QAbstractButton::clicked, tools.lookups, &TraceLookups::IPInfoExecute);
    QObject::connect(form->SB003, &QAbstractButton::clicked, tools.lookups, &TraceLookups::WhoIsInfoExecute);
    return tools;
}

} // namespace umb
