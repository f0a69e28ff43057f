/*
 * Keeps one link catalogue in memory as a DataPacket for the buttons editor. open() reads the
 * catalogue's file, or else the delivered default, or else starts empty. It records where the data
 * came from and completes any missing fields. Row accessors map the Text and Picture enums onto
 * field names, and every real change sets the modified flag. save() renumbers "No" in the shown
 * order and writes the file atomically. It refuses to overwrite a file that could not be read
 * unless asked to, and then keeps a ".damaged" copy first.
 */
#include "linkcataloguedocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace umb {

namespace {

// The order must match the Text and Picture enums, since int(field) indexes these arrays.
constexpr std::string_view kTextFields[] = {"Address", "Hint", "Name"};
constexpr std::string_view kPictureFields[] = {"Up", "Hot", "Down"};

QString fromStd(const std::string &s)
{
    return QString::fromStdString(s);
}

} // namespace

void LinkCatalogueDocument::open(LinkCatalogue which, const QString &path, const QString &defaultPath)
{
    // Everything is reset first, so a failed open leaves an empty catalogue rather than the
    // previous one.
    m_which = which;
    m_path = path;
    m_message.clear();
    m_modified = false;
    m_packet = emptyLinkCatalogue();

    QString source = path;
    m_origin = Origin::File;
    // With no file of its own, the delivered default is read, but m_path stays the target of
    // save().
    if (!QFileInfo::exists(path)) {
        if (defaultPath.isEmpty() || !QFileInfo::exists(defaultPath)) {
            m_origin = Origin::New;
            return;
        }
        source = defaultPath;
        m_origin = Origin::Delivered;
    }

    std::string error;
    std::optional<DataPacket> packet = DataPacket::fromFile(QFile::encodeName(source).toStdString(), &error);
    // Unreadable input leaves the empty schema in place, with the parser's reason as the message.
    if (!packet) {
        m_origin = Origin::Damaged;
        m_message = fromStd(error);
        return;
    }

    // Pictures written into a text field would not be XML any more.
    for (std::string_view picture : kPictureFields) {
        const std::optional<size_t> f = packet->fieldIndex(picture);
        // A missing picture field is fine and gets added below; one present with a non-blob type
        // marks the file damaged.
        if (f && !packet->fields()[*f].isBlob()) {
            m_origin = Origin::Damaged;
            m_message = QStringLiteral("Its field \"%1\" is of the type \"%2\", which holds no pictures.")
                            .arg(QString::fromLatin1(picture), fromStd(packet->fields()[*f].type));
            return;
        }
    }

    // Fields the catalogue lacks are added; the organizer needs every one.
    const DataPacket schema = emptyLinkCatalogue();
    QStringList added;
    for (const DataPacketField &f : schema.fields()) {
        // Added fields count as a change, so closing asks to save them.
        if (!packet->fieldIndex(f.name)) {
            packet->addField(f);
            added << fromStd(f.name);
        }
    }
    if (!added.isEmpty()) {
        m_message = QStringLiteral("The catalogue lacked the fields %1; saving adds them.")
                        .arg(added.join(QStringLiteral(", ")));
        m_modified = true;
    }

    // Rows in the order the organizer takes them.
    const std::vector<size_t> order = packet->orderedBy(*packet->fieldIndex("No"));
    DataPacket sorted = *packet;
    for (size_t i = 0; i < order.size(); ++i) {
        for (size_t f = 0; f < packet->fields().size(); ++f)
            sorted.setValue(i, f, packet->value(order[i], f));
    }
    m_packet = std::move(sorted);
}

size_t LinkCatalogueDocument::column(std::string_view field) const
{
    // Dereferencing relies on every schema field being present, which open() ensures in each of
    // its outcomes.
    return *m_packet.fieldIndex(field);
}

QString LinkCatalogueDocument::text(int row, Text field) const
{
    const DataPacketValue &v = m_packet.value(size_t(row), column(kTextFields[int(field)]));
    // A null value reads as an empty string.
    return v ? fromStd(*v) : QString();
}

QByteArray LinkCatalogueDocument::picture(int row, Picture field) const
{
    const DataPacketValue &v = m_packet.value(size_t(row), column(kPictureFields[int(field)]));
    return v ? QByteArray::fromStdString(*v) : QByteArray();
}

void LinkCatalogueDocument::setText(int row, Text field, const QString &value)
{
    const size_t c = column(kTextFields[int(field)]);
    std::string v = value.toStdString();
    // An equal value changes nothing and leaves the modified flag alone.
    if (m_packet.value(size_t(row), c) == v)
        return;
    m_packet.setValue(size_t(row), c, std::move(v));
    m_modified = true;
}

void LinkCatalogueDocument::setPicture(int row, Picture field, const QByteArray &bitmapFile)
{
    const size_t c = column(kPictureFields[int(field)]);
    DataPacketValue v;
    // Empty bytes store a null value, which clears the picture. Unlike text, this always counts as
    // a change.
    if (!bitmapFile.isEmpty())
        v = bitmapFile.toStdString();
    m_packet.setValue(size_t(row), c, std::move(v));
    m_modified = true;
}

int LinkCatalogueDocument::insertRow(int row)
{
    // Out-of-range positions are clamped, so -1 inserts first and anything past the end appends.
    // The row actually used is returned.
    row = std::clamp(row, 0, rowCount());
    m_packet.insertRow(size_t(row));
    m_modified = true;
    return row;
}

void LinkCatalogueDocument::removeRow(int row)
{
    // Bad indices are ignored without marking a change.
    if (row < 0 || row >= rowCount())
        return;
    m_packet.removeRow(size_t(row));
    m_modified = true;
}

void LinkCatalogueDocument::moveRow(int from, int to)
{
    if (from < 0 || to < 0 || from >= rowCount() || to >= rowCount() || from == to)
        return;
    m_packet.moveRow(size_t(from), size_t(to));
    m_modified = true;
}

bool LinkCatalogueDocument::save(QString *error, bool replaceDamaged)
{
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (m_origin == Origin::Damaged) {
        if (!replaceDamaged)
            return fail(QStringLiteral("%1 cannot be read, so it is not replaced without asking.").arg(m_path));
        // QFile::copy does not overwrite, so an older ".damaged" copy is removed first. A damaged
        // path that no longer exists is simply replaced.
        const QString keep = m_path + QStringLiteral(".damaged");
        QFile::remove(keep);
        if (QFileInfo::exists(m_path) && !QFile::copy(m_path, keep))
            return fail(QStringLiteral("Cannot keep a copy of the damaged %1 as %2.").arg(m_path, keep));
    }

    // Numbers in the shown order. A text "No" sorts as text, so its numbers
    // get leading zeros to keep "10" after "9".
    DataPacket out = m_packet;
    const size_t no = column("No");
    const bool numeric = out.fields()[no].isNumeric();
    // The width is the digit count of the row count: 12 rows give "01" to "12", and 9 rows need no
    // padding.
    const int digits = int(std::to_string(out.rowCount()).size());
    for (size_t i = 0; i < out.rowCount(); ++i) {
        QString n = QString::number(i + 1);
        if (!numeric)
            n = n.rightJustified(digits, QLatin1Char('0'));
        out.setValue(i, no, n.toStdString());
    }

    // Creates the folder, such as a first save of a delivered or new catalogue; a failure shows up
    // when the file is opened.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    const std::string xml = out.toXml();
    // A short write counts as failure; without commit, QSaveFile discards the temporary file and
    // the old catalogue stays.
    if (!file.open(QIODevice::WriteOnly) || file.write(xml.data(), qint64(xml.size())) != qint64(xml.size())
        || !file.commit())
        return fail(QStringLiteral("Cannot save %1: %2").arg(m_path, file.errorString()));

    // The renumbered packet becomes current, and as a File origin it no longer goes through the
    // damaged-file check.
    m_packet = std::move(out);
    m_origin = Origin::File;
    m_message.clear();
    m_modified = false;
    return true;
}

} // namespace umb
