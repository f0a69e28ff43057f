/*
 * Drives TButtonsEditor through Qt Test over a temporary folder, with every dialog replaced by a
 * Harness callback that returns a set answer and records the call. Each test builds a fresh
 * Harness and editor, works the tabs, grid, fields and side buttons, then checks the widgets and
 * the files on disk. Saved files are read back through organizerView, the way the organizer loads
 * them, so the tests check what the organizer would show. main runs these tests after the
 * LinkCatalogueDocument tests.
 */
#include "linkcataloguedocument_test.h"

#include "bitmapfile.h"
#include "linkcatalogues.h"
#include "skinnedframe.h"
#include "tbuttonseditor.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using umb::LinkCatalogue;
using umb::TButtonsEditor;

namespace {

// The editor over a folder of the test, with the dialogs answered by the test.
struct Harness {
    // Removed with its contents when the Harness goes, so no test sees another's files.
    QTemporaryDir dir;
    QString image;              // what the picture dialog returns
    bool confirmAnswer = false; // what a yes/no question gets
    int saveAnswer = 0;         // what closing with changes gets
    QStringList errors, questions;
    int askedToSave = 0;

    // The dialog lambdas capture this, so setting image, confirmAnswer or saveAnswer before a
    // click decides what the editor is told; the Harness must outlive the editor.
    umb::ButtonsEditorOptions options(bool withDefaults = true)
    {
        umb::ButtonsEditorOptions o;
        o.folder = dir.path();
        if (withDefaults)
            o.defaultFolder = QString::fromStdString(umb::deliveredCatalogueFolder());
        o.chooseImage = [this](QWidget *) { return image; };
        o.confirm = [this](QWidget *, const QString &q) {
            questions << q;
            return confirmAnswer;
        };
        o.askSave = [this](QWidget *) {
            ++askedToSave;
            return saveAnswer;
        };
        o.showError = [this](QWidget *, const QString &text) { errors << text; };
        return o;
    }
    QString path(const char *file) const { return dir.filePath(QString::fromLatin1(file)); }
};

QStringList column(const QTableWidget *grid, int col)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << grid->item(r, col)->text();
    return out;
}

// Starts from the catalogue's full button list, lets loadLinkCatalogue fill it from the file and
// collects the error texts it returns when errors is given.
std::vector<umb::LinkButton> organizerView(const QString &path, LinkCatalogue which, QStringList *errors = nullptr)
{
    std::vector<umb::LinkButton> buttons(umb::linkCatalogueInfo(which).buttons);
    for (const std::string &e : umb::loadLinkCatalogue(QFile::encodeName(path).toStdString(), which, buttons)) {
        if (errors)
            *errors << QString::fromStdString(e);
    }
    return buttons;
}

// Numbers match SB001Click to SB005Click: 1 saves, 2 adds, 3 removes, 4 moves up, 5 moves down.
void clickSide(TButtonsEditor &w, int number)
{
    QTest::mouseClick(w.sideButton(number)->SB, Qt::LeftButton);
}

} // namespace

class TButtonsEditorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listsTheDeliveredCataloguesWithTheirButtons();
    void editsRowsAndSavesWhatTheOrganizerShows();
    void lastRowNamesTheButtonsItRepeats();
    void damagedCatalogueIsReportedAndKept();
    void closingWithChangesAsks();
};

void TButtonsEditorTest::listsTheDeliveredCataloguesWithTheirButtons()
{
    Harness h;
    TButtonsEditor w(h.options());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The delivered web page catalogue has one row for each of SB1 to SB12, and the first row is
    // chosen on show, so its address fills the field.
    QCOMPARE(w.RowsGrid->rowCount(), 12);
    QCOMPARE(w.RowsGrid->item(0, 0)->text(), QStringLiteral("SB1"));
    QCOMPARE(w.RowsGrid->item(11, 0)->text(), QStringLiteral("SB12"));
    QVERIFY(!w.RowsGrid->item(0, 1)->icon().isNull());
    QCOMPARE(w.AddressEdit->text(), QStringLiteral("https://duckduckgo.com/"));
    QVERIFY(w.PictureImages[0]->pixmap().size() == QSize(48, 48));

    w.CatalogueTabs->setCurrentIndex(int(LinkCatalogue::WebMail));
    QCOMPARE(column(w.RowsGrid, 0), (QStringList{QStringLiteral("MB1"), QStringLiteral("MB2")}));
    w.CatalogueTabs->setCurrentIndex(int(LinkCatalogue::Apps));
    QCOMPARE(column(w.RowsGrid, 4).first(), QStringLiteral("routelark"));
    QCOMPARE(w.PictureImages[1]->pixmap().size(), QSize(64, 48));
    QVERIFY(!w.isModified());
    QVERIFY(h.errors.isEmpty());
    QVERIFY(!QFile::exists(h.path("WebPages.XML"))); // nothing written unasked
}

void TButtonsEditorTest::editsRowsAndSavesWhatTheOrganizerShows()
{
    Harness h;
    QImage picture(200, 200, QImage::Format_RGB32);
    picture.fill(QColor(0, 160, 0));
    h.image = h.dir.filePath(QStringLiteral("green.png"));
    QVERIFY(picture.save(h.image));

    TButtonsEditor w(h.options());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.CatalogueTabs->setCurrentIndex(int(LinkCatalogue::WebMail));

    // Add a third row after MB1, fill it in, give it a picture and move it up.
    w.RowsGrid->setCurrentCell(0, 2);
    // Row 0 is current, so the new row goes in after it at row 1 and becomes current.
    clickSide(w, 2);
    QCOMPARE(w.RowsGrid->rowCount(), 3);
    QCOMPARE(w.currentRow(), 1);
    QTest::keyClicks(w.AddressEdit, QStringLiteral("https://mail.example.org/"));
    QTest::keyClicks(w.HintEdit, QStringLiteral("Example mail"));
    QTest::keyClicks(w.NameEdit, QStringLiteral("Example"));
    QCOMPARE(w.RowsGrid->item(1, 4)->text(), QStringLiteral("https://mail.example.org/"));
    QTest::mouseClick(w.PictureButtons[0], Qt::LeftButton);
    QCOMPARE(w.PictureImages[0]->pixmap().size(), QSize(58, 44)); // the mail button's size
    clickSide(w, 4);
    QCOMPARE(w.currentRow(), 0);
    QCOMPARE(column(w.RowsGrid, 2).first(), QStringLiteral("Example"));
    // Remove the delivered second mail service (now the last row).
    w.RowsGrid->setCurrentCell(2, 2);
    clickSide(w, 3);
    QCOMPARE(w.RowsGrid->rowCount(), 2);
    QVERIFY(w.isModified());

    // Only the changed mail catalogue is written, and the info line names it.
    clickSide(w, 1);
    QVERIFY(!w.isModified());
    QVERIFY2(h.errors.isEmpty(), qPrintable(h.errors.join('\n')));
    QVERIFY(w.InfoLabel->text().contains(QStringLiteral("WebMail.XML")));
    QVERIFY(!QFile::exists(h.path("WebPages.XML"))); // unchanged catalogues are not written

    QStringList errors;
    const auto mail = organizerView(h.path("WebMail.XML"), LinkCatalogue::WebMail, &errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    QCOMPARE(mail[0].address, std::string("https://mail.example.org/"));
    QCOMPARE(mail[0].hint, std::string("Example mail"));
    QCOMPARE(mail[0].name, std::string("Example"));
    QCOMPARE(mail[1].address, std::string("https://mail.google.com/"));
    QVERIFY(umb::isBitmapFile(mail[0].up));
    const QImage up = QImage::fromData(QByteArray::fromStdString(mail[0].up), "BMP");
    QCOMPARE(up.size(), QSize(58, 44));
    // Fitted without stretching, the 200x200 square becomes 44x44 inside the 58x44 bitmap, so the
    // middle column 29 is green while column 2 falls in the black margin.
    QCOMPARE(up.pixelColor(29, 22), QColor(0, 160, 0));
    QCOMPARE(up.pixelColor(2, 22), QColor(Qt::black));
    // The new row had no hot and down pictures: they took the normal one.
    QCOMPARE(mail[0].hot, mail[0].up);
    QCOMPARE(mail[0].down, mail[0].up);
}

void TButtonsEditorTest::lastRowNamesTheButtonsItRepeats()
{
    Harness h;
    TButtonsEditor w(h.options());
    // Nine removals from row 0 leave three rows; the last one stands for every button from SB3 on.
    for (int i = 0; i < 9; ++i) {
        w.RowsGrid->setCurrentCell(0, 2);
        clickSide(w, 3);
    }
    QCOMPARE(column(w.RowsGrid, 0),
             (QStringList{QStringLiteral("SB1"), QStringLiteral("SB2"), QStringLiteral("SB3 to SB12")}));
    // Past the twelfth button a row fills none.
    for (int i = 0; i < 10; ++i)
        clickSide(w, 2);
    // Ten adds make thirteen rows; the one at index 12 has no button left to fill.
    QCOMPARE(w.RowsGrid->item(12, 0)->text(), QStringLiteral("not shown"));
    QCOMPARE(w.RowsGrid->item(11, 0)->text(), QStringLiteral("SB12"));
}

void TButtonsEditorTest::damagedCatalogueIsReportedAndKept()
{
    Harness h;
    // A catalogue cut off inside its metadata.
    const QByteArray damaged = "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"No\"";
    {
        QFile f(h.path("WebMail.XML"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(damaged);
    }
    TButtonsEditor w(h.options());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Waits, processing events, until exactly one error has been reported; the other catalogues
    // have no file and load from the defaults.
    QTRY_COMPARE(h.errors.size(), 1);
    QVERIFY2(h.errors[0].contains(h.path("WebMail.XML")), qPrintable(h.errors[0]));

    w.CatalogueTabs->setCurrentIndex(int(LinkCatalogue::WebMail));
    // The unreadable catalogue shows no rows and disabled fields, but adding a row below still
    // gives a row to type into.
    QCOMPARE(w.RowsGrid->rowCount(), 0);
    QVERIFY(!w.AddressEdit->isEnabled());
    QVERIFY(w.InfoLabel->text().contains(QStringLiteral("cannot be read")));
    clickSide(w, 2);
    QTest::keyClicks(w.AddressEdit, QStringLiteral("https://mail.example.org/"));

    // Saving over a damaged file asks first; a no keeps the file byte for byte and the changes
    // pending.
    h.confirmAnswer = false;
    clickSide(w, 1);
    QCOMPARE(h.questions.size(), 1);
    QVERIFY(w.isModified());
    QFile kept(h.path("WebMail.XML"));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), damaged);
    kept.close();

    // A yes writes the catalogue and keeps the damaged file beside it under a .damaged suffix.
    h.confirmAnswer = true;
    clickSide(w, 1);
    QVERIFY(!w.isModified());
    QCOMPARE(organizerView(h.path("WebMail.XML"), LinkCatalogue::WebMail)[1].address,
             std::string("https://mail.example.org/"));
    QVERIFY(QFile::exists(h.path("WebMail.XML.damaged")));
}

void TButtonsEditorTest::closingWithChangesAsks()
{
    Harness h;
    TButtonsEditor w(h.options(false));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.RowsGrid->rowCount(), 0); // no catalogue, no defaults
    clickSide(w, 2);

    h.saveAnswer = -1;
    QTest::mouseClick(w.WB002, Qt::LeftButton);
    QCOMPARE(h.askedToSave, 1);
    QVERIFY(w.isVisible());

    // 1 saves and closes; one row still loads into all twelve web page buttons, and the untouched
    // mail catalogue is not written.
    h.saveAnswer = 1;
    QTest::mouseClick(w.WB002, Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QCOMPARE(organizerView(h.path("WebPages.XML"), LinkCatalogue::WebPages).size(), 12u);
    QVERIFY(QFile::exists(h.path("WebPages.XML")));
    QVERIFY(!QFile::exists(h.path("WebMail.XML")));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    LinkCatalogueDocumentTest document;
    TButtonsEditorTest editor;
    // OR-ing the results gives a nonzero exit if either test object fails.
    int status = QTest::qExec(&document, argc, argv);
    status |= QTest::qExec(&editor, argc, argv);
    return status;
}

#include "tbuttonseditor_test.moc"
