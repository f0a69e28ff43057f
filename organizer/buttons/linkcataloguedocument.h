#pragma once

#include "datapacket.h"
#include "linkcatalogues.h"

#include <QByteArray>
#include <QString>

#include <array>

namespace umb {

// One catalogue file as the buttons editor edits it: its rows in the order
// the organizer shows them, with their texts and pictures. Saving numbers the
// rows 1, 2, ... in that order and replaces the file atomically; fields of
// the file the editor does not know are kept.
class LinkCatalogueDocument {
public:
    enum class Origin {
        File,      // read from its file
        Delivered, // the file did not exist: a copy of the delivered default
        New,       // neither existed: no rows
        Damaged,   // the file cannot be read: no rows, and saving must be confirmed
    };
    enum class Text { Address, Hint, Name };
    enum class Picture { Up, Hot, Down };

    LinkCatalogueDocument() = default;

    // Reads path; when it does not exist, starts from defaultPath (which is
    // never written). Never fails: a file that cannot be read opens Damaged
    // with the reason in message().
    void open(LinkCatalogue which, const QString &path, const QString &defaultPath = {});

    LinkCatalogue which() const { return m_which; }
    QString path() const { return m_path; }
    Origin origin() const { return m_origin; }
    // Why the file is damaged, or what opening changed (fields it lacked).
    QString message() const { return m_message; }
    bool isModified() const { return m_modified; }

    int rowCount() const { return int(m_packet.rowCount()); }
    QString text(int row, Text field) const;
    // The picture as a bitmap file; empty when the row has none.
    QByteArray picture(int row, Picture field) const;

    void setText(int row, Text field, const QString &value);
    void setPicture(int row, Picture field, const QByteArray &bitmapFile);
    // Inserts an empty row before row (rowCount() appends); returns its row.
    int insertRow(int row);
    void removeRow(int row);
    void moveRow(int from, int to);

    // Writes the rows to path(). A damaged file is replaced only with
    // replaceDamaged, and is first kept as path() + ".damaged". Returns false
    // with the reason in *error.
    bool save(QString *error, bool replaceDamaged = false);

private:
    size_t column(std::string_view field) const;

    LinkCatalogue m_which = LinkCatalogue::WebPages;
    QString m_path;
    Origin m_origin = Origin::New;
    QString m_message;
    bool m_modified = false;
    DataPacket m_packet = emptyLinkCatalogue();
};

} // namespace umb
