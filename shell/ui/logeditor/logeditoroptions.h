#pragma once

#include <QString>

#include <array>
#include <functional>

class QWidget;

namespace umb {

// What a program chooses of the log editor panel: the panel is one
// implementation, each window only picks its texts and which parts it has.
struct LogEditorOptions {
    enum class HintLeave {
        EveryButton,   // leaving any of the seven buttons restores the idle text
        FirstButtonOnly // only leaving EB001 does; other hints stay
    };

    // Caption of the hint label when no button is hovered.
    QString hintIdleText;
    HintLeave hintLeave = HintLeave::EveryButton;
    // Hover texts of EB001 to EB007.
    std::array<QString, 7> buttonHints;
    // Object names of the seven buttons (the monitor names its sixth "Eb006").
    std::array<QString, 7> buttonNames{"EB001", "EB002", "EB003", "EB004", "EB005", "EB006", "EB007"};
    // EB001 runs the save dialog; the monitor's EB001 only shows its hint.
    bool saveButtonActs = true;
    // The status strip with line count, row and column.
    bool statusStrip = true;
    // Added to the line count shown (the analyser shows one line less).
    int lineCountOffset = 0;
    // The Edit ON/OFF switch: the log starts read-only. Without it the log
    // keeps the read-only state the window gave it (setEditing() still works).
    bool editSwitch = true;
    // Save dialog.
    QString saveTitle = QStringLiteral("Umb Report");
    // Added to a name typed without it; empty saves the name as typed.
    QString saveDefaultSuffix = QStringLiteral("rtf");
    QString saveFilter = QStringLiteral("Rich Text Format (*.rtf)");

    // A program job is running: the Edit switch is inert then.
    std::function<bool()> busy;
    // Folder of the program, where UmbReport lives (the window's CurrentPath).
    QString programFolder;
    // Where Create report writes; empty means <documents>/Vantrel/Temp/UmbReport.rtf.
    QString reportFile;
    // Starts the report program; false when it could not be started. The
    // default starts <programFolder>/UmbReport detached; tests record instead.
    std::function<bool(const QString &program)> startProgram;
    // Shows a failure (file errors) the way the application's default error
    // handling does: a message box with the system's text.
    std::function<void(QWidget *window, const QString &text)> showError;

    static LogEditorOptions routeTracer();
    static LogEditorOptions networkMonitor();
    static LogEditorOptions pageAnalyser();
    static LogEditorOptions webOrganizer();
};

} // namespace umb
