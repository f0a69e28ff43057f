/*
 * Tests the panel inside a small window built like the trace window. The hooks are replaced so
 * that program starts and error messages are recorded rather than run or shown, and the report
 * file points into a temporary folder. Data-driven rows check the status strip per option preset.
 * Other cases hover the buttons for hint text, click the switch while busy and idle, and trigger
 * edit actions on a read-only log. Further cases cover formatting that follows the focus, menu
 * order and action setup, and saving through the file dialog and the report button. A last case
 * checks the text-document converter on its own.
 */
#include "logeditorpanel.h"

#include "gradientpanel.h"
#include "lampswitch.h"
#include "textdocumentconverter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEnterEvent>
#include <QFileDialog>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QAbstractButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace umb;

namespace {

// A window like the trace window: hint label, log, panel.
struct Window {
    // Defaults to the route tracer preset. The hooks set below replace whatever the preset
    // supplies.
    explicit Window(LogEditorOptions options = LogEditorOptions::routeTracer())
    {
        options.startProgram = [this](const QString &program) {
            started << program;
            // Returning false lets the tests show that a failed start stays silent.
            return false; // as if UmbReport were missing
        };
        options.showError = [this](QWidget *, const QString &text) { errors << text; };
        options.busy = [this] { return busy; };
        options.programFolder = QStringLiteral("/opt/umbrane/bin");
        // The report file is placed in a Temp subfolder, created on the next line so that saving
        // succeeds. The failure test removes that folder.
        options.reportFile = dir.filePath(QStringLiteral("Temp/UmbReport.rtf"));
        QDir(dir.path()).mkdir(QStringLiteral("Temp"));
        label = new QLabel(QStringLiteral("Tracert log:"), &widget);
        log = new QTextEdit(&widget);
        panel = new LogEditorPanel(&widget, log, label, options);
        auto *layout = new QVBoxLayout(&widget);
        layout->addWidget(label);
        if (panel->editSwitch())
            layout->addWidget(panel->editSwitch());
        layout->addWidget(panel->editButtonsPanel());
        layout->addWidget(log);
        if (panel->editorsInfoPanel())
            layout->addWidget(panel->editorsInfoPanel());
        // The window is shown and activated so that focus, key clicks and window shortcuts behave
        // as they would for a user.
        widget.show();
        widget.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&widget));
        log->setFocus();
    }
    // Sends Enter or Leave straight to the button, where the panel's event filter sees it, without
    // moving the real mouse.
    void hover(int index, bool enter)
    {
        QAbstractButton *b = panel->button(index);
        if (enter) {
            QEnterEvent e(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
            QApplication::sendEvent(b, &e);
        } else {
            QEvent e(QEvent::Leave);
            QApplication::sendEvent(b, &e);
        }
    }

    QTemporaryDir dir;
    QWidget widget;
    QLabel *label = nullptr;
    QTextEdit *log = nullptr;
    LogEditorPanel *panel = nullptr;
    bool busy = false;
    QStringList started;
    QStringList errors;
};

// Returns an empty string when the file cannot be opened, so a contains check fails instead of
// crashing.
QString readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

} // namespace

class LogEditorPanelTest : public QObject {
    Q_OBJECT
private slots:
    void statusStrip_data();
    void statusStrip();
    void hintsRestoreIdleText();
    void monitorHintStaysUntilFirstButtonLeft();
    void editSwitchInertWhileBusy();
    void readOnlyLogIgnoresEveryEditCommand_data();
    void readOnlyLogIgnoresEveryEditCommand();
    void editingOnCommandsAct();
    void formattingActsOnFocusedEdit();
    void menuOrderAndChecks();
    void saveButtonWritesChosenFileWithRtfSuffix();
    void createReportReplacesFileAndStartsReportProgram();
    void createReportFailureShowsErrorAndStartsNothing();
    void converterKeepsStylesAndLines();
};

void LogEditorPanelTest::statusStrip_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("column");
    // The empty log has one block of length 1, which is not counted. The caret position is still
    // shown one-based as Row 1, Column 1.
    QTest::newRow("empty log") << "tracer" << "" << 0 << "Total Lines: 0" << "Row: 1" << "Column: 1";
    QTest::newRow("one open line") << "tracer" << "abc" << 2 << "Total Lines: 1" << "Row: 1" << "Column: 3";
    QTest::newRow("ended lines") << "tracer" << "ab\ncd\n" << 4 << "Total Lines: 2" << "Row: 2" << "Column: 2";
    // Caret 3 sits on the empty block after the break, so it is Row 2, Column 1, while the total
    // still counts only one line.
    QTest::newRow("caret after last break") << "tracer" << "ab\n" << 3 << "Total Lines: 1" << "Row: 2"
                                            << "Column: 1";
    // Three non-empty blocks give 3, and the analyser preset's offset brings the total down to 2.
    QTest::newRow("analyser one less") << "analyser" << "a\nb\nc" << 0 << "Total Lines: 2" << "Row: 1"
                                       << "Column: 1";
    // The offset would make the empty log's count negative, but the clamp keeps it at 0.
    QTest::newRow("analyser empty never negative") << "analyser" << "" << 0 << "Total Lines: 0" << "Row: 1"
                                                   << "Column: 1";
}

void LogEditorPanelTest::statusStrip()
{
    QFETCH(QString, program);
    QFETCH(QString, text);
    QFETCH(int, caret);
    LogEditorOptions options = program == "tracer" ? LogEditorOptions::routeTracer() : LogEditorOptions::pageAnalyser();
    Window w(options);
    // Before any refresh, the label still shows the initial text set by buildStatusStrip.
    QCOMPARE(w.panel->totalLinesLabel()->text(), QStringLiteral("Total lines: "));
    w.log->setPlainText(text);
    QTextCursor c = w.log->textCursor();
    c.setPosition(caret);
    w.log->setTextCursor(c);
    w.panel->TraceEditInfoSelectionChange(); // also the first change when nothing moved
    QTEST(w.panel->totalLinesLabel()->text(), "total");
    QTEST(w.panel->rowLabel()->text(), "row");
    QTEST(w.panel->columnsLabel()->text(), "column");
    // The flag must be lowered again once the refresh is done.
    QVERIFY(!w.panel->FUpdating);
}

void LogEditorPanelTest::hintsRestoreIdleText()
{
    Window w;
    const QStringList hints{"Save result as RTF file ...", "Create Umb-report ...", "Undo ... Ctrl+Z",
                            "Cut ... Ctrl+X", "Copy ... Ctrl+C", "Paste ... Ctrl+V", "Clear selected ... Del"};
    for (int i = 0; i < 7; ++i) {
        // The label is overwritten before each hover, so the check proves that leaving restores
        // the preset's idle text, not the previous text.
        w.label->setText(QStringLiteral("IP Detail Information:")); // what a lookup left there
        w.hover(i, true);
        QCOMPARE(w.label->text(), hints[i]);
        w.hover(i, false);
        QCOMPARE(w.label->text(), QStringLiteral("Tracert log:"));
    }
}

void LogEditorPanelTest::monitorHintStaysUntilFirstButtonLeft()
{
    // For the network monitor preset, the names, the missing status strip and the leave mode all
    // differ from the tracer.
    Window w(LogEditorOptions::networkMonitor());
    QCOMPARE(w.panel->button(5)->objectName(), QStringLiteral("Eb006"));
    QVERIFY(!w.panel->editorsInfoPanel());
    w.hover(1, true);
    w.hover(1, false);
    // Leaving button 1 keeps its hint in this mode.
    QCOMPARE(w.label->text(), QStringLiteral("Create report ..."));
    w.hover(0, true);
    w.hover(0, false);
    // Only leaving button 0 restores the idle text.
    QCOMPARE(w.label->text(), QStringLiteral("TCP/IP statistic OFF ..."));
    // No switch: the monitor's report stays as editable as the window made it.
    QVERIFY(!w.log->isReadOnly());
    QVERIFY(!w.panel->editSwitch());
}

void LogEditorPanelTest::editSwitchInertWhileBusy()
{
    Window w;
    LampSwitch *sw = w.panel->editSwitch();
    QVERIFY(sw);
    QCOMPARE(sw->label()->text(), QStringLiteral("Edit OFF"));
    QVERIFY(w.log->isReadOnly());

    w.busy = true;
    // While busy, even a right click on the label must leave editing, the log and the lamp
    // unchanged.
    QTest::mouseClick(sw->label(), Qt::RightButton); // any button, any part of the switch
    QVERIFY(!w.panel->isEditing());
    QVERIFY(w.log->isReadOnly());
    QVERIFY(!sw->isOn());

    w.busy = false;
    QTest::mouseClick(sw->lamp(), Qt::LeftButton);
    QVERIFY(w.panel->isEditing());
    QCOMPARE(sw->label()->text(), QStringLiteral("Edit ON"));
    QVERIFY(sw->isOn());
    QVERIFY(!w.log->isReadOnly());
    QVERIFY(w.panel->editButtonsPanel()->isVisible());
    QVERIFY(w.panel->editorsInfoPanel()->isVisible());

    // A click on the switch body toggles it back off, hiding both panels and making the log
    // read-only again.
    QTest::mouseClick(sw, Qt::LeftButton);
    QCOMPARE(sw->label()->text(), QStringLiteral("Edit OFF"));
    QVERIFY(w.log->isReadOnly());
    QVERIFY(!w.panel->editButtonsPanel()->isVisible());
    QVERIFY(!w.panel->editorsInfoPanel()->isVisible());
}

void LogEditorPanelTest::readOnlyLogIgnoresEveryEditCommand_data()
{
    QTest::addColumn<QString>("action");
    // Covers every action that would change the text or its format. Copy and select-all are left
    // out because they modify nothing.
    for (const char *name : {"EditUndoCmd", "EditCutCmd", "EditPasteCmd", "EditDelete", "RichEditBold1",
                             "RichEditItalic1", "RichEditUnderline1", "RichEditAlignCenter1", "RichEditAlignRight1"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void LogEditorPanelTest::readOnlyLogIgnoresEveryEditCommand()
{
    QFETCH(QString, action);
    Window w;
    // An edit the user made while editing was on, then editing off again.
    w.panel->setEditing(true);
    w.log->setPlainText(QStringLiteral("hop line"));
    QTest::keyClicks(w.log, QStringLiteral("xyz"));
    w.panel->setEditing(false);
    const QString html = w.log->toHtml();
    // Filling the clipboard and selecting everything give paste, cut, delete and the format
    // actions a real target.
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    w.log->selectAll();

    QAction *a = w.widget.findChild<QAction *>(action);
    QVERIFY(a);
    a->trigger();
    // Comparing the HTML catches format changes as well as text changes.
    QCOMPARE(w.log->toHtml(), html);
}

void LogEditorPanelTest::editingOnCommandsAct()
{
    Window w;
    w.panel->setEditing(true);
    QTest::keyClicks(w.log, QStringLiteral("abc"));
    QCOMPARE(w.log->toPlainText(), QStringLiteral("abc"));
    w.panel->button(2)->click(); // EB003 undo
    QCOMPARE(w.log->toPlainText(), QString());

    w.log->setPlainText(QStringLiteral("one two"));
    QTextCursor c = w.log->textCursor();
    c.setPosition(0);
    // Selects positions 0 to 4, which is "one ". The cut leaves "two" and the paste at the caret
    // puts the text back.
    c.setPosition(4, QTextCursor::KeepAnchor);
    w.log->setTextCursor(c);
    w.panel->button(3)->click(); // EB004 cut
    QCOMPARE(w.log->toPlainText(), QStringLiteral("two"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("one "));
    w.panel->button(5)->click(); // EB006 paste
    QCOMPARE(w.log->toPlainText(), QStringLiteral("one two"));
    w.log->selectAll();
    w.panel->button(4)->click(); // EB005 copy
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("one two"));
    w.panel->button(6)->click(); // EB007 delete
    QCOMPARE(w.log->toPlainText(), QString());
}

void LogEditorPanelTest::formattingActsOnFocusedEdit()
{
    Window w;
    w.panel->setEditing(true);
    auto *other = new QTextEdit(&w.widget);
    w.widget.layout()->addWidget(other);
    other->show();
    other->setPlainText(QStringLiteral("notes"));
    w.log->setPlainText(QStringLiteral("log"));
    // Focus moves to a second rich edit, so select-all and bold must act on it and leave the log
    // alone.
    other->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(other));

    w.panel->editSelectAll()->trigger();
    QCOMPARE(other->textCursor().selectedText(), QStringLiteral("notes"));
    QVERIFY(!w.log->textCursor().hasSelection());
    w.panel->richEditBold()->trigger();
    QVERIFY(other->currentCharFormat().fontWeight() >= QFont::Bold);
    // The check mark reflects the focused edit once bold is applied.
    QVERIFY(w.panel->richEditBold()->isChecked());
    w.panel->richEditAlignCenter()->trigger();
    QCOMPARE(other->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(w.log->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

    // The check mark follows the focused control's selection.
    w.log->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.log));
    QVERIFY(!w.panel->richEditBold()->isChecked());
    QVERIFY(w.panel->richEditAlignLeft()->isChecked());
}

void LogEditorPanelTest::menuOrderAndChecks()
{
    Window w;
    QStringList names;
    for (QAction *a : w.panel->editMenu()->actions())
        names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    QCOMPARE(names, (QStringList{"EditUndoCmd", "-", "EditCutCmd", "EditCopyCmd", "EditPasteCmd", "EditDelete", "-",
                                 "EditSelectAll", "-", "RichEditBold1", "RichEditItalic1", "RichEditUnderline1", "-",
                                 "RichEditAlignLeft1", "RichEditAlignCenter1", "RichEditAlignRight1"}));
    QCOMPARE(w.panel->editUndoCmd()->text(), QStringLiteral("&Undo"));
    QCOMPARE(w.panel->editUndoCmd()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    QCOMPARE(w.panel->editDelete()->shortcut(), QKeySequence(Qt::Key_Delete));
    QCOMPARE(w.panel->richEditAlignLeft()->toolTip(), QStringLiteral("Align Left"));
    QCOMPARE(w.panel->richEditAlignLeft()->statusTip(), QStringLiteral("Aligns text at the left indent"));
    QVERIFY(w.panel->richEditUnderline()->isCheckable());
    QVERIFY(!w.panel->editCopyCmd()->isCheckable());
}

void LogEditorPanelTest::saveButtonWritesChosenFileWithRtfSuffix()
{
    Window w;
    w.log->setPlainText(QStringLiteral("saved line"));
    const QString base = w.dir.filePath(QStringLiteral("result"));
    QString title;
    // The click blocks inside the dialog's exec, so this zero-delay timer runs inside that loop.
    // It reads the title and accepts a name typed without a suffix.
    QTimer::singleShot(0, &w.widget, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        title = dialog->windowTitle();
        dialog->selectFile(base);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    w.panel->button(0)->click(); // EB001
    QCOMPARE(title, QStringLiteral("Umb Report"));
    // The dialog's default suffix produced the .rtf name that was written.
    QVERIFY(readAll(base + QStringLiteral(".rtf")).contains("saved line"));

    // Cancelling writes nothing.
    QTimer::singleShot(0, &w.widget, [] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()))
            QMetaObject::invokeMethod(dialog, "reject");
    });
    w.panel->EB001Click();
    // Only the one saved file is in the folder root. Temp is a directory, so a file listing does
    // not include it.
    QCOMPARE(QDir(w.dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("result.rtf")});
    QVERIFY(w.errors.isEmpty());
}

void LogEditorPanelTest::createReportReplacesFileAndStartsReportProgram()
{
    Window w;
    QTextCursor c(w.log->document());
    QTextCharFormat f;
    f.setForeground(QColor(106, 106, 53));
    c.insertText(QStringLiteral("first report"), f);
    w.panel->button(1)->click(); // EB002
    const QString path = w.panel->reportFile();
    QVERIFY(readAll(path).contains("first report"));

    w.log->clear();
    f.setForeground(QColor(64, 128, 128));
    f.setFontWeight(QFont::Bold);
    QTextCursor(w.log->document()).insertText(QStringLiteral("second {report}"), f);
    // The second report replaces the first file rather than appending to it.
    w.panel->EB002Click();
    const QString rtf = readAll(path);
    QVERIFY(!rtf.contains("first report"));
    // The bold run is written with its control word, and its braces are escaped.
    QVERIFY(rtf.contains("\\b second \\{report\\}"));
    QVERIFY(rtf.contains("\\red64\\green128\\blue128;"));
    // The program is started once per report, even though each start reports failure.
    QCOMPARE(w.started, (QStringList{"/opt/umbrane/bin/UmbReport", "/opt/umbrane/bin/UmbReport"}));
    QVERIFY(w.errors.isEmpty()); // a missing report program is silent
}

void LogEditorPanelTest::createReportFailureShowsErrorAndStartsNothing()
{
    LogEditorOptions options = LogEditorOptions::routeTracer();
    Window w(options);
    // Removing Temp makes the save fail, so the error reaches showError and the program is never
    // started.
    QDir(w.dir.filePath("Temp")).removeRecursively();
    w.log->setPlainText(QStringLiteral("text"));
    w.panel->EB002Click();
    QCOMPARE(w.errors, QStringList{QStringLiteral("No such file or directory")});
    QVERIFY(w.started.isEmpty());
}

void LogEditorPanelTest::converterKeepsStylesAndLines()
{
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(QColor(128, 128, 64));
    c.insertText(QStringLiteral("TITLE"), bold);
    c.insertBlock();
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centred);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    italic.setFontFamilies({QStringLiteral("Courier New")});
    italic.setFontPointSize(12);
    // A tab stays inside its line, while the line separator splits the block into two output
    // lines.
    c.insertText(QStringLiteral("a\tb") + QChar(QChar::LineSeparator) + QStringLiteral("caf\u00e9"), italic);
    c.insertBlock();

    TextStyle base;
    base.color = {98, 98, 49};
    const StyledDocument out = toStyledDocument(doc, base);
    // The empty block left by the final insertBlock is not counted as a line.
    QCOMPARE(out.lines(), (std::vector<std::string>{"TITLE", "a\tb", "caf\xC3\xA9"}));
    const auto &p = out.paragraphs();
    QVERIFY(p[0].runs[0].style.bold);
    QVERIFY(p[0].runs[0].style.color == (Rgb{128, 128, 64}));
    QVERIFY(p[1].alignment == Alignment::Center);
    QCOMPARE(p[1].runs[0].style.face, std::string("Courier New"));
    QCOMPARE(p[1].runs[0].style.pointSize, 12);
    QVERIFY(p[1].runs[0].style.italic);
    // A run with no foreground of its own takes the base colour passed to the converter.
    QVERIFY(p[1].runs[0].style.color == (Rgb{98, 98, 49})); // the control's own colour
    QVERIFY(!p[1].runs[0].style.bold);
    // An empty document produces no lines at all.
    QCOMPARE(toStyledDocument(QTextDocument(), base).lines().size(), size_t(0));
}

QTEST_MAIN(LogEditorPanelTest)
#include "logeditorpanel_test.moc"
