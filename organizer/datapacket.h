#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace umb {

// One column of a data packet as its METADATA/FIELDS declares it.
struct DataPacketField {
    std::string name;    // attrname
    std::string type;    // fieldtype: "string", "string.uni", "i4", "r8", "bin.hex", ...
    std::string subtype; // SUBTYPE, for blobs "Binary", "Graphics", "Text", ...
    int width = 0;       // WIDTH (characters, bytes for "string.uni"); 0 when absent
    // Attributes this reader has no use for (REQUIRED, readonly, ...), kept
    // so that writing the packet back loses nothing.
    std::vector<std::pair<std::string, std::string>> otherAttributes;

    // "bin.hex": the value is raw bytes, base64 in the file.
    bool isBlob() const;
    // Integer, float and fixed-point types: ordered as numbers.
    bool isNumeric() const;
};

// A field's value in one row: nullopt is a null (the attribute is absent).
// Blob values hold the decoded bytes.
using DataPacketValue = std::optional<std::string>;

// The XML data packet a client dataset saves its table in:
//
//   <DATAPACKET Version="2.0">
//     <METADATA><FIELDS><FIELD attrname="No" fieldtype="i4"/>...</FIELDS><PARAMS .../></METADATA>
//     <ROWDATA><ROW No="1" Up="Qk0..." .../>...</ROWDATA>
//   </DATAPACKET>
//
// Every value is an attribute of its ROW named after its field; blobs are
// base64. A packet saved with unapplied edits marks rows with RowState: the
// originals of modified rows and deleted rows are dropped on reading and a
// modified row takes its unchanged values from its original, so the rows
// read are those the dataset showed. Writing produces a packet without a
// change log.
class DataPacket {
public:
    DataPacket() = default;

    // Reads a packet. On failure returns nullopt and puts a sentence that
    // says what is wrong into *error.
    static std::optional<DataPacket> fromXml(std::string_view xml, std::string *error);
    static std::optional<DataPacket> fromFile(const std::string &path, std::string *error);

    // The packet as UTF-8 XML text.
    std::string toXml() const;

    const std::vector<DataPacketField> &fields() const { return m_fields; }
    // Fields are found by name without regard to case, as the dataset does.
    std::optional<size_t> fieldIndex(std::string_view name) const;
    // Appends a field; existing rows get null for it.
    size_t addField(DataPacketField field);

    size_t rowCount() const { return m_rows.size(); }
    const DataPacketValue &value(size_t row, size_t field) const { return m_rows[row][field]; }
    void setValue(size_t row, size_t field, DataPacketValue value);
    // Inserts a row of nulls before row at (at == rowCount() appends).
    void insertRow(size_t at);
    void removeRow(size_t row);
    void moveRow(size_t from, size_t to);

    // Row numbers in the order of an ascending, case-insensitive index on
    // field: numbers as numbers for a numeric field, text compared without
    // regard to case otherwise; nulls first; equal keys keep the file's order.
    std::vector<size_t> orderedBy(size_t field) const;

private:
    std::vector<DataPacketField> m_fields;
    std::vector<std::vector<DataPacketValue>> m_rows;
    std::vector<std::pair<std::string, std::string>> m_params; // PARAMS attributes
    std::string m_version = "2.0";
};

} // namespace umb
