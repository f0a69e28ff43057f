#pragma once

#include "logeditoroptions.h"
#include "styleddocument.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QTextEdit;
class QAbstractButton;
class QWidget;

namespace umb {

class LampSwitch;

// The log editor panel: turns a program's rich-text log into a small
// editor with a button row, a popup menu, shortcuts, a status strip and
// hover hints, and saves the log as RTF or hands it to the report program.
// The window places editButtonsPanel(), editorsInfoPanel() and editSwitch()
// in its layout and sets editMenu() as the log's context menu.
class LogEditorPanel : public QObject {
    Q_OBJECT
public:
    // window: the main window (shortcuts, dialogs); log: the log control;
    // hintLabel: the caption label that shows the hover hints.
    LogEditorPanel(QWidget *window, QTextEdit *log, QLabel *hintLabel, LogEditorOptions options);

    QWidget *editButtonsPanel() const { return m_buttonsPanel; }
    QWidget *editorsInfoPanel() const { return m_infoPanel; } // null without a status strip
    LampSwitch *editSwitch() const { return m_switch; }       // null without a switch
    QMenu *editMenu() const { return m_menu; }
    QAbstractButton *button(int index) const { return m_buttons.value(index); } // 0 for EB001
    QLabel *totalLinesLabel() const { return m_totalLines; }
    QLabel *rowLabel() const { return m_row; }
    QLabel *columnsLabel() const { return m_columns; }
    QAction *editUndoCmd() const { return m_undo; }
    QAction *editCutCmd() const { return m_cut; }
    QAction *editCopyCmd() const { return m_copy; }
    QAction *editPasteCmd() const { return m_paste; }
    QAction *editDelete() const { return m_delete; }
    QAction *editSelectAll() const { return m_selectAll; }
    QAction *richEditBold() const { return m_bold; }
    QAction *richEditItalic() const { return m_italic; }
    QAction *richEditUnderline() const { return m_underline; }
    QAction *richEditAlignLeft() const { return m_alignLeft; }
    QAction *richEditAlignCenter() const { return m_alignCenter; }
    QAction *richEditAlignRight() const { return m_alignRight; }

    // Widgets shown while a button's hint is up and hidden when it is
    // restored (the analyser's busy lamp and caption).
    void setHoverWidgets(const QList<QWidget *> &widgets) { m_hoverWidgets = widgets; }

    bool isEditing() const { return m_editing; }
    // Editing on: button row and status strip shown, log writable.
    void setEditing(bool on);

    // The log as a styled document in the log's own font and colour.
    StyledDocument logDocument() const;
    // Writes the log as RTF to path, replacing an existing file.
    bool saveLog(const QString &path, QString *error) const;
    // Path Create report writes.
    QString reportFile() const;

    bool FUpdating = false;

public slots:
    void EditUndoCmdExecute();
    void EditCutCmdExecute();
    void EditCopyCmdExecute();
    void EditPasteCmdExecute();
    void EditDeleteExecute();
    void EditSelectAllExecute();
    void EB001Click();
    void EB002Click();
    // The log's selection-change event: refreshes the status strip.
    void TraceEditInfoSelectionChange();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *makeAction(const char *name, const QString &caption, const QString &hint, const QKeySequence &key,
                        int glyph);
    void buildActions();
    void buildMenu();
    void buildButtons();
    void buildStatusStrip();
    QWidget *focusedEdit() const;
    QTextEdit *focusedRichEdit() const;
    bool logWritable() const;
    void setCharFormat(int property, bool on);
    void setAlignment(Qt::Alignment alignment);
    void syncFormatActions();
    void trackFocus(QWidget *now);
    void showHint(int index);
    void restoreHint();
    void report(const QString &text) const;

    QWidget *m_window;
    QPointer<QTextEdit> m_log;
    QPointer<QLabel> m_hintLabel;
    LogEditorOptions m_options;
    bool m_editing = false;

    QWidget *m_buttonsPanel = nullptr;
    QWidget *m_infoPanel = nullptr;
    LampSwitch *m_switch = nullptr;
    QMenu *m_menu = nullptr;
    QList<QAbstractButton *> m_buttons;
    QList<QWidget *> m_hoverWidgets;
    QLabel *m_totalLines = nullptr;
    QLabel *m_row = nullptr;
    QLabel *m_columns = nullptr;
    QPointer<QTextEdit> m_formatSource;

    QAction *m_undo = nullptr;
    QAction *m_cut = nullptr;
    QAction *m_copy = nullptr;
    QAction *m_paste = nullptr;
    QAction *m_delete = nullptr;
    QAction *m_selectAll = nullptr;
    QAction *m_bold = nullptr;
    QAction *m_italic = nullptr;
    QAction *m_underline = nullptr;
    QAction *m_alignLeft = nullptr;
    QAction *m_alignCenter = nullptr;
    QAction *m_alignRight = nullptr;
    QActionGroup *m_alignGroup = nullptr;
};

} // namespace umb
