/*
 * Reads, edits and writes the XML data packets described in the header, with pugixml parsing and
 * saving the XML and base64 carrying blob bytes. fromFile loads the file text and hands it to
 * fromXml. fromXml checks the root, collects the fields, keeps the PARAMS except the change-log
 * entries, and merges rows saved with RowState so that only the rows a dataset showed remain.
 * addField and insertRow keep every row exactly as long as the field list, and toXml and orderedBy
 * rely on that when they index a row by field. orderedBy sorts row numbers and leaves the stored
 * order unchanged.
 */
#include "datapacket.h"

#include "base64.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale>
#include <stdexcept>
#include <sstream>

namespace umb {

namespace {

// Catalogues are a few hundred kilobytes; a file past this is no packet of ours.
constexpr std::streamoff kMaxFileSize = 64 << 20;

// Row states of a packet saved with its change log.
constexpr int kRowOriginal = 1;
// These are bit flags tested with &. fromXml drops a row that carries kRowOriginal or kRowDeleted.
// A row with kRowModified fills its nulls from the last original. Any other state, such as 4,
// keeps the row as written.
constexpr int kRowDeleted = 2;
constexpr int kRowModified = 8;

// Lowers only A to Z and leaves every other byte as it is, UTF-8 bytes included, so the result
// never depends on the locale.
char fold(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Compares ASCII letters without regard to case, byte by byte. The length check comes first, so
// "Address" against "Addresses" fails at once. Non-ASCII letters that differ only in case compare
// unequal here, unlike in foldedKey.
bool equalNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return fold(x) == fold(y);
           });
}

// Text keys of an index compare without regard to case, for letters beyond
// ASCII too ("Ä" with "ä"): each UTF-8 character is lowered through the
// C.UTF-8 locale where the system has it; bytes that are no UTF-8 stay as
// they are.
std::u32string foldedKey(std::string_view text)
{
    // The facet is looked up once, on the first call. If the C.UTF-8 locale cannot be built,
    // std::locale throws runtime_error, lower stays null, and only ASCII letters get folded.
    static const std::ctype<wchar_t> *lower = []() -> const std::ctype<wchar_t> * {
        try {
            static const std::locale utf8("C.UTF-8");
            return &std::use_facet<std::ctype<wchar_t>>(utf8);
        } catch (const std::runtime_error &) {
            return nullptr;
        }
    }();
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length: 0xxxxxxx gives 1, 110xxxxx gives 2, 1110xxxx
        // gives 3 and 11110xxx gives 4. A continuation byte or a byte from 0xF8 to 0xFF gives 0,
        // which counts as invalid.
        const size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        char32_t cp = c;
        bool valid = len > 0 && i + len <= text.size();
        if (valid && len > 1) {
            // The mask keeps the payload bits of the lead byte. For "é" (C3 A9) with len 2, the
            // mask is 0xFF >> 3 = 0x1F, so cp = 0xC3 & 0x1F = 3, then 3 << 6 | 0x29 = 0xE9.
            cp = c & (0xFF >> (len + 1));
            for (size_t k = 1; k < len && valid; ++k) {
                const auto cont = static_cast<unsigned char>(text[i + k]);
                valid = (cont & 0xC0) == 0x80;
                cp = cp << 6 | (cont & 0x3F);
            }
        }
        // Code points end at 0x10FFFF, so 0x110000 plus the byte can never equal a real
        // character's key. Advancing by one byte lets a valid sequence that follows still decode.
        if (!valid) {
            // A stray byte keeps its place after every character.
            out += char32_t(0x110000 + c);
            ++i;
            continue;
        }
        // ASCII goes through fold, so it is lowered even without the locale. Other characters are
        // lowered by the facet when there is one and otherwise kept as they are.
        if (cp < 0x80)
            cp = char32_t(fold(char(cp)));
        else if (lower)
            cp = char32_t(lower->tolower(wchar_t(cp)));
        out += cp;
        i += len;
    }
    return out;
}

// Parses the whole text as a long double and allows spaces on either side. Empty or all-space
// text, trailing junk and NaN give nullopt. For example, " 2.5 " gives 2.5 and "2x" gives nullopt.
std::optional<long double> toNumber(const std::string &text)
{
    const char *begin = text.c_str();
    while (*begin == ' ')
        ++begin;
    if (*begin == '\0')
        return std::nullopt;
    char *end = nullptr;
    errno = 0;
    const long double v = std::strtold(begin, &end);
    while (end && *end == ' ')
        ++end;
    if (end == begin || *end != '\0' || std::isnan(v))
        return std::nullopt;
    return v;
}

// from_chars reads base 10 and must consume every character. A leading '+', any space, and values
// outside int (result_out_of_range) all give nullopt, so "8" gives 8 while "+8" and " 8" are
// refused.
std::optional<int> toInt(std::string_view text)
{
    int v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size())
        return std::nullopt;
    return v;
}

// Field names become attribute names of the rows, so they must be XML names;
// "RowState" is the rows' own attribute.
bool usableFieldName(std::string_view name)
{
    // A name may start with a letter, '_', ':' or any byte of 0x80 or more, so UTF-8 names pass
    // without checking which characters they encode.
    auto nameStart = [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
    };
    // This refuses an empty name, a name starting with a digit such as "1st value", and exactly
    // "RowState". The "RowState" check is case-sensitive.
    if (name.empty() || !nameStart(static_cast<unsigned char>(name[0])) || name == "RowState")
        return false;
    // Later characters may also be digits, '-' or '.'. A space fails, which is a second reason
    // "1st value" is refused.
    return std::all_of(name.begin() + 1, name.end(), [&nameStart](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return nameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
    });
}

// Error texts count rows from one, so index 0 reads "row 1".
std::string rowLabel(size_t row)
{
    return "row " + std::to_string(row + 1);
}

} // namespace

// The comparison ignores case, so "BIN.HEX" also marks a blob.
bool DataPacketField::isBlob() const
{
    return equalNoCase(type, "bin.hex");
}

bool DataPacketField::isNumeric() const
{
    // Each type is matched without regard to case. Any other type, such as "string" or
    // "string.uni", sorts as text in orderedBy.
    static constexpr std::string_view kNumeric[] = {"i1",  "i2",  "i4", "i8", "ui1",   "ui2",
                                                    "ui4", "ui8", "r4", "r8", "fixed", "fixedFMT"};
    return std::any_of(std::begin(kNumeric), std::end(kNumeric),
                       [this](std::string_view t) { return equalNoCase(type, t); });
}

std::optional<DataPacket> DataPacket::fromXml(std::string_view xml, std::string *error)
{
    // Stores the message only when error is non-null and returns nullopt, so each check below
    // needs a single return.
    auto fail = [error](std::string text) -> std::optional<DataPacket> {
        if (error)
            *error = std::move(text);
        return std::nullopt;
    };

    pugi::xml_document doc;
    // Any parse failure, including empty input, ends here with pugixml's byte offset and
    // description in the message.
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed)
        return fail("The XML is damaged at byte " + std::to_string(parsed.offset) + ": "
                    + parsed.description() + ".");

    const pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), "DATAPACKET") != 0)
        return fail(std::string("The file is no data packet: its first element is <") + root.name()
                    + ">, not <DATAPACKET>.");
    // child() on a missing node returns an empty node, so this chain is falsy both when METADATA
    // is missing and when FIELDS is.
    const pugi::xml_node fieldsNode = root.child("METADATA").child("FIELDS");
    if (!fieldsNode)
        return fail("The data packet has no METADATA/FIELDS: its fields are unknown.");

    DataPacket packet;
    // Without a Version attribute the packet keeps its default of "2.0".
    if (const pugi::xml_attribute version = root.attribute("Version"))
        packet.m_version = version.value();

    for (const pugi::xml_node f : fieldsNode.children("FIELD")) {
        DataPacketField field;
        // The four known names are matched case-sensitively. Every other attribute is kept in file
        // order so that toXml writes it back. WIDTH comes through as_int, and the value 0 makes
        // toXml leave it out.
        for (const pugi::xml_attribute a : f.attributes()) {
            const std::string_view name = a.name();
            if (name == "attrname")
                field.name = a.value();
            else if (name == "fieldtype")
                field.type = a.value();
            else if (name == "SUBTYPE")
                field.subtype = a.value();
            else if (name == "WIDTH")
                field.width = a.as_int();
            else
                field.otherAttributes.emplace_back(a.name(), a.value());
        }
        // The field number is the count of fields accepted so far plus one, so the first FIELD is
        // "Field 1".
        if (field.name.empty())
            return fail("Field " + std::to_string(packet.m_fields.size() + 1) + " of the data packet has no name.");
        if (!usableFieldName(field.name))
            return fail("The data packet names a field \"" + field.name + "\", which cannot name a row's value.");
        // The lookup ignores case, so a "NO" after a "No" is refused as a duplicate.
        if (packet.fieldIndex(field.name))
            return fail("The data packet declares the field \"" + field.name + "\" twice.");
        packet.m_fields.push_back(std::move(field));
    }

    // Without a PARAMS element there are no attributes and nothing is kept.
    for (const pugi::xml_attribute a : root.child("METADATA").child("PARAMS").attributes()) {
        const std::string_view name = a.name();
        // The change log describes rows as saved; they are written back merged.
        if (name != "CHANGE_LOG" && name != "DATASET_DELTA")
            packet.m_params.emplace_back(a.name(), a.value());
    }

    // Holds the most recent RowState-1 row. A modified row fills its nulls from it, which assumes
    // the original comes before its modified row.
    std::vector<DataPacketValue> lastOriginal; // for a modified row that follows it
    size_t rowNumber = 0;
    // rowNumber counts every ROW, dropped ones included, so "row N" in an error always names the
    // Nth ROW of the file.
    for (const pugi::xml_node r : root.child("ROWDATA").children("ROW")) {
        const size_t row = rowNumber++;
        std::vector<DataPacketValue> values(packet.m_fields.size());
        for (size_t i = 0; i < packet.m_fields.size(); ++i) {
            const DataPacketField &field = packet.m_fields[i];
            // Attributes are looked up by the field's exact name, case-sensitively, although
            // fieldIndex ignores case.
            const pugi::xml_attribute a = r.attribute(field.name.c_str());
            // A missing attribute leaves the value null, while an attribute with empty text gives
            // "". toXml keeps the two apart.
            if (!a)
                continue;
            if (!field.isBlob()) {
                values[i] = a.value();
                continue;
            }
            // One undecodable blob fails the whole read, and the error names the field and the
            // row.
            std::optional<std::string> bytes = base64Decode(a.value());
            if (!bytes)
                return fail("The value of \"" + field.name + "\" in " + rowLabel(row)
                            + " is damaged: it is not base64 text.");
            values[i] = std::move(*bytes);
        }

        // A row without RowState counts as state 0, a plain row that is kept.
        int state = 0;
        if (const pugi::xml_attribute s = r.attribute("RowState")) {
            const std::optional<int> v = toInt(s.value());
            if (!v)
                return fail("The RowState of " + rowLabel(row) + " is not a number.");
            state = *v;
        }
        // An original is stored and then skipped, and a deleted row is just skipped. values is not
        // used after the move.
        if (state & (kRowOriginal | kRowDeleted)) {
            if (state & kRowOriginal)
                lastOriginal = std::move(values);
            continue;
        }
        // Only null values are taken from the original, so values the modified row carries win. In
        // the test packet, the row with No="3" keeps 3 and gets Name="before". The size check
        // skips the merge while lastOriginal is still empty.
        if ((state & kRowModified) && lastOriginal.size() == values.size()) {
            for (size_t i = 0; i < values.size(); ++i) {
                if (!values[i])
                    values[i] = lastOriginal[i];
            }
        }
        packet.m_rows.push_back(std::move(values));
    }
    return packet;
}

std::optional<DataPacket> DataPacket::fromFile(const std::string &path, std::string *error)
{
    std::error_code ec;
    // A folder gets its own message rather than an open or read error. If the status check itself
    // fails, ec takes the error and the code goes on to open the path.
    if (std::filesystem::is_directory(path, ec)) {
        if (error)
            *error = path + " is a folder, not a data packet.";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error)
            *error = "Cannot open " + path + ": " + std::strerror(errno) + ".";
        return std::nullopt;
    }
    // The size comes from seeking to the end, and the limit is checked before the buffer is
    // allocated.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size > kMaxFileSize) {
        if (error)
            *error = path + " is too large for a data packet.";
        return std::nullopt;
    }
    in.seekg(0);
    // The whole file is read in one call into a string of exactly its length, which fromXml then
    // parses.
    std::string text(static_cast<size_t>(std::max<std::streamoff>(size, 0)), '\0');
    if (!in.read(text.data(), size)) {
        if (error)
            *error = "Cannot read " + path + ".";
        return std::nullopt;
    }
    return fromXml(text, error);
}

std::string DataPacket::toXml() const
{
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    decl.append_attribute("standalone") = "yes";

    pugi::xml_node root = doc.append_child("DATAPACKET");
    // Version is always written, either as read or as the default "2.0".
    root.append_attribute("Version") = m_version.c_str();
    pugi::xml_node meta = root.append_child("METADATA");
    pugi::xml_node fields = meta.append_child("FIELDS");
    for (const DataPacketField &f : m_fields) {
        pugi::xml_node n = fields.append_child("FIELD");
        n.append_attribute("attrname") = f.name.c_str();
        n.append_attribute("fieldtype") = f.type.c_str();
        // SUBTYPE is left out when empty and WIDTH when not positive, so a field read without them
        // is written without them.
        if (!f.subtype.empty())
            n.append_attribute("SUBTYPE") = f.subtype.c_str();
        if (f.width > 0)
            n.append_attribute("WIDTH") = f.width;
        // The attributes kept on reading go back out in their original order.
        for (const auto &[name, value] : f.otherAttributes)
            n.append_attribute(name.c_str()) = value.c_str();
    }
    // PARAMS is always written, even with no attributes. CHANGE_LOG and DATASET_DELTA were never
    // stored, so none appears.
    pugi::xml_node params = meta.append_child("PARAMS");
    for (const auto &[name, value] : m_params)
        params.append_attribute(name.c_str()) = value.c_str();

    pugi::xml_node rowData = root.append_child("ROWDATA");
    for (const std::vector<DataPacketValue> &row : m_rows) {
        pugi::xml_node n = rowData.append_child("ROW");
        // A null value writes no attribute, and no RowState is written, so the rows read back as
        // plain rows.
        for (size_t i = 0; i < m_fields.size(); ++i) {
            if (!row[i])
                continue;
            // Blobs hold raw bytes in memory and are encoded to base64 only here.
            const std::string text = m_fields[i].isBlob() ? base64Encode(*row[i]) : *row[i];
            n.append_attribute(m_fields[i].name.c_str()) = text.c_str();
        }
    }

    std::ostringstream out;
    // The output is indented two spaces per level. pugixml escapes quotes, '<' and '&' in
    // attribute values.
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

// A linear search with ASCII-only case folding that returns the first match. addField does not
// check names, so avoiding duplicates is up to the caller.
std::optional<size_t> DataPacket::fieldIndex(std::string_view name) const
{
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if (equalNoCase(m_fields[i].name, name))
            return i;
    }
    return std::nullopt;
}

size_t DataPacket::addField(DataPacketField field)
{
    // Every existing row grows by one null, so row[i] stays valid for every field index.
    m_fields.push_back(std::move(field));
    for (std::vector<DataPacketValue> &row : m_rows)
        row.emplace_back();
    return m_fields.size() - 1;
}

void DataPacket::setValue(size_t row, size_t field, DataPacketValue value)
{
    // at() throws std::out_of_range for a bad row or field.
    m_rows.at(row).at(field) = std::move(value);
}

void DataPacket::insertRow(size_t at)
{
    // Any index past the end appends.
    at = std::min(at, m_rows.size());
    m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(at), std::vector<DataPacketValue>(m_fields.size()));
}

void DataPacket::removeRow(size_t row)
{
    // An index out of range is ignored.
    if (row < m_rows.size())
        m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(row));
}

void DataPacket::moveRow(size_t from, size_t to)
{
    // Moving an out-of-range row, or a row onto itself, does nothing.
    if (from >= m_rows.size() || to >= m_rows.size() || from == to)
        return;
    auto row = std::move(m_rows[from]);
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(from));
    // The row is inserted at `to` in the shortened vector, so it ends at index `to`. Moving 0 to 3
    // among four rows turns 0 1 2 3 into 1 2 3 0.
    m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(to), std::move(row));
}

std::vector<size_t> DataPacket::orderedBy(size_t field) const
{
    // Starts with the file order 0..n-1, which is also the result when the field index is out of
    // range.
    std::vector<size_t> order(m_rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    if (field >= m_fields.size())
        return order;

    // Each key is computed once per row before sorting, so no value is parsed or folded more than
    // once.
    if (m_fields[field].isNumeric()) {
        // A value that reads as no number sorts with the nulls.
        std::vector<std::optional<long double>> keys(m_rows.size());
        for (size_t i = 0; i < m_rows.size(); ++i) {
            if (m_rows[i][field])
                keys[i] = toNumber(*m_rows[i][field]);
        }
        // A missing key sorts before any present key, and two missing keys are equal. With
        // stable_sort, {"1", null, "1", "0"} gives 1, 3, 0, 2.
        std::stable_sort(order.begin(), order.end(), [&keys](size_t a, size_t b) {
            if (!keys[a] || !keys[b])
                return !keys[a] && keys[b];
            return *keys[a] < *keys[b];
        });
    } else {
        // Folded keys compare by code point, not by locale collation, so "z" (0x7A) sorts before
        // "éa" (0xE9).
        std::vector<std::optional<std::u32string>> keys(m_rows.size());
        for (size_t i = 0; i < m_rows.size(); ++i) {
            if (m_rows[i][field])
                keys[i] = foldedKey(*m_rows[i][field]);
        }
        std::stable_sort(order.begin(), order.end(), [&keys](size_t a, size_t b) {
            if (!keys[a] || !keys[b])
                return !keys[a] && keys[b];
            return *keys[a] < *keys[b];
        });
    }
    return order;
}

} // namespace umb
