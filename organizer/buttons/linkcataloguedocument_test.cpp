/*
 * Qt Test cases that open LinkCatalogueDocument objects on files in a temporary directory, edit
 * and save them, then read the written file back through the organizer's own loader to check what
 * it would show. The helpers build catalogue XML by hand, so cases can vary the type of the No
 * field, drop or add fields, or cut a file short. Each case gets its own QTemporaryDir, so files
 * from one case never reach another. Two cases leave the document aside and check how buttonBitmap
 * fits images to a button and that buttonBitmapFromFile refuses a file that is not an image.
 */
#include "linkcataloguedocument_test.h"

#include "bitmapfile.h"
#include "buttonpicture.h"
#include "linkcataloguedocument.h"
#include "linkcatalogues.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using umb::LinkCatalogue;
using umb::LinkCatalogueDocument;
using Text = LinkCatalogueDocument::Text;
using Picture = LinkCatalogueDocument::Picture;

namespace {

// An unopenable file and an empty file both give an empty array, so a comparison against expected
// bytes fails instead of crashing.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // QVERIFY in a void helper returns only from the helper, so on failure the calling test goes
    // on and fails at its later checks.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Fills one colour and encodes it at the same size through umb::buttonBitmap; later checks compare
// saved pictures byte for byte with a fresh call, so they rely on equal colours giving equal
// bytes.
QByteArray solidBitmap(QColor colour, QSize size = {48, 48})
{
    QImage image(size, QImage::Format_RGB888);
    image.fill(colour);
    return umb::buttonBitmap(image, size);
}

// A catalogue by hand: the "No" field of the given type, rows given by their No.
QByteArray handCatalogue(const QString &noType, const QStringList &nos, const QString &extraField = {})
{
    QByteArray xml = "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"No\" fieldtype=\""
                     + noType.toUtf8() + "\"/>";
    for (const char *f : {"Up", "Hot", "Down"})
        xml += QByteArray("<FIELD attrname=\"") + f + "\" fieldtype=\"bin.hex\" SUBTYPE=\"Graphics\"/>";
    for (const char *f : {"Address", "Hint", "Name"})
        xml += QByteArray("<FIELD attrname=\"") + f + "\" fieldtype=\"string\" WIDTH=\"255\"/>";
    if (!extraField.isEmpty())
        xml += "<FIELD attrname=\"" + extraField.toUtf8() + "\" fieldtype=\"string\" WIDTH=\"20\"/>";
    xml += "</FIELDS></METADATA><ROWDATA>";
    for (const QString &no : nos) {
        xml += "<ROW No=\"" + no.toUtf8() + "\" Address=\"https://" + no.toUtf8() + ".example/\" Hint=\"h" + no.toUtf8()
               + "\" Name=\"n" + no.toUtf8() + "\"";
        if (!extraField.isEmpty())
            xml += " " + extraField.toUtf8() + "=\"keep " + no.toUtf8() + "\"";
        xml += "/>";
    }
    return xml + "</ROWDATA></DATAPACKET>";
}

// The vector is sized to the catalogue's button count before loadLinkCatalogue fills it; its error
// strings are collected only when errors is given, otherwise dropped. The path goes through
// QFile::encodeName for the std::string API.
std::vector<umb::LinkButton> organizerView(const QString &path, LinkCatalogue which, QStringList *errors = nullptr)
{
    std::vector<umb::LinkButton> buttons(umb::linkCatalogueInfo(which).buttons);
    for (const std::string &e : umb::loadLinkCatalogue(QFile::encodeName(path).toStdString(), which, buttons)) {
        if (errors)
            *errors << QString::fromStdString(e);
    }
    return buttons;
}

} // namespace

// What the editor saves is what the organizer shows: rows in the editor's
// order, texts and pictures as set.
void LinkCatalogueDocumentTest::savedRowsReadBackByTheOrganizer()
{
    QTemporaryDir dir;
    // Saving must create the missing MDB folder; with no default path, open() starts the document
    // as New.
    const QString path = dir.filePath(QStringLiteral("MDB/WebPages.XML")); // MDB does not exist yet
    LinkCatalogueDocument doc;
    doc.open(LinkCatalogue::WebPages, path);
    QCOMPARE(doc.origin(), LinkCatalogueDocument::Origin::New);

    // The third address carries quotes, <, & and > plus non-ASCII characters, so escaping and
    // UTF-8 must survive the round trip.
    const QStringList addresses = {QStringLiteral("https://a.example/"), QStringLiteral("https://b.example/"),
                                   QStringLiteral("https://c.example/ \"<&>\" \u00e4\u20ac")};
    for (int i = 0; i < addresses.size(); ++i) {
        const int row = doc.insertRow(doc.rowCount());
        doc.setText(row, Text::Address, addresses[i]);
        doc.setText(row, Text::Hint, QStringLiteral("hint %1").arg(i));
        doc.setText(row, Text::Name, QStringLiteral("name %1").arg(i));
        // Row i gets the red value 10 * i, so row c (i = 2) carries red 20, which is what
        // buttons[0].up is compared against below.
        doc.setPicture(row, Picture::Up, solidBitmap(QColor(10 * i, 128, 64)));
        doc.setPicture(row, Picture::Hot, solidBitmap(QColor(176, 176, 96)));
        doc.setPicture(row, Picture::Down, solidBitmap(QColor(40, 40, 21)));
    }
    doc.moveRow(2, 0); // c a b
    QVERIFY(doc.isModified());
    QString error;
    QVERIFY2(doc.save(&error), qPrintable(error));
    // A successful save clears the modified flag.
    QVERIFY(!doc.isModified());

    QStringList errors;
    const auto buttons = organizerView(path, LinkCatalogue::WebPages, &errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    QCOMPARE(QString::fromStdString(buttons[0].address), addresses[2]);
    QCOMPARE(QString::fromStdString(buttons[1].address), addresses[0]);
    QCOMPARE(QString::fromStdString(buttons[2].name), QStringLiteral("name 1"));
    // With three rows the organizer fills buttons 0 to 2 from c, a, b and repeats the last row, b,
    // through button 11.
    QCOMPARE(QString::fromStdString(buttons[11].address), addresses[1]); // the last row fills the rest
    QCOMPARE(QByteArray::fromStdString(buttons[0].up), solidBitmap(QColor(20, 128, 64)));
    QCOMPARE(QByteArray::fromStdString(buttons[1].hot), solidBitmap(QColor(176, 176, 96)));
}

void LinkCatalogueDocumentTest::reorderedRowsKeepTheirOrder_data()
{
    QTest::addColumn<QString>("noType");
    QTest::addColumn<QString>("second"); // the second row as the organizer orders them
    QTest::newRow("numeric No") << QStringLiteral("i4") << QStringLiteral("https://2.example/");
    // A text No sorts "10" before "9": saving must still keep the order.
    QTest::newRow("text No") << QStringLiteral("string") << QStringLiteral("https://10.example/");
}

// The file lists No 12 down to 1, the reverse of the organizer's order. With i4 the order is 1, 2,
// ..., 12, so row 1 is 2.example; with string it is "1", "10", "11", "12", "2", ..., so row 1 is
// 10.example.
void LinkCatalogueDocumentTest::reorderedRowsKeepTheirOrder()
{
    QFETCH(QString, noType);
    QFETCH(QString, second);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("WebPages.XML"));
    QStringList nos;
    for (int i = 12; i >= 1; --i)
        nos << QString::number(i);
    writeAll(path, handCatalogue(noType, nos));

    LinkCatalogueDocument doc;
    doc.open(LinkCatalogue::WebPages, path);
    QCOMPARE(doc.rowCount(), 12);
    // Opened in the organizer's order.
    QCOMPARE(doc.text(1, Text::Address), second);
    // The expected order is taken from the opened document, so one test body serves both No types;
    // the same move is applied to the document and to the list.
    QStringList expected;
    for (int r = 0; r < doc.rowCount(); ++r)
        expected << doc.text(r, Text::Address);
    doc.moveRow(11, 0);
    expected.move(11, 0);
    QString error;
    QVERIFY2(doc.save(&error), qPrintable(error));

    // All twelve buttons are filled from twelve rows, so the shown list must equal the edited
    // order entry for entry.
    const auto buttons = organizerView(path, LinkCatalogue::WebPages);
    QStringList shown;
    for (const umb::LinkButton &b : buttons)
        shown << QString::fromStdString(b.address);
    QCOMPARE(shown, expected);
}

void LinkCatalogueDocumentTest::damagedFileIsReplacedOnlyWhenAsked()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("WebMail.XML"));
    // The file is cut off after 150 bytes, before its end, so it cannot be parsed.
    const QByteArray damaged = handCatalogue(QStringLiteral("i4"), {QStringLiteral("1")}).left(150);
    writeAll(path, damaged);

    LinkCatalogueDocument doc;
    // The default file does not exist and must not be used, since path exists and is merely
    // unreadable.
    doc.open(LinkCatalogue::WebMail, path, dir.filePath(QStringLiteral("unused.XML")));
    QCOMPARE(doc.origin(), LinkCatalogueDocument::Origin::Damaged);
    QVERIFY2(doc.message().contains(QStringLiteral("damaged")), qPrintable(doc.message()));
    QCOMPARE(doc.rowCount(), 0);

    doc.setText(doc.insertRow(0), Text::Address, QStringLiteral("https://mail.example/"));
    QString error;
    // Without replaceDamaged the save fails, names the path in its error and leaves the damaged
    // bytes untouched.
    QVERIFY(!doc.save(&error));
    QVERIFY2(error.contains(path), qPrintable(error));
    QCOMPARE(readAll(path), damaged);

    // With replaceDamaged the old bytes move to path + ".damaged" and the new file is written. Its
    // only row fills both mail buttons, so button 1 shows its address.
    QVERIFY2(doc.save(&error, true), qPrintable(error));
    QCOMPARE(readAll(path + QStringLiteral(".damaged")), damaged);
    QCOMPARE(organizerView(path, LinkCatalogue::WebMail)[1].address, std::string("https://mail.example/"));
}

void LinkCatalogueDocumentTest::pictureFieldsThatHoldNoPicturesAreNotEdited()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("WebMail.XML"));
    QByteArray xml = handCatalogue(QStringLiteral("i4"), {QStringLiteral("1")});
    // The Hot field is retyped as a string field, so it can hold no picture; opening must refuse
    // the file as Damaged and name "Hot" in the message.
    xml.replace("<FIELD attrname=\"Hot\" fieldtype=\"bin.hex\" SUBTYPE=\"Graphics\"/>",
                "<FIELD attrname=\"Hot\" fieldtype=\"string\" WIDTH=\"20\"/>");
    writeAll(path, xml);
    LinkCatalogueDocument doc;
    doc.open(LinkCatalogue::WebMail, path);
    QCOMPARE(doc.origin(), LinkCatalogueDocument::Origin::Damaged);
    QVERIFY2(doc.message().contains(QStringLiteral("\"Hot\"")), qPrintable(doc.message()));
}

void LinkCatalogueDocumentTest::missingFieldsAreAddedAndOthersKept()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("UmbApp.XML"));
    QByteArray xml = handCatalogue(QStringLiteral("i4"), {QStringLiteral("1"), QStringLiteral("2")},
                                   QStringLiteral("Comment"));
    // Only the Hint field's declaration is removed; the rows keep their Hint attributes and the
    // extra Comment field.
    xml.replace("<FIELD attrname=\"Hint\" fieldtype=\"string\" WIDTH=\"255\"/>", "");
    writeAll(path, xml);
    QStringList errors;
    organizerView(path, LinkCatalogue::Apps, &errors);
    // The organizer reports exactly one error for the file as written.
    QCOMPARE(errors.size(), 1); // the organizer cannot use it as it is

    LinkCatalogueDocument doc;
    doc.open(LinkCatalogue::Apps, path);
    // The document still opens from the file, names Hint in its message and starts modified, so a
    // save adds the field.
    QCOMPARE(doc.origin(), LinkCatalogueDocument::Origin::File);
    QVERIFY2(doc.message().contains(QStringLiteral("Hint")), qPrintable(doc.message()));
    QVERIFY(doc.isModified());
    QString error;
    QVERIFY2(doc.save(&error), qPrintable(error));

    errors.clear();
    const auto buttons = organizerView(path, LinkCatalogue::Apps, &errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    QCOMPARE(buttons[1].name, std::string("n2"));
    // The unknown Comment field and its values survive the save.
    QVERIFY(readAll(path).contains("Comment=\"keep 2\""));
}

void LinkCatalogueDocumentTest::missingFileStartsFromTheDeliveredDefault()
{
    QTemporaryDir dir;
    const QString defaults = dir.filePath(QStringLiteral("default.XML"));
    // The delivered rows are listed as No 2, 1, so the document's row 0 is the No 1 row, n1.
    const QByteArray delivered = handCatalogue(QStringLiteral("i4"), {QStringLiteral("2"), QStringLiteral("1")});
    writeAll(defaults, delivered);
    const QString path = dir.filePath(QStringLiteral("WebMail.XML"));

    LinkCatalogueDocument doc;
    doc.open(LinkCatalogue::WebMail, path, defaults);
    QCOMPARE(doc.origin(), LinkCatalogueDocument::Origin::Delivered);
    QCOMPARE(doc.text(0, Text::Name), QStringLiteral("n1"));
    doc.setText(0, Text::Name, QStringLiteral("renamed"));
    QString error;
    QVERIFY2(doc.save(&error), qPrintable(error));
    // Saving writes only path; the delivered default stays byte for byte as it was.
    QCOMPARE(readAll(defaults), delivered);
    QCOMPARE(organizerView(path, LinkCatalogue::WebMail)[0].name, std::string("renamed"));
}

void LinkCatalogueDocumentTest::picturesFitTheButton_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QSize>("button");
    QTest::addColumn<QRect>("covered"); // where the picture lands
    // 640x480 into 64x48 scales by 0.1 and fills the button exactly.
    QTest::newRow("larger, same shape") << QSize(640, 480) << QSize(64, 48) << QRect(0, 0, 64, 48);
    // 480x120 scaled by 0.1 is 48x12, centred vertically at y = (48 - 12) / 2 = 18.
    QTest::newRow("larger, wide") << QSize(480, 120) << QSize(48, 48) << QRect(0, 18, 48, 12);
    // A smaller image is not enlarged: 16x16 in 58x44 sits at x = (58 - 16) / 2 = 21, y = (44 -
    // 16) / 2 = 14.
    QTest::newRow("smaller is centred") << QSize(16, 16) << QSize(58, 44) << QRect(21, 14, 16, 16);
}

void LinkCatalogueDocumentTest::picturesFitTheButton()
{
    QFETCH(QSize, image);
    QFETCH(QSize, button);
    QFETCH(QRect, covered);
    QImage source(image, QImage::Format_ARGB32);
    source.fill(QColor(200, 100, 50));
    const QByteArray bmp = umb::buttonBitmap(source, button);
    // The bitmap header must report the button's size whatever the image's size.
    const auto size = umb::bitmapFileSize(std::string_view(bmp.constData(), size_t(bmp.size())));
    QVERIFY(size);
    QCOMPARE(QSize(size->width, size->height), button);
    const QImage back = QImage::fromData(bmp, "BMP");
    // The centre of the covered rectangle keeps the source colour; where the picture does not
    // reach the top or left edge, the pixel on that edge is black.
    QCOMPARE(back.pixelColor(covered.center()), QColor(200, 100, 50));
    if (covered.top() > 0)
        QCOMPARE(back.pixelColor(covered.center().x(), 0), QColor(Qt::black));
    if (covered.left() > 0)
        QCOMPARE(back.pixelColor(0, covered.center().y()), QColor(Qt::black));
}

void LinkCatalogueDocumentTest::unreadableImageIsRefused()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.png"));
    // The file has an image suffix but text content, so decoding must fail and the error must name
    // the path.
    writeAll(path, "this is text, not a picture");
    QString error;
    QVERIFY(umb::buttonBitmapFromFile(path, {48, 48}, &error).isEmpty());
    QVERIFY2(error.contains(path), qPrintable(error));
}
