/*
 * Builds the editor's real setup: the suite's catalogue folders, plus lambdas that open Qt message
 * boxes and a file dialog. Every dialog is parented to the calling window, and the message boxes
 * take its title, so they stay on top of it and share its look.
 */
#include "buttonseditoroptions.h"

#include "buttonpicture.h"
#include "dialogstyle.h"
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

// exec returns the StandardButton that closed the box, which the callers compare against.
int ask(QWidget *window, QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons buttons,
        QMessageBox::StandardButton byDefault)
{
    QMessageBox box(icon, window->windowTitle(), text, buttons, window);
    box.setDefaultButton(byDefault);
    skin::styleDialog(&box);
    return box.exec();
}

} // namespace

ButtonsEditorOptions ButtonsEditorOptions::standard()
{
    ButtonsEditorOptions o;
    // decodeName turns the locally encoded path into a QString.
    o.folder = QFile::decodeName(SuiteFolders().mdb().c_str());
    o.defaultFolder = QFile::decodeName(deliveredCatalogueFolder().c_str());
    o.chooseImage = [](QWidget *window) {
        QString start = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        // Falls back to home when no Pictures folder exists.
        if (!QFileInfo(start).isDir())
            start = QDir::homePath();
        QFileDialog dialog(window, QStringLiteral("Choose a picture"), start, imageFileFilter());
        dialog.setObjectName(QStringLiteral("PictureDialog"));
        // Qt's own dialog in the suite's colours, as the suite's message boxes.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        skin::styleDialog(&dialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        // Cancelling gives an empty string, which the editor takes as no choice.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    };
    o.confirm = [](QWidget *window, const QString &question) {
        // No is the default so that pressing Enter never confirms by accident.
        return ask(window, QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               == QMessageBox::Yes;
    };
    o.askSave = [](QWidget *window) {
        const int answer = ask(window, QMessageBox::Question,
                               QStringLiteral("The link buttons have changed. Save the changes?"),
                               QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
        // Save maps to 1 and Discard to 0. Anything else, such as Cancel or closing the box, maps
        // to -1, keeping the editor open.
        return answer == QMessageBox::Save ? 1 : answer == QMessageBox::Discard ? 0 : -1;
    };
    o.showError = [](QWidget *window, const QString &text) {
        ask(window, QMessageBox::Warning, text, QMessageBox::Ok, QMessageBox::Ok);
    };
    return o;
}

} // namespace umb
