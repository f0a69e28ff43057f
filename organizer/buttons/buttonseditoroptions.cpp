#include "buttonseditoroptions.h"

#include "buttonpicture.h"
#include "linkcatalogues.h"
#include "suitefolders.h"

#include <QDir>
#include <QFileInfo>

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>

namespace umb {

namespace {

// Dialogs are windows of their own: the frame's colours do not reach them,
// and the frame's style sheet reaches only some of their controls, so they
// get a style sheet of the suite's colours for all of theirs.
void darken(QWidget *dialog)
{
    dialog->setStyleSheet(QStringLiteral(
        "QDialog, QMessageBox { background: rgb(14,14,7); }"
        "QWidget { color: rgb(128,128,64); }"
        "QLabel { background: transparent; }"
        "QLineEdit, QComboBox, QListView, QTreeView, QAbstractScrollArea { background: black; color: rgb(128,128,64);"
        " border: 1px solid rgb(53,53,26); selection-background-color: rgb(98,98,49); selection-color: black; }"
        "QComboBox QAbstractItemView { background: black; color: rgb(128,128,64); }"
        "QHeaderView::section { background: rgb(22,22,12); color: rgb(98,98,49); border: none;"
        " border-right: 1px solid rgb(40,40,21); padding: 2px 4px; }"
        "QPushButton, QToolButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(40,40,21),"
        " stop:1 black); color: rgb(128,128,64); border: 1px solid rgb(53,53,26); border-radius: 3px;"
        " padding: 3px 10px; }"
        "QToolButton { padding: 2px; }"
        "QPushButton:hover, QToolButton:hover { color: rgb(176,176,96); border-color: rgb(128,128,64); }"
        "QPushButton:default { border-color: rgb(98,98,49); }"
        "QPushButton:disabled, QToolButton:disabled { color: rgb(53,53,26); border-color: rgb(30,30,15); }"));
}

int ask(QWidget *window, QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons buttons,
        QMessageBox::StandardButton byDefault)
{
    QMessageBox box(icon, window->windowTitle(), text, buttons, window);
    box.setDefaultButton(byDefault);
    darken(&box);
    return box.exec();
}

} // namespace

ButtonsEditorOptions ButtonsEditorOptions::standard()
{
    ButtonsEditorOptions o;
    o.folder = QFile::decodeName(SuiteFolders().mdb().c_str());
    o.defaultFolder = QFile::decodeName(deliveredCatalogueFolder().c_str());
    o.chooseImage = [](QWidget *window) {
        // Qt's own dialog, a child of the window, so it takes the window's colours.
        QString start = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        if (!QFileInfo(start).isDir())
            start = QDir::homePath();
        QFileDialog dialog(window, QStringLiteral("Choose a picture"), start, imageFileFilter());
        darken(&dialog);
        dialog.setObjectName(QStringLiteral("PictureDialog"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    };
    o.confirm = [](QWidget *window, const QString &question) {
        return ask(window, QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               == QMessageBox::Yes;
    };
    o.askSave = [](QWidget *window) {
        const int answer = ask(window, QMessageBox::Question,
                               QStringLiteral("The link buttons have changed. Save the changes?"),
                               QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
        return answer == QMessageBox::Save ? 1 : answer == QMessageBox::Discard ? 0 : -1;
    };
    o.showError = [](QWidget *window, const QString &text) {
        ask(window, QMessageBox::Warning, text, QMessageBox::Ok, QMessageBox::Ok);
    };
    return o;
}

} // namespace umb
