/*
 * Wraps a rich-text log control in a small editor. The constructor fills in default hooks for
 * starting a program and showing an error, then builds twelve actions, a popup menu over them and
 * a hidden row of seven bitmap buttons. When the options ask, it also builds a hidden status strip
 * and an Edit lamp switch. Undo, cut, paste and delete act on the log only while it is writable,
 * so setEditing is their single gate. Select-all and the format actions follow the focused edit
 * instead, and trackFocus rewires the format signals to each rich edit that takes the focus so the
 * check marks follow it. The first two buttons turn the log into a styled document and write it as
 * RTF, either to a file the user picks or to the report file before starting the report program.
 */
#include "logeditorpanel.h"

#include "bitmapbutton.h"
#include "dialogstyle.h"
#include "editglyphs.h"
#include "lampswitch.h"
#include "rtfwriter.h"
#include "skinpalette.h"
#include "suitefolders.h"
#include "textdocumentconverter.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QTextBlock>
#include <QTextEdit>

namespace umb {

namespace {

// Dynamic property set on each bitmap button, holding its index 0 to 6. The event filter treats
// its presence as "this is one of our buttons" and uses its value to pick the hint.
constexpr const char *kHintIndex = "umbHintIndex";

} // namespace

// The build order matters: buildMenu and buildButtons connect to the actions and slots that
// buildActions has already made. The switch and the status strip exist only when their options are
// set.
LogEditorPanel::LogEditorPanel(QWidget *window, QTextEdit *log, QLabel *hintLabel, LogEditorOptions options)
    : QObject(window)
    , m_window(window)
    , m_log(log)
    , m_hintLabel(hintLabel)
    , m_options(std::move(options))
{
    setObjectName(QStringLiteral("EditAction"));
    // The default hooks are installed only when the caller left a hook empty, so a caller such as
    // the tests can record program starts and errors instead.
    if (!m_options.startProgram) {
        m_options.startProgram = [](const QString &program) { return QProcess::startDetached(program, {}); };
    }
    if (!m_options.showError) {
        m_options.showError = [](QWidget *parent, const QString &text) {
            QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text, QMessageBox::Ok, parent);
            skin::styleDialog(&box);
            box.exec();
        };
    }
    // buildActions must run first, because the menu adds the QAction pointers it creates.
    buildActions();
    buildMenu();
    buildButtons();
    if (m_options.statusStrip)
        buildStatusStrip();
    // The switch starts off. It makes the log read-only further down, so a log without a switch
    // keeps whatever writability the window gave it.
    if (m_options.editSwitch) {
        m_switch = new LampSwitch(tr("Edit"), false, window);
        m_switch->setNames(QStringLiteral("EditSwichPanel"), QStringLiteral("EditSwichLabel"), QStringLiteral("EditIndicator"));
        m_switch->setFixedSize(72, 18);
        // The predicate counts as not busy when no busy hook was supplied.
        m_switch->setInertWhile([this] { return m_options.busy && m_options.busy(); });
        connect(m_switch, &LampSwitch::toggled, this, &LogEditorPanel::setEditing);
    }
    if (m_log) {
        if (m_switch)
            m_log->setReadOnly(true);
        m_log->setContextMenuPolicy(Qt::CustomContextMenu);
        // For a QTextEdit the requested position is in viewport coordinates, so it is mapped from
        // the viewport, not from the edit itself.
        connect(m_log, &QWidget::customContextMenuRequested, this,
                [this](const QPoint &pos) { m_menu->popup(m_log->viewport()->mapToGlobal(pos)); });
        // The cursor moving and the selection changing both refresh the Total lines, Row and
        // Column labels.
        connect(m_log, &QTextEdit::cursorPositionChanged, this, &LogEditorPanel::TraceEditInfoSelectionChange);
        connect(m_log, &QTextEdit::selectionChanged, this, &LogEditorPanel::TraceEditInfoSelectionChange);
    }
    // Focus changes anywhere in the application reach trackFocus. It ignores every widget that is
    // not a QTextEdit.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { trackFocus(now); });
    // Seeds the format source with the log, so the check marks describe the log before any focus
    // change.
    trackFocus(m_log);
}

// Creates an action owned by the panel and adds it to the window. With the WindowShortcut context,
// the action's key works anywhere in the window, even while the menu is closed.
QAction *LogEditorPanel::makeAction(const char *name, const QString &caption, const QString &hint,
                                    const QKeySequence &key, int glyph)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    // Short part before the bar is the tooltip, the whole is the status tip.
    action->setToolTip(hint.section(QLatin1Char('|'), 0, 0));
    // A hint with no bar, such as "Bold", returns the whole string from both section 0 and section
    // -1, so the tooltip and the status tip are the same.
    action->setStatusTip(hint.section(QLatin1Char('|'), -1));
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setShortcutVisibleInContextMenu(true);
    action->setIcon(editGlyphIcon(static_cast<EditGlyph>(glyph), 16));
    m_window->addAction(action);
    return action;
}

void LogEditorPanel::buildActions()
{
    m_undo = makeAction("EditUndoCmd", tr("&Undo"), tr("Undo the last action"), QKeySequence(Qt::CTRL | Qt::Key_Z),
                        int(EditGlyph::Undo));
    m_cut = makeAction("EditCutCmd", tr("Cu&t"), tr("Delete selected item"), QKeySequence(Qt::CTRL | Qt::Key_X),
                       int(EditGlyph::Cut));
    m_copy = makeAction("EditCopyCmd", tr("&Copy"), tr("Copy selected item to clipboard"),
                        QKeySequence(Qt::CTRL | Qt::Key_C), int(EditGlyph::Copy));
    m_paste = makeAction("EditPasteCmd", tr("&Paste"), tr("Paste contents of clipboard"),
                         QKeySequence(Qt::CTRL | Qt::Key_V), int(EditGlyph::Paste));
    m_bold = makeAction("RichEditBold1", tr("&Bold"), tr("Bold"), QKeySequence(Qt::CTRL | Qt::Key_B),
                        int(EditGlyph::Bold));
    m_italic = makeAction("RichEditItalic1", tr("&Italic"), tr("Italic"), QKeySequence(Qt::CTRL | Qt::Key_I),
                          int(EditGlyph::Italic));
    m_underline = makeAction("RichEditUnderline1", tr("&Underline"), tr("Underline"),
                             QKeySequence(Qt::CTRL | Qt::Key_U), int(EditGlyph::Underline));
    m_alignLeft = makeAction("RichEditAlignLeft1", tr("Align &Left"), tr("Align Left|Aligns text at the left indent"),
                             {}, int(EditGlyph::AlignLeft));
    m_alignCenter = makeAction("RichEditAlignCenter1", tr("&Center"), tr("Center|Centers text between margins"), {},
                               int(EditGlyph::AlignCenter));
    m_alignRight = makeAction("RichEditAlignRight1", tr("Align &Right"),
                              tr("Align Right|Aligns text at the right indent"), {}, int(EditGlyph::AlignRight));
    m_delete = makeAction("EditDelete", tr("&Delete"), tr("Delete|Erases the selection"), QKeySequence(Qt::Key_Delete),
                          int(EditGlyph::Delete));
    m_selectAll = makeAction("EditSelectAll", tr("Select &All"), tr("Select All|Selects the entire document"),
                             QKeySequence(Qt::CTRL | Qt::Key_A), int(EditGlyph::SelectAll));

    // These actions are checkable, so triggered(bool) passes the new check state on to
    // setCharFormat.
    for (QAction *a : {m_bold, m_italic, m_underline, m_alignLeft, m_alignCenter, m_alignRight})
        a->setCheckable(true);
    // The exclusive group keeps one alignment checked. When syncFormatActions checks one, the
    // group unchecks the other two.
    m_alignGroup = new QActionGroup(this);
    m_alignGroup->setExclusive(true);
    for (QAction *a : {m_alignLeft, m_alignCenter, m_alignRight})
        m_alignGroup->addAction(a);

    connect(m_undo, &QAction::triggered, this, &LogEditorPanel::EditUndoCmdExecute);
    connect(m_cut, &QAction::triggered, this, &LogEditorPanel::EditCutCmdExecute);
    connect(m_copy, &QAction::triggered, this, &LogEditorPanel::EditCopyCmdExecute);
    connect(m_paste, &QAction::triggered, this, &LogEditorPanel::EditPasteCmdExecute);
    connect(m_delete, &QAction::triggered, this, &LogEditorPanel::EditDeleteExecute);
    connect(m_selectAll, &QAction::triggered, this, &LogEditorPanel::EditSelectAllExecute);
    // The new state decides the format. For example, if Bold was unchecked, triggering it gives on
    // = true and a Bold weight.
    connect(m_bold, &QAction::triggered, this, [this](bool on) { setCharFormat(QTextFormat::FontWeight, on); });
    connect(m_italic, &QAction::triggered, this, [this](bool on) { setCharFormat(QTextFormat::FontItalic, on); });
    connect(m_underline, &QAction::triggered, this,
            [this](bool on) { setCharFormat(QTextFormat::FontUnderline, on); });
    connect(m_alignLeft, &QAction::triggered, this, [this] { setAlignment(Qt::AlignLeft); });
    connect(m_alignCenter, &QAction::triggered, this, [this] { setAlignment(Qt::AlignHCenter); });
    connect(m_alignRight, &QAction::triggered, this, [this] { setAlignment(Qt::AlignRight); });
}

void LogEditorPanel::buildMenu()
{
    m_menu = new QMenu(m_window);
    skin::styleDialog(m_menu);
    m_menu->setObjectName(QStringLiteral("EditMenu"));
    m_menu->addAction(m_undo);
    m_menu->addSeparator();
    m_menu->addActions({m_cut, m_copy, m_paste, m_delete});
    m_menu->addSeparator();
    m_menu->addAction(m_selectAll);
    m_menu->addSeparator();
    m_menu->addActions({m_bold, m_italic, m_underline});
    m_menu->addSeparator();
    m_menu->addActions({m_alignLeft, m_alignCenter, m_alignRight});
    // The checks are refreshed just before the menu opens, so they describe the focused edit at
    // that moment.
    connect(m_menu, &QMenu::aboutToShow, this, &LogEditorPanel::syncFormatActions);
}

void LogEditorPanel::buildButtons()
{
    m_buttonsPanel = new QWidget(m_window);
    m_buttonsPanel->setObjectName(QStringLiteral("EditButtonsPanel"));
    m_buttonsPanel->setFixedHeight(28);
    m_buttonsPanel->setAutoFillBackground(true);
    QPalette pal = m_buttonsPanel->palette();
    pal.setColor(QPalette::Window, Qt::black);
    m_buttonsPanel->setPalette(pal);
    auto *layout = new QHBoxLayout(m_buttonsPanel);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(3);
    // The glyph order matches the button index: 0 save, 1 report, 2 undo, 3 cut, 4 copy, 5 paste,
    // 6 delete. The connections below use the same indices.
    const skin::Glyph glyphs[] = {skin::Glyph::Save, skin::Glyph::Report, skin::Glyph::Undo, skin::Glyph::Cut,
                                  skin::Glyph::Copy, skin::Glyph::Paste, skin::Glyph::Delete};
    // Reads entries 0 to 6 of the options' buttonNames.
    for (int i = 0; i < 7; ++i) {
        auto *b = new BitmapButton(m_buttonsPanel);
        b->setObjectName(m_options.buttonNames[static_cast<size_t>(i)]);
        b->setFixedSize(25, 24);
        b->setGlyph(glyphs[i]);
        // The buttons never take the focus away from the control they act on.
        b->setFocusPolicy(Qt::NoFocus);
        // The stored index is what eventFilter later reads to choose the text from buttonHints.
        b->setProperty(kHintIndex, i);
        b->installEventFilter(this);
        // Puts a gap before index 2, separating the two file buttons from the five edit buttons.
        if (i == 2)
            layout->addSpacing(18);
        layout->addWidget(b);
        m_buttons.append(b);
    }
    layout->addStretch(1);
    // Without saveButtonActs, button 0 is created and hovers with its hint, but a click does
    // nothing here.
    if (m_options.saveButtonActs)
        connect(m_buttons[0], &QAbstractButton::clicked, this, &LogEditorPanel::EB001Click);
    connect(m_buttons[1], &QAbstractButton::clicked, this, &LogEditorPanel::EB002Click);
    connect(m_buttons[2], &QAbstractButton::clicked, this, &LogEditorPanel::EditUndoCmdExecute);
    connect(m_buttons[3], &QAbstractButton::clicked, this, &LogEditorPanel::EditCutCmdExecute);
    connect(m_buttons[4], &QAbstractButton::clicked, this, &LogEditorPanel::EditCopyCmdExecute);
    connect(m_buttons[5], &QAbstractButton::clicked, this, &LogEditorPanel::EditPasteCmdExecute);
    connect(m_buttons[6], &QAbstractButton::clicked, this, &LogEditorPanel::EditDeleteExecute);
    // The row stays hidden until setEditing(true) shows it.
    m_buttonsPanel->hide();
}

void LogEditorPanel::buildStatusStrip()
{
    m_infoPanel = new QWidget(m_window);
    m_infoPanel->setObjectName(QStringLiteral("EditorsInfoPanel"));
    m_infoPanel->setFixedHeight(20);
    m_infoPanel->setAttribute(Qt::WA_StyledBackground);
    // The strip's background is the skin's black and its labels use the skin's olive in an 8 pt
    // font.
    m_infoPanel->setStyleSheet(QStringLiteral("QWidget#EditorsInfoPanel { background: %1; }"
                                              "QLabel { color: %2; font: 8pt 'Tahoma'; }")
                                   .arg(skin::css(skin::Black), skin::css(skin::OliveMid)));
    auto *layout = new QHBoxLayout(m_infoPanel);
    layout->setContentsMargins(6, 0, 6, 0);
    layout->setSpacing(24);
    m_totalLines = new QLabel(tr("Total lines: "), m_infoPanel);
    m_totalLines->setObjectName(QStringLiteral("TotalLinesLabel"));
    m_row = new QLabel(tr("Row: "), m_infoPanel);
    m_row->setObjectName(QStringLiteral("RowLabel"));
    m_columns = new QLabel(tr("Column: "), m_infoPanel);
    m_columns->setObjectName(QStringLiteral("ColumnsLabel"));
    layout->addWidget(m_totalLines);
    layout->addWidget(m_row);
    layout->addWidget(m_columns);
    layout->addStretch(1);
    m_infoPanel->hide();
}

// Returns the focused QTextEdit or QLineEdit. Any other focus, or none, falls back to the log,
// which may be null once the log is destroyed.
QWidget *LogEditorPanel::focusedEdit() const
{
    QWidget *w = QApplication::focusWidget();
    if (qobject_cast<QTextEdit *>(w) || qobject_cast<QLineEdit *>(w))
        return w;
    return m_log;
}

QTextEdit *LogEditorPanel::focusedRichEdit() const
{
    if (auto *edit = qobject_cast<QTextEdit *>(QApplication::focusWidget()))
        return edit;
    return m_log;
}

// Qt's cursor operations and undo() ignore the read-only flag; the log
// must stay read-only for the menu and the shortcuts too.
bool LogEditorPanel::logWritable() const
{
    return m_log && !m_log->isReadOnly();
}

// Acts on the log whatever has the focus, and only when logWritable allows it.
void LogEditorPanel::EditUndoCmdExecute()
{
    if (logWritable())
        m_log->undo();
}

void LogEditorPanel::EditCutCmdExecute()
{
    if (logWritable())
        m_log->cut();
}

void LogEditorPanel::EditCopyCmdExecute()
{
    // Copying changes nothing, so it needs only a log, not a writable one.
    if (m_log)
        m_log->copy();
}

void LogEditorPanel::EditPasteCmdExecute()
{
    if (logWritable())
        m_log->paste();
}

void LogEditorPanel::EditDeleteExecute()
{
    if (logWritable())
        m_log->textCursor().removeSelectedText();
}

// Selecting does not modify text, so there is no read-only check. A focused line edit is handled
// as well.
void LogEditorPanel::EditSelectAllExecute()
{
    QWidget *w = focusedEdit();
    if (auto *rich = qobject_cast<QTextEdit *>(w))
        rich->selectAll();
    else if (auto *line = qobject_cast<QLineEdit *>(w))
        line->selectAll();
}

// Any property other than FontWeight or FontItalic is treated as underline. The merge applies to
// the selection, or to the format at the caret for the next text typed.
void LogEditorPanel::setCharFormat(int property, bool on)
{
    QTextEdit *edit = focusedRichEdit();
    if (!edit || edit->isReadOnly()) {
        // The action has already flipped its own check, so re-reading the edit's format puts it
        // back.
        syncFormatActions(); // the check mark must not claim a change that did not happen
        return;
    }
    QTextCharFormat f;
    if (property == QTextFormat::FontWeight)
        f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    else if (property == QTextFormat::FontItalic)
        f.setFontItalic(on);
    else
        f.setFontUnderline(on);
    edit->mergeCurrentCharFormat(f);
}

void LogEditorPanel::setAlignment(Qt::Alignment alignment)
{
    QTextEdit *edit = focusedRichEdit();
    if (edit && !edit->isReadOnly())
        edit->setAlignment(alignment);
    // Syncs even after a real change, because the exclusive group has already moved the check to
    // the triggered action. On a read-only edit this moves it back.
    syncFormatActions();
}

void LogEditorPanel::syncFormatActions()
{
    QTextEdit *edit = focusedRichEdit();
    if (!edit)
        return;
    const QTextCharFormat f = edit->currentCharFormat();
    // Any weight from DemiBold upward counts as bold.
    m_bold->setChecked(f.fontWeight() >= QFont::DemiBold);
    m_italic->setChecked(f.fontItalic());
    m_underline->setChecked(f.fontUnderline());
    const Qt::Alignment a = edit->alignment();
    // Horizontal centre is tested first. AlignRight and AlignTrailing check Right, and anything
    // else, including justify, checks Left.
    if (a & Qt::AlignHCenter)
        m_alignCenter->setChecked(true);
    else if (a & (Qt::AlignRight | Qt::AlignTrailing))
        m_alignRight->setChecked(true);
    else
        m_alignLeft->setChecked(true);
}

void LogEditorPanel::trackFocus(QWidget *now)
{
    auto *edit = qobject_cast<QTextEdit *>(now);
    // Line edits, buttons and a null focus keep the previous source. Because m_formatSource is a
    // QPointer, a destroyed edit reads as null and is not disconnected.
    if (!edit || edit == m_formatSource)
        return;
    // The check marks follow whichever rich edit has the focus.
    if (m_formatSource) {
        disconnect(m_formatSource, &QTextEdit::currentCharFormatChanged, this, &LogEditorPanel::syncFormatActions);
        disconnect(m_formatSource, &QTextEdit::cursorPositionChanged, this, &LogEditorPanel::syncFormatActions);
    }
    m_formatSource = edit;
    connect(edit, &QTextEdit::currentCharFormatChanged, this, &LogEditorPanel::syncFormatActions);
    connect(edit, &QTextEdit::cursorPositionChanged, this, &LogEditorPanel::syncFormatActions);
    syncFormatActions();
}

void LogEditorPanel::setEditing(bool on)
{
    m_editing = on;
    // Keeps the lamp in step when editing is set directly rather than through the switch.
    if (m_switch)
        m_switch->setOn(on);
    m_buttonsPanel->setVisible(on);
    if (m_infoPanel)
        m_infoPanel->setVisible(on);
    if (m_log)
        m_log->setReadOnly(!on);
}

void LogEditorPanel::TraceEditInfoSelectionChange()
{
    if (!m_infoPanel || !m_log)
        return;
    // FUpdating is raised for the whole refresh and lowered at the end.
    FUpdating = true;
    const QTextDocument *doc = m_log->document();
    const int start = m_log->textCursor().selectionStart();
    // Row and column come from the selection start. For "ab\ncd\n" with the caret at 4, the block
    // is number 1 at position 3, so the strip shows Row 2, Column 2.
    const QTextBlock block = doc->findBlock(start);
    const int row = block.isValid() ? block.blockNumber() : 0;
    const int column = block.isValid() ? start - block.position() : 0;
    // A final empty line is where the next line would go, not a line: an
    // empty log has none.
    int lines = doc->blockCount();
    if (doc->lastBlock().length() <= 1)
        --lines;
    // The options' offset is added and the result is clamped at zero. An empty log has one block
    // of length 1, which gives 0; an offset of -1 would then give -1, which is shown as 0.
    lines = std::max(0, lines + m_options.lineCountOffset);
    m_totalLines->setText(tr("Total Lines: ") + QString::number(lines));
    m_row->setText(tr("Row: ") + QString::number(row + 1));
    m_columns->setText(tr("Column: ") + QString::number(column + 1));
    FUpdating = false;
}

// The base style, from the log's palette text colour and the document's default font, is handed to
// the converter. Without a log, an empty document with a default base style is returned.
StyledDocument LogEditorPanel::logDocument() const
{
    TextStyle base;
    if (m_log) {
        const QColor c = m_log->palette().color(QPalette::Text);
        base.color = {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                      static_cast<std::uint8_t>(c.blue())};
        const QFont f = m_log->document()->defaultFont();
        base.face = f.family().toStdString();
        // A font sized in pixels reports -1 points, so the base point size is kept in that case.
        if (f.pointSize() > 0)
            base.pointSize = f.pointSize();
        return toStyledDocument(*m_log->document(), base);
    }
    return StyledDocument(base);
}

bool LogEditorPanel::saveLog(const QString &path, QString *error) const
{
    std::string message;
    // The path is encoded for the file system. The error text returned by saveRtf is decoded as
    // local 8-bit, and error may be null.
    if (saveRtf(logDocument(), QFile::encodeName(path).toStdString(), &message))
        return true;
    if (error)
        *error = QString::fromLocal8Bit(message.c_str());
    return false;
}

QString LogEditorPanel::reportFile() const
{
    if (!m_options.reportFile.isEmpty())
        return m_options.reportFile;
    // The file name is appended to the temp path with no separator added.
    return QFile::decodeName(SuiteFolders().temp().c_str()) + QStringLiteral("UmbReport.rtf");
}

void LogEditorPanel::report(const QString &text) const
{
    m_options.showError(m_window, text);
}

void LogEditorPanel::EB001Click()
{
    QFileDialog dialog(m_window, m_options.saveTitle);
    skin::styleDialog(&dialog);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(m_options.saveFilter);
    dialog.setDefaultSuffix(m_options.saveDefaultSuffix);
    // If the dialog is cancelled or no file is selected, nothing is written. The default suffix
    // turns a typed name "result" into "result.rtf".
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString error;
    if (!saveLog(dialog.selectedFiles().constFirst(), &error))
        report(error);
}

void LogEditorPanel::EB002Click()
{
    // The log is saved first. If the save fails, the error is reported and the report program is
    // not started.
    const QString path = reportFile();
    QString error;
    if (!saveLog(path, &error)) {
        report(error);
        return;
    }
    QString folder = m_options.programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                       : m_options.programFolder;
    // A missing report program is silent; the report stays in Temp.
    m_options.startProgram(QDir(folder).filePath(QStringLiteral("UmbReport")));
}

// Only the bitmap buttons carry the index property. The base filter is always called, so the
// buttons still receive their events.
bool LogEditorPanel::eventFilter(QObject *watched, QEvent *event)
{
    const QVariant index = watched->property(kHintIndex);
    if (index.isValid()) {
        // On Enter the hint is shown. On Leave the idle text is restored either for every button
        // or, in the other mode, only for button 0, so a hint stays up until button 0 is left.
        if (event->type() == QEvent::Enter)
            showHint(index.toInt());
        else if (event->type() == QEvent::Leave
                 && (m_options.hintLeave == LogEditorOptions::HintLeave::EveryButton || index.toInt() == 0))
            restoreHint();
    }
    return QObject::eventFilter(watched, event);
}

// The hover widgets appear together with the hint text from buttonHints[index].
void LogEditorPanel::showHint(int index)
{
    for (QWidget *w : std::as_const(m_hoverWidgets))
        w->show();
    if (m_hintLabel)
        m_hintLabel->setText(m_options.buttonHints[static_cast<size_t>(index)]);
}

// Puts back the options' idle text, not whatever the label showed before the hover.
void LogEditorPanel::restoreHint()
{
    if (m_hintLabel)
        m_hintLabel->setText(m_options.hintIdleText);
    for (QWidget *w : std::as_const(m_hoverWidgets))
        w->hide();
}

} // namespace umb
