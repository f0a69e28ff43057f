#include "logeditoroptions.h"

namespace umb {

namespace {

std::array<QString, 7> hints(const QString &save, const QString &report)
{
    return {save,
            report,
            QStringLiteral("Undo ... Ctrl+Z"),
            QStringLiteral("Cut ... Ctrl+X"),
            QStringLiteral("Copy ... Ctrl+C"),
            QStringLiteral("Paste ... Ctrl+V"),
            QStringLiteral("Clear selected ... Del")};
}

} // namespace

LogEditorOptions LogEditorOptions::routeTracer()
{
    LogEditorOptions o;
    o.hintIdleText = QStringLiteral("Tracert log:");
    o.buttonHints = hints(QStringLiteral("Save result as RTF file ..."), QStringLiteral("Create Umb-report ..."));
    return o;
}

LogEditorOptions LogEditorOptions::networkMonitor()
{
    LogEditorOptions o;
    o.hintIdleText = QStringLiteral("TCP/IP statistic OFF ...");
    o.hintLeave = HintLeave::FirstButtonOnly;
    o.buttonHints = hints(QStringLiteral("Save result as RTF file ..."), QStringLiteral("Create report ..."));
    o.buttonHints[6] = QStringLiteral("Delete selected ... Del");
    o.buttonNames[5] = QStringLiteral("Eb006");
    o.saveButtonActs = false;
    o.statusStrip = false;
    o.editSwitch = false;
    return o;
}

LogEditorOptions LogEditorOptions::pageAnalyser()
{
    LogEditorOptions o;
    o.hintIdleText = QStringLiteral("Parsing ...");
    o.hintLeave = HintLeave::FirstButtonOnly;
    o.buttonHints = hints(QStringLiteral("Save result"), QStringLiteral("Print result"));
    o.buttonHints[6] = QStringLiteral("Delete ... Del");
    o.lineCountOffset = -1;
    // The analyser's switch is its own SWP002 group; it calls setEditing().
    o.editSwitch = false;
    return o;
}

LogEditorOptions LogEditorOptions::webOrganizer()
{
    LogEditorOptions o;
    // The organizer keeps its own button row and status line; it uses the
    // actions, the menu, the save dialog and the report hand-over.
    o.buttonHints = hints(QStringLiteral("Save information as Rich Text Format file ..."),
                          QStringLiteral("Create Umb-Report ..."));
    o.statusStrip = false;
    o.editSwitch = false;
    o.saveFilter = QStringLiteral("Umb Report (*.rtf)");
    // The organizer's dialog has no title and no default extension.
    o.saveTitle.clear();
    o.saveDefaultSuffix.clear();
    return o;
}

} // namespace umb
