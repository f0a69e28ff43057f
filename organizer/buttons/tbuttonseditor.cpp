/*
 * A skinned window that edits the three link catalogues side by side: the constructor opens one
 * LinkCatalogueDocument per catalogue from the options' folder, with a default folder as fallback,
 * then builds the title strip, side buttons and work area. The tab bar chooses which document the
 * grid, text fields and picture boxes show. Each edit goes to the document first, then fillRow
 * refreshes one grid row or showCatalogue rebuilds the grid, and showRowDetails refreshes the
 * fields and button states; m_filling mutes showRowDetails while the grid is refilled. Saving
 * writes each modified document, confirming before a damaged file is replaced, and closing asks to
 * save when any document is modified; dialogs come from callbacks in m_options.
 */
#include "tbuttonseditor.h"

#include "buttonpicture.h"
#include "skinart.h"
#include "skinpalette.h"

#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace umb {

namespace {

using Text = LinkCatalogueDocument::Text;
using Picture = LinkCatalogueDocument::Picture;

// Grid columns; buildWorkArea's header labels list them in this order.
constexpr int kColButton = 0;
constexpr int kColPicture = 1;
constexpr int kColName = 2;
constexpr int kColHint = 3;
constexpr int kColAddress = 4;

// Indexed by int(current()), which is the tab index, so the order follows the tabs.
const char *const kButtonPrefix[] = {"SB", "MB", "EMB"};
// Indexed by int(Picture): Up, Hot, Down.
const char *const kPictureNames[] = {"Up", "Hot", "Down"};

FrameSettings editorFrameSettings()
{
    FrameSettings s;
    s.title = QStringLiteral("Buttons Editor");
    s.outline = standardOutline();
    s.clampToWorkArea = true;
    s.cpuMeter = false;
    return s;
}

// The tabs, grid, fields and small buttons of the work area, in the
// palette's colours (@Name stands for skin::Name).
QString workAreaStyleSheet()
{
    QString sheet = QStringLiteral(
        "QTabBar { background: @Black; }"
        "QTabBar::tab { background: @Black; color: @OliveDim; padding: 3px 14px;"
        " border: 1px solid @OliveDeep; border-bottom: none; }"
        "QTabBar::tab:selected { color: @Olive; border-color: @OliveDim; }"
        "QTableWidget { background: @Black; color: @Olive; gridline-color: @OliveShade;"
        " border: 1px solid @OliveDark; selection-background-color: @OliveDark; selection-color: @OliveGlow; }"
        "QHeaderView::section { background: @OliveNight; color: @OliveMid; border: none;"
        " border-right: 1px solid @OliveDeep; padding: 2px 4px; }"
        "QTableCornerButton::section { background: @OliveNight; border: none; }"
        "QLabel { color: @OliveMid; }"
        "QLabel#InfoLabel { color: @Olive; }"
        "QLabel[picture=\"true\"] { background: @Black; border: 1px solid @OliveDark; }"
        "QLineEdit { background: @EditBase; color: @Olive; border: 1px solid @OliveDeep; padding: 1px 3px; }"
        "QLineEdit:disabled { color: @OliveDark; }"
        "QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @OliveDeep, stop:1 @Black);"
        " color: @Olive; border: 1px solid @OliveDark; border-radius: 3px; padding: 2px 8px; }"
        "QPushButton:hover { color: @OliveGlow; border-color: @Olive; }"
        "QPushButton:pressed { background: @OliveNight; }"
        "QPushButton:disabled { color: @OliveDark; border-color: @OliveShade; }");
    // Longest names first, so "@Olive" does not eat the start of "@OliveDim".
    const std::pair<const char *, QColor> colours[] = {
        {"@OliveNight", skin::OliveNight}, {"@OliveShade", skin::OliveShade}, {"@OliveGlow", skin::OliveGlow},
        {"@OliveDeep", skin::OliveDeep},   {"@OliveDark", skin::OliveDark},   {"@OliveDim", skin::OliveDim},
        {"@OliveMid", skin::OliveMid},     {"@EditBase", skin::EditBase},     {"@Black", skin::Black},
        {"@Olive", skin::Olive},
    };
    for (const auto &[name, colour] : colours)
        sheet.replace(QLatin1String(name), skin::css(colour));
    return sheet;
}

// An arrow on a side button face: the skin has no arrow glyph.
QPixmap arrowFace(bool up, QSize size, skin::ButtonState state)
{
    // For a 74x50 button s is 25: the shaft runs 12.5 pixels each side of the centre and the two
    // head strokes start 8.3 pixels to each side, 4.2 pixels from the centre, and meet at the tip.
    // dir -1 puts the tip at the top; the Down state shifts everything by one pixel.
    QPixmap pm = skin::buttonFace(skin::Glyph::None, size, state);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = state == skin::ButtonState::Hot ? skin::OliveGlow : skin::Olive;
    p.setPen(QPen(c, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const qreal s = size.height() * 0.5;
    QPointF o(size.width() / 2.0, size.height() / 2.0);
    if (state == skin::ButtonState::Down)
        o += QPointF(1, 1);
    const qreal dir = up ? -1 : 1;
    p.drawLine(o + QPointF(0, -dir * s / 2), o + QPointF(0, dir * s / 2));
    p.drawLine(o + QPointF(-s / 3, dir * s / 6), o + QPointF(0, dir * s / 2));
    p.drawLine(o + QPointF(s / 3, dir * s / 6), o + QPointF(0, dir * s / 2));
    return pm;
}

QPixmap pictureOf(const QByteArray &bitmapFile)
{
    // Empty or undecodable bytes give a null pixmap, which callers show as no picture.
    QPixmap pm;
    if (!bitmapFile.isEmpty())
        pm.loadFromData(bitmapFile, "BMP");
    return pm;
}

// The picture as it is, also in a selected row (no selection tint).
QIcon iconOf(const QPixmap &pm)
{
    QIcon icon;
    // A null pixmap gives an empty icon, so a row without an Up picture shows nothing.
    if (pm.isNull())
        return icon;
    icon.addPixmap(pm, QIcon::Normal);
    icon.addPixmap(pm, QIcon::Selected);
    icon.addPixmap(pm, QIcon::Active);
    return icon;
}

} // namespace

// A new document is opened for each catalogue here; an empty defaultFolder passes no default path
// at all.
TButtonsEditor::TButtonsEditor(ButtonsEditorOptions options, QWidget *parent)
    : SkinnedFrame(editorFrameSettings(), parent)
    , m_options(std::move(options))
{
    for (LinkCatalogue which : kLinkCatalogues) {
        const QString name = QString::fromLatin1(linkCatalogueInfo(which).fileName);
        const QString defaults =
            m_options.defaultFolder.isEmpty() ? QString() : QDir(m_options.defaultFolder).filePath(name);
        // m_documents is indexed by size_t(which), the same value current() derives from the tab
        // index.
        m_documents[size_t(which)].open(which, QDir(m_options.folder).filePath(name), defaults);
    }
    // No CPU meter in this program: its label and bar stay away.
    CPULabel->hide();
    ProgressBar->hide();
    buildTitleStrip();
    buildSideButtons();
    buildWorkArea();
    // Runs last, since it fills widgets created by the build steps.
    showCatalogue();
}

void TButtonsEditor::buildTitleStrip()
{
    PathLabel = new QLabel(TopPanel);
    PathLabel->setObjectName(QStringLiteral("PathLabel"));
    // The label sits at a fixed position inside the top panel, not in a layout.
    PathLabel->setGeometry(30, 5, 680, 17);
    QPalette pal = PathLabel->palette();
    pal.setColor(QPalette::WindowText, skin::OliveMid);
    PathLabel->setPalette(pal);
}

void TButtonsEditor::buildSideButtons()
{
    // The five side buttons share one size and are numbered 1 to 5; showRowDetails enables numbers
    // 3 to 5 by those numbers.
    const QSize panel(95, 52);
    const QSize button(74, 50);
    SideButtonGroup &save = addSideButton(1, QStringLiteral("Save"), skin::Glyph::Save, SideButtonRole::Plain, panel, button);
    connect(save.SB, &QAbstractButton::clicked, this, &TButtonsEditor::SB001Click);
    SideButtonGroup &add = addSideButton(2, QStringLiteral("Add Row"), skin::Glyph::Plus, SideButtonRole::Plain, panel, button);
    connect(add.SB, &QAbstractButton::clicked, this, &TButtonsEditor::SB002Click);
    SideButtonGroup &remove =
        addSideButton(3, QStringLiteral("Remove Row"), skin::Glyph::Minus, SideButtonRole::Plain, panel, button);
    connect(remove.SB, &QAbstractButton::clicked, this, &TButtonsEditor::SB003Click);
    SideButtonGroup &up = addSideButton(4, QStringLiteral("Move Up"), skin::Glyph::None, SideButtonRole::Plain, panel, button);
    // The move buttons have no skin glyph, so all three states get drawn arrow faces.
    up.SB->setPictures(arrowFace(true, button, skin::ButtonState::Up), arrowFace(true, button, skin::ButtonState::Hot),
                       arrowFace(true, button, skin::ButtonState::Down));
    connect(up.SB, &QAbstractButton::clicked, this, &TButtonsEditor::SB004Click);
    SideButtonGroup &down =
        addSideButton(5, QStringLiteral("Move Down"), skin::Glyph::None, SideButtonRole::Plain, panel, button);
    down.SB->setPictures(arrowFace(false, button, skin::ButtonState::Up),
                         arrowFace(false, button, skin::ButtonState::Hot),
                         arrowFace(false, button, skin::ButtonState::Down));
    connect(down.SB, &QAbstractButton::clicked, this, &TButtonsEditor::SB005Click);

    save.SB->setToolTip(QStringLiteral("Save the changed catalogues (Ctrl+S)"));
    add.SB->setToolTip(QStringLiteral("Add an empty row after the chosen one"));
    remove.SB->setToolTip(QStringLiteral("Remove the chosen row"));
    up.SB->setToolTip(QStringLiteral("Move the chosen row one button up"));
    down.SB->setToolTip(QStringLiteral("Move the chosen row one button down"));
    // Ctrl+S, as the platform names the Save key sequence, runs the same slot as the Save button.
    auto *saveKey = new QShortcut(QKeySequence::Save, this);
    connect(saveKey, &QShortcut::activated, this, &TButtonsEditor::SB001Click);
}

void TButtonsEditor::buildWorkArea()
{
    CentralPanel->setStyleSheet(workAreaStyleSheet());

    auto *column = new QVBoxLayout(CentralPanel);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(5);

    CatalogueTabs = new QTabBar(CentralPanel);
    CatalogueTabs->setObjectName(QStringLiteral("CatalogueTabs"));
    CatalogueTabs->setDrawBase(false);
    CatalogueTabs->setExpanding(false);
    CatalogueTabs->addTab(QStringLiteral("Web Pages"));
    CatalogueTabs->addTab(QStringLiteral("Web Mail"));
    CatalogueTabs->addTab(QStringLiteral("Applications"));
    connect(CatalogueTabs, &QTabBar::currentChanged, this, &TButtonsEditor::showCatalogue);
    column->addWidget(CatalogueTabs);

    // The grid is display only: NoEditTriggers leaves editing to the fields below, and one whole
    // row at a time can be chosen.
    RowsGrid = new QTableWidget(0, 5, CentralPanel);
    RowsGrid->setObjectName(QStringLiteral("RowsGrid"));
    RowsGrid->setHorizontalHeaderLabels(
        {QStringLiteral("Button"), QStringLiteral("Picture"), QStringLiteral("Name"), QStringLiteral("Hint"),
         QStringLiteral("Address")});
    RowsGrid->verticalHeader()->hide();
    RowsGrid->verticalHeader()->setDefaultSectionSize(30);
    RowsGrid->horizontalHeader()->setHighlightSections(false);
    RowsGrid->horizontalHeader()->setStretchLastSection(true);
    RowsGrid->setColumnWidth(kColButton, 84);
    RowsGrid->setColumnWidth(kColPicture, 48);
    RowsGrid->setColumnWidth(kColName, 150);
    RowsGrid->setColumnWidth(kColHint, 130);
    RowsGrid->setIconSize(QSize(36, 26));
    RowsGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    RowsGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    RowsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RowsGrid->setWordWrap(false);
    // Moving the grid's current cell refreshes the fields below, except while m_filling is set.
    connect(RowsGrid, &QTableWidget::currentCellChanged, this, &TButtonsEditor::showRowDetails);
    column->addWidget(RowsGrid, 1);

    auto *details = new QGridLayout;
    details->setHorizontalSpacing(6);
    details->setVerticalSpacing(4);
    // kFieldNames is indexed by int(field), so its order must match Text: Address, Hint, Name.
    // textEdited fires only on typing, not on setText, so filling the fields in showRowDetails
    // never writes back into the document.
    auto makeEdit = [this](const char *objectName, Text field) {
        auto *edit = new QLineEdit(CentralPanel);
        edit->setObjectName(QString::fromLatin1(objectName));
        static constexpr std::string_view kFieldNames[] = {"Address", "Hint", "Name"};
        edit->setMaxLength(linkTextLimit(kFieldNames[int(field)]));
        connect(edit, &QLineEdit::textEdited, this, [this, field](const QString &v) { textEdited(field, v); });
        return edit;
    };
    AddressEdit = makeEdit("AddressEdit", Text::Address);
    HintEdit = makeEdit("HintEdit", Text::Hint);
    NameEdit = makeEdit("NameEdit", Text::Name);
    details->addWidget(new QLabel(QStringLiteral("Address:"), CentralPanel), 0, 0);
    details->addWidget(AddressEdit, 0, 1, 1, 3);
    details->addWidget(new QLabel(QStringLiteral("Hint:"), CentralPanel), 1, 0);
    details->addWidget(HintEdit, 1, 1);
    details->addWidget(new QLabel(QStringLiteral("Name:"), CentralPanel), 1, 2);
    details->addWidget(NameEdit, 1, 3);
    details->setColumnStretch(1, 1);
    details->setColumnStretch(3, 1);
    column->addLayout(details);

    auto *pictures = new QHBoxLayout;
    pictures->setSpacing(6);
    // Picture(i) and kPictureNames[i] pair by index; each lambda captures its own which.
    for (int i = 0; i < 3; ++i) {
        const auto which = Picture(i);
        auto *caption = new QLabel(QString::fromLatin1(kPictureNames[i]) + QLatin1Char(':'), CentralPanel);
        PictureImages[size_t(i)] = new QLabel(CentralPanel);
        PictureImages[size_t(i)]->setObjectName(QString::fromLatin1(kPictureNames[i]) + QStringLiteral("Image"));
        PictureImages[size_t(i)]->setProperty("picture", true);
        PictureImages[size_t(i)]->setFixedSize(68, 52);
        PictureImages[size_t(i)]->setAlignment(Qt::AlignCenter);
        PictureButtons[size_t(i)] = new QPushButton(QStringLiteral("Choose..."), CentralPanel);
        PictureButtons[size_t(i)]->setObjectName(QString::fromLatin1(kPictureNames[i]) + QStringLiteral("Button"));
        PictureButtons[size_t(i)]->setToolTip(QStringLiteral("Choose the %1 picture from an image file")
                                                  .arg(QString::fromLatin1(kPictureNames[i]).toLower()));
        connect(PictureButtons[size_t(i)], &QPushButton::clicked, this, [this, which] { choosePicture(which); });
        ClearButtons[size_t(i)] = new QPushButton(QStringLiteral("Clear"), CentralPanel);
        ClearButtons[size_t(i)]->setObjectName(QString::fromLatin1(kPictureNames[i]) + QStringLiteral("Clear"));
        connect(ClearButtons[size_t(i)], &QPushButton::clicked, this, [this, which] { clearPicture(which); });
        auto *buttons = new QVBoxLayout;
        buttons->setSpacing(3);
        buttons->addWidget(PictureButtons[size_t(i)]);
        buttons->addWidget(ClearButtons[size_t(i)]);
        pictures->addWidget(caption);
        pictures->addWidget(PictureImages[size_t(i)]);
        pictures->addLayout(buttons);
        // Spacing goes between the three picture groups only, not after the last.
        if (i < 2)
            pictures->addSpacing(8);
    }
    pictures->addStretch(1);
    column->addLayout(pictures);

    InfoLabel = new QLabel(CentralPanel);
    InfoLabel->setObjectName(QStringLiteral("InfoLabel"));
    InfoLabel->setWordWrap(true);
    InfoLabel->setMinimumHeight(28);
    InfoLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(InfoLabel);
}

LinkCatalogue TButtonsEditor::current() const
{
    // currentIndex() is -1 when the bar has no tab; clamping keeps the cast a valid catalogue.
    return LinkCatalogue(std::max(0, CatalogueTabs->currentIndex()));
}

int TButtonsEditor::currentRow() const
{
    return RowsGrid->currentRow();
}

bool TButtonsEditor::isModified() const
{
    // True when any of the three documents is modified, not only the one on the current tab.
    return std::any_of(m_documents.begin(), m_documents.end(),
                       [](const LinkCatalogueDocument &d) { return d.isModified(); });
}

void TButtonsEditor::showCatalogue()
{
    const LinkCatalogueDocument &doc = document(current());
    PathLabel->setText(doc.path());
    // setRowCount and filling can move the current cell; m_filling stops showRowDetails from
    // reading half filled rows until selectRow calls it once afterwards.
    m_filling = true;
    RowsGrid->setRowCount(doc.rowCount());
    for (int r = 0; r < doc.rowCount(); ++r)
        fillRow(r);
    m_filling = false;
    // An empty catalogue selects nothing, which disables the fields and row buttons.
    selectRow(doc.rowCount() > 0 ? 0 : -1);

    switch (doc.origin()) {
    case LinkCatalogueDocument::Origin::Damaged:
        setInfo(QStringLiteral("This catalogue cannot be read: %1 It is kept as it is unless you save and confirm.")
                    .arg(doc.message()));
        break;
    case LinkCatalogueDocument::Origin::Delivered:
        setInfo(QStringLiteral("The delivered buttons: the organizer copies them here at its first start, or Save does."));
        break;
    case LinkCatalogueDocument::Origin::New:
        setInfo(QStringLiteral("The catalogue does not exist yet: add rows and save to create it."));
        break;
    case LinkCatalogueDocument::Origin::File:
        // A file that opened normally shows its message, which may be empty and so clears the
        // previous tab's note.
        setInfo(doc.message());
        break;
    }
}

void TButtonsEditor::fillRow(int row)
{
    const LinkCatalogueDocument &doc = document(current());
    const LinkCatalogueInfo &info = linkCatalogueInfo(current());
    const int buttons = int(info.buttons);
    // If info.buttons is 12 and the first tab has three rows, row 0 reads "SB1" and the last row
    // reads "SB3 to SB12"; a row at index 12 or beyond reads "not shown" in the dim colour.
    const QString prefix = QString::fromLatin1(kButtonPrefix[int(current())]);
    // The button this row fills; the last row also fills the buttons after it.
    QString label = QStringLiteral("not shown");
    if (row < buttons) {
        label = prefix + QString::number(row + 1);
        if (row == doc.rowCount() - 1 && row < buttons - 1)
            label += QStringLiteral(" to ") + prefix + QString::number(buttons);
    }
    // Reuses the row's item or creates one and hands it to the grid.
    auto set = [this, row](int col, const QString &text) {
        auto *item = RowsGrid->item(row, col);
        if (!item) {
            item = new QTableWidgetItem;
            RowsGrid->setItem(row, col, item);
        }
        item->setText(text);
        return item;
    };
    QTableWidgetItem *buttonItem = set(kColButton, label);
    buttonItem->setForeground(row < buttons ? skin::Olive : skin::OliveDark);
    set(kColPicture, QString())->setIcon(iconOf(pictureOf(doc.picture(row, Picture::Up))));
    set(kColName, doc.text(row, Text::Name));
    set(kColHint, doc.text(row, Text::Hint));
    set(kColAddress, doc.text(row, Text::Address));
}

void TButtonsEditor::selectRow(int row)
{
    // setCurrentCell(-1, -1) clears the current cell.
    if (row >= 0)
        RowsGrid->setCurrentCell(row, kColName);
    else
        RowsGrid->setCurrentCell(-1, -1);
    // Called directly, since currentCellChanged does not fire when the cell stays the same.
    showRowDetails();
}

void TButtonsEditor::showRowDetails()
{
    if (m_filling)
        return;
    const LinkCatalogueDocument &doc = document(current());
    const int row = currentRow();
    // has also rejects a current row beyond the document's rows.
    const bool has = row >= 0 && row < doc.rowCount();
    for (QLineEdit *e : {AddressEdit, HintEdit, NameEdit})
        e->setEnabled(has);
    for (size_t i = 0; i < 3; ++i) {
        PictureButtons[i]->setEnabled(has);
        // Clear is offered only when that picture exists.
        ClearButtons[i]->setEnabled(has && !doc.picture(row, Picture(i)).isEmpty());
        PictureImages[i]->setPixmap(has ? pictureOf(doc.picture(row, Picture(i))) : QPixmap());
    }
    AddressEdit->setText(has ? doc.text(row, Text::Address) : QString());
    HintEdit->setText(has ? doc.text(row, Text::Hint) : QString());
    NameEdit->setText(has ? doc.text(row, Text::Name) : QString());
    // Side buttons 3, 4 and 5 are Remove, Move Up and Move Down; Move Up needs a row above, Move
    // Down one below.
    sideButton(3)->SB->setEnabled(has);
    sideButton(4)->SB->setEnabled(has && row > 0);
    sideButton(5)->SB->setEnabled(has && row < doc.rowCount() - 1);
}

void TButtonsEditor::textEdited(Text field, const QString &value)
{
    const int row = currentRow();
    LinkCatalogueDocument &doc = document(current());
    // No chosen row, no edit. Only the grid row is refreshed; the fields keep their text and
    // cursor.
    if (row < 0 || row >= doc.rowCount())
        return;
    doc.setText(row, field, value);
    fillRow(row);
}

void TButtonsEditor::choosePicture(Picture which)
{
    const int row = currentRow();
    LinkCatalogueDocument &doc = document(current());
    // Without a chooseImage callback choosing does nothing; an empty path means the choice was
    // cancelled.
    if (row < 0 || row >= doc.rowCount() || !m_options.chooseImage)
        return;
    const QString path = m_options.chooseImage(this);
    if (path.isEmpty())
        return;
    QString error;
    // The bitmap is made at this catalogue's button size; on failure it is empty and error holds
    // the reason.
    const QByteArray bitmap = buttonBitmapFromFile(path, linkButtonSize(int(current())), &error);
    if (bitmap.isEmpty()) {
        m_options.showError(this, error);
        return;
    }
    doc.setPicture(row, which, bitmap);
    // A new row's button would vanish under the mouse without a hot and a
    // down picture: the normal picture stands in until others are chosen.
    if (which == Picture::Up) {
        // Only empty Hot and Down pictures take the copy; pictures already chosen stay.
        for (Picture other : {Picture::Hot, Picture::Down}) {
            if (doc.picture(row, other).isEmpty())
                doc.setPicture(row, other, bitmap);
        }
    }
    fillRow(row);
    showRowDetails();
}

void TButtonsEditor::clearPicture(Picture which)
{
    const int row = currentRow();
    LinkCatalogueDocument &doc = document(current());
    if (row < 0 || row >= doc.rowCount())
        return;
    // An empty array stores no picture, so picture() returns empty and Clear is disabled again.
    doc.setPicture(row, which, {});
    fillRow(row);
    showRowDetails();
}

void TButtonsEditor::SB001Click()
{
    saveAll();
}

// Each modified document is saved on its own: a declined confirmation or a failed save leaves it
// modified and the loop goes on. Unmodified documents, damaged ones included, are never written.
// Returns true only when no document remains modified, which closeEvent relies on.
bool TButtonsEditor::saveAll()
{
    QStringList saved;
    for (LinkCatalogueDocument &doc : m_documents) {
        if (!doc.isModified())
            continue;
        bool replace = false;
        if (doc.origin() == LinkCatalogueDocument::Origin::Damaged) {
            replace = m_options.confirm(
                this, QStringLiteral("%1 cannot be read:\n%2\n\nReplace it with the rows shown here? "
                                     "The damaged file is kept as %1.damaged.")
                          .arg(doc.path(), doc.message()));
            if (!replace)
                continue;
        }
        QString error;
        if (!doc.save(&error, replace)) {
            m_options.showError(this, error);
            continue;
        }
        saved << QString::fromLatin1(linkCatalogueInfo(doc.which()).fileName);
    }
    // The note lists only the files actually written this time.
    if (!saved.isEmpty())
        setInfo(QStringLiteral("Saved %1. Pagewarden shows the changes at its next start.")
                    .arg(saved.join(QStringLiteral(", "))));
    return !isModified();
}

void TButtonsEditor::SB002Click()
{
    LinkCatalogueDocument &doc = document(current());
    // Inserts after the chosen row; with no row chosen, currentRow() is -1 and the new row goes
    // first. The grid is rebuilt, so the row is selected after showCatalogue.
    const int row = doc.insertRow(currentRow() + 1);
    showCatalogue();
    selectRow(row);
    AddressEdit->setFocus();
}

void TButtonsEditor::SB003Click()
{
    const int row = currentRow();
    LinkCatalogueDocument &doc = document(current());
    if (row < 0 || row >= doc.rowCount())
        return;
    doc.removeRow(row);
    showCatalogue();
    // Keeps the same index, or the new last row; removing the only row gives -1 and selects
    // nothing.
    selectRow(std::min(row, doc.rowCount() - 1));
}

void TButtonsEditor::SB004Click()
{
    const int row = currentRow();
    // Also returns when no row is chosen, since currentRow() is then -1.
    if (row <= 0)
        return;
    document(current()).moveRow(row, row - 1);
    showCatalogue();
    selectRow(row - 1);
}

void TButtonsEditor::SB005Click()
{
    const int row = currentRow();
    LinkCatalogueDocument &doc = document(current());
    // The last row, or no row, cannot move down.
    if (row < 0 || row + 1 >= doc.rowCount())
        return;
    doc.moveRow(row, row + 1);
    showCatalogue();
    selectRow(row + 1);
}

void TButtonsEditor::setInfo(const QString &text)
{
    InfoLabel->setText(text);
}

void TButtonsEditor::FormShow()
{
    // Damaged catalogues are reported once per window, however often it is shown.
    if (m_damageShown)
        return;
    m_damageShown = true;
    QStringList damaged;
    for (const LinkCatalogueDocument &doc : m_documents) {
        if (doc.origin() == LinkCatalogueDocument::Origin::Damaged)
            damaged << QStringLiteral("%1:\n%2").arg(doc.path(), doc.message());
    }
    if (damaged.isEmpty() || !m_options.showError)
        return;
    const QString text = QStringLiteral("These link catalogues cannot be read and are shown empty:\n\n%1\n\n"
                                        "They are not replaced unless you save and confirm.")
                             .arg(damaged.join(QStringLiteral("\n\n")));
    // After the window is up, so the message stands in front of it.
    QTimer::singleShot(0, this, [this, text] { m_options.showError(this, text); });
}

void TButtonsEditor::closeEvent(QCloseEvent *event)
{
    // Without an askSave callback the window closes at once. A negative answer cancels; a positive
    // one saves and closes only if saveAll leaves nothing modified; zero closes without saving.
    if (isModified() && m_options.askSave) {
        const int answer = m_options.askSave(this);
        if (answer < 0 || (answer > 0 && !saveAll())) {
            event->ignore();
            return;
        }
    }
    SkinnedFrame::closeEvent(event);
}

} // namespace umb
