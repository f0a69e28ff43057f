#pragma once

#include "buttonseditoroptions.h"
#include "linkcataloguedocument.h"
#include "skinnedframe.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTableWidget;

namespace umb {

// The buttons editor: edits the organizer's three link catalogues (web pages,
// web mail, applications). The side column saves and adds, removes and moves
// rows; the tabs choose the catalogue; the grid lists its rows with the
// button each one fills; below it the chosen row's address, hint, name and
// its three pictures. The organizer reads the catalogues at its next start.
class TButtonsEditor : public SkinnedFrame {
    Q_OBJECT
public:
    explicit TButtonsEditor(ButtonsEditorOptions options = ButtonsEditorOptions::standard(),
                            QWidget *parent = nullptr);

    LinkCatalogueDocument &document(LinkCatalogue which) { return m_documents[size_t(which)]; }
    LinkCatalogue current() const;
    int currentRow() const;
    bool isModified() const;

    // The commands, as the side buttons and the picture buttons run them.
    void SB001Click(); // save every changed catalogue
    void SB002Click(); // add a row after the current one
    void SB003Click(); // remove the current row
    void SB004Click(); // move the current row up
    void SB005Click(); // move the current row down
    void choosePicture(LinkCatalogueDocument::Picture which);
    void clearPicture(LinkCatalogueDocument::Picture which);

    QTabBar *CatalogueTabs = nullptr;
    QTableWidget *RowsGrid = nullptr;
    QLineEdit *AddressEdit = nullptr;
    QLineEdit *HintEdit = nullptr;
    QLineEdit *NameEdit = nullptr;
    std::array<QLabel *, 3> PictureImages{};
    std::array<QPushButton *, 3> PictureButtons{};
    std::array<QPushButton *, 3> ClearButtons{};
    QLabel *InfoLabel = nullptr;
    QLabel *PathLabel = nullptr;

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildTitleStrip();
    void buildSideButtons();
    void buildWorkArea();
    void showCatalogue();
    void fillRow(int row);
    void showRowDetails();
    void selectRow(int row);
    void textEdited(LinkCatalogueDocument::Text field, const QString &value);
    void setInfo(const QString &text);
    bool saveAll();

    ButtonsEditorOptions m_options;
    std::array<LinkCatalogueDocument, 3> m_documents;
    bool m_damageShown = false;
    bool m_filling = false;
};

} // namespace umb
