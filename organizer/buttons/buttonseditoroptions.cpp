#include "buttonseditoroptions.h"

#include "buttonpicture.h"
#include "linkcatalogues.h"
#include "suitefolders.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>

namespace umb {

ButtonsEditorOptions ButtonsEditorOptions::standard()
{
    ButtonsEditorOptions o;
    o.folder = QFile::decodeName(SuiteFolders().mdb().c_str());
    o.defaultFolder = QFile::decodeName(deliveredCatalogueFolder().c_str());
    o.chooseImage = [](QWidget *window) {
        // Qt's own dialog, a child of the window, so it takes the window's colours.
        QFileDialog dialog(window, QStringLiteral("Choose a picture"),
                           QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), imageFileFilter());
        dialog.setObjectName(QStringLiteral("PictureDialog"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    };
    o.confirm = [](QWidget *window, const QString &question) {
        return QMessageBox::question(window, window->windowTitle(), question, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No)
               == QMessageBox::Yes;
    };
    o.askSave = [](QWidget *window) {
        const auto answer = QMessageBox::question(
            window, window->windowTitle(), QStringLiteral("The link buttons have changed. Save the changes?"),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
        return answer == QMessageBox::Save ? 1 : answer == QMessageBox::Discard ? 0 : -1;
    };
    o.showError = [](QWidget *window, const QString &text) {
        QMessageBox::warning(window, window->windowTitle(), text);
    };
    return o;
}

} // namespace umb
