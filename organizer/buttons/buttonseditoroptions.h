#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace umb {

// Where the buttons editor finds its catalogues and how it asks the user;
// tests replace the dialogs.
struct ButtonsEditorOptions {
    // The catalogues the organizer reads (<documents>/Vantrel/MDB/).
    QString folder;
    // The defaults delivered with the suite, shown while a catalogue does not exist yet.
    QString defaultFolder;

    // Picks an image file; empty when the user cancels.
    std::function<QString(QWidget *window)> chooseImage;
    // Asks a yes/no question; true for yes.
    std::function<bool(QWidget *window, const QString &question)> confirm;
    // On closing with unsaved changes: 1 save, 0 discard, -1 stay open.
    std::function<int(QWidget *window)> askSave;
    // Shows a problem in a message box.
    std::function<void(QWidget *window, const QString &text)> showError;

    // The suite's folders and the real dialogs.
    static ButtonsEditorOptions standard();
};

} // namespace umb
