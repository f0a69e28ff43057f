// Writes the link catalogues delivered with the organizer:
//   umb_defaultcatalogues FOLDER
// puts WebPages.XML, WebMail.XML and UmbApp.XML into FOLDER, with pictures
// drawn in the suite's black-and-olive scheme. The delivered files in
// organizer/share/MDB are this program's output (scripts/make-default-catalogues.sh).
#include "datapacket.h"
#include "linkcatalogues.h"
#include "skinart.h"
#include "skinpalette.h"

#include <QBuffer>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>

#include <cstdio>

namespace {

using umb::skin::ButtonState;
using umb::skin::Glyph;

// One button of a delivered catalogue. Address, hint and name are stored as they are, while mark
// and glyph only decide how its three pictures are drawn.
struct Entry {
    const char *address;
    const char *hint; // title label while the mouse is over the button
    const char *name; // status line; caption above an application button
    const char *mark; // the picture's short text
    // None means no skin glyph is drawn on the face.
    Glyph glyph = Glyph::None;
};

// Well-known public sites a user of network tools comes back to.
const Entry kPages[] = {
    {"https://duckduckgo.com/", "Search the web", "DuckDuckGo - search without tracking", "DDG"},
    {"https://www.wikipedia.org/", "Wikipedia", "Wikipedia - the free encyclopedia", "Wiki"},
    {"https://www.openstreetmap.org/", "OpenStreetMap", "OpenStreetMap - the free world map", "OSM"},
    {"https://archive.org/", "Internet Archive", "Internet Archive - the Wayback Machine", "Arch"},
    {"https://github.com/", "GitHub", "GitHub - source code hosting", "Git"},
    {"https://developer.mozilla.org/", "MDN Web Docs", "MDN Web Docs - HTML, CSS and JavaScript", "MDN"},
    {"https://www.w3.org/", "W3C", "World Wide Web Consortium - web standards", "W3C"},
    {"https://www.ietf.org/", "IETF", "Internet Engineering Task Force - the RFCs", "IETF"},
    {"https://www.ripe.net/", "RIPE NCC", "RIPE NCC - European IP address registry", "RIPE"},
    {"https://www.debian.org/", "Debian", "Debian - the universal operating system", "Deb"},
    {"https://www.qt.io/", "Qt", "Qt - cross-platform application framework", "Qt"},
    {"https://www.kernel.org/", "Linux Kernel Archives", "The Linux Kernel Archives", "Kern"},
};

// Mail buttons get an envelope above a smaller mark.
const Entry kMail[] = {
    {"https://mail.google.com/", "Gmail", "Gmail - Google's web mail", "Gmail"},
    {"https://outlook.live.com/mail/", "Outlook.com", "Outlook.com - Microsoft's web mail", "Outlook"},
};

// Program names: the organizer starts them from its own folder.
const Entry kApps[] = {
    {"routelark", "Trace the route to a host", "Routelark", "", Glyph::Start},
    {"flowmere", "Network and system monitor", "Flowmere", "", Glyph::Monitor},
    {"tagsifter", "HTML page analyser", "Tagsifter", "</>", Glyph::None},
    {"umbbuttons", "Edit these link buttons", "Buttons", "", Glyph::None},
    {"UmbReport", "Open the last report", "Report", "", Glyph::Report},
};

// The mark's colour follows the button state; Up falls through to plain olive.
QColor markColor(ButtonState state)
{
    switch (state) {
    case ButtonState::Hot:
        return umb::skin::OliveGlow;
    case ButtonState::Down:
        return umb::skin::Olive.darker(115);
    case ButtonState::Disabled:
        return umb::skin::OliveAsh;
    case ButtonState::Up:
        break;
    }
    return umb::skin::Olive;
}

// The buttons editor has no glyph of the skin: four small buttons.
void drawButtonGrid(QPainter &p, QRectF box, const QColor &c)
{
    // Splits the box into 2x2 cells, each outlined 2 px inside its cell, and fills a smaller
    // square in the top-right one. On a 48-high button the box is 28.8, so each cell is 14.4 and
    // the filled square is 4.4.
    p.setPen(QPen(c, 1.6));
    p.setBrush(Qt::NoBrush);
    const qreal cell = box.width() / 2;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            const QRectF r(box.left() + x * cell + 2, box.top() + y * cell + 2, cell - 4, cell - 4);
            p.drawRoundedRect(r, 2, 2);
        }
    }
    p.setBrush(c);
    p.drawRoundedRect(QRectF(box.left() + cell + 5, box.top() + 5, cell - 10, cell - 10), 1, 1);
}

void drawEnvelope(QPainter &p, QRectF r, const QColor &c)
{
    p.setPen(QPen(c, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    QPainterPath flap;
    flap.moveTo(r.topLeft());
    // The flap's point sits at 60% of the envelope's height.
    flap.lineTo(r.center().x(), r.top() + r.height() * 0.6);
    flap.lineTo(r.topRight());
    p.drawPath(flap);
}

QImage face(const Entry &e, QSize size, ButtonState state, bool mail)
{
    // The skin's face is the background, converted to RGB888 so the saved bitmap carries no alpha.
    QImage image = umb::skin::buttonFace(e.glyph, size, state).toImage().convertToFormat(QImage::Format_RGB888);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QColor c = markColor(state);
    // A pressed button draws everything one pixel right and down.
    const QPointF shift = state == ButtonState::Down ? QPointF(1, 1) : QPointF(0, 0);
    // No glyph and no mark means the editor's own button, which gets the grid drawing instead of
    // text.
    if (e.glyph == Glyph::None && e.mark[0] == '\0') {
        const qreal side = size.height() * 0.6;
        QRectF box(0, 0, side, side);
        box.moveCenter(QRectF(image.rect()).center() + shift);
        drawButtonGrid(p, box, c);
        return image;
    }
    // A glyph without a mark keeps the skin face alone.
    if (e.mark[0] == '\0')
        return image;

    QRectF textBox = QRectF(image.rect()).adjusted(2, 2, -2, -2).translated(shift);
    if (mail) {
        // A 24x15 envelope centred across the top; on the 58-wide mail button it spans x 17 to 41,
        // and the text starts at y 24.
        const QRectF env(size.width() / 2.0 - 12, 7, 24, 15);
        drawEnvelope(p, env.translated(shift), c);
        textBox.setTop(env.bottom() + 2);
    }
    QFont font(QStringLiteral("Tahoma"));
    font.setBold(true);
    // Pixel sizes are 11 for mail, 12 for marks over three bytes such as "Wiki", and 14 otherwise,
    // as for "DDG".
    font.setPixelSize(mail ? 11 : (std::strlen(e.mark) > 3 ? 12 : 14));
    p.setFont(font);
    p.setPen(c);
    p.drawText(textBox, Qt::AlignCenter, QString::fromUtf8(e.mark));
    // The rule under the mark appears only on plain text buttons. On a 48-high button it sits at y
    // 34.56 and runs from x 12 to 12 px short of the right edge.
    if (!mail && e.glyph == Glyph::None) {
        // A thin rule under the mark, as on the suite's captions.
        p.setPen(QPen(umb::skin::OliveDark, 1));
        const qreal y = size.height() * 0.72 + shift.y();
        p.drawLine(QPointF(12 + shift.x(), y), QPointF(size.width() - 12 + shift.x(), y));
    }
    return image;
}

// BMP bytes held in a std::string, the form a packet value takes.
std::string bmp(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes.toStdString();
}

bool writeCatalogue(const QString &path, const Entry *entries, size_t count, QSize size, bool mail)
{
    // Starts from the empty catalogue's fields, so every fieldIndex looked up here exists and can
    // be dereferenced.
    umb::DataPacket packet = umb::emptyLinkCatalogue();
    const size_t no = *packet.fieldIndex("No");
    for (size_t i = 0; i < count; ++i) {
        const Entry &e = entries[i];
        packet.insertRow(i);
        // Numbers rows from 1 in the order of the entries.
        packet.setValue(i, no, std::to_string(i + 1));
        // Each state is drawn separately, so every button stores three pictures.
        packet.setValue(i, *packet.fieldIndex("Up"), bmp(face(e, size, ButtonState::Up, mail)));
        packet.setValue(i, *packet.fieldIndex("Hot"), bmp(face(e, size, ButtonState::Hot, mail)));
        packet.setValue(i, *packet.fieldIndex("Down"), bmp(face(e, size, ButtonState::Down, mail)));
        packet.setValue(i, *packet.fieldIndex("Address"), std::string(e.address));
        packet.setValue(i, *packet.fieldIndex("Hint"), std::string(e.hint));
        packet.setValue(i, *packet.fieldIndex("Name"), std::string(e.name));
    }
    // QSaveFile writes a temporary file and replaces the target only on commit, so a failure
    // leaves any older catalogue intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const std::string xml = packet.toXml();
    file.write(xml.data(), qint64(xml.size()));
    return file.commit();
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform is set before the application exists, so painting and fonts work
    // without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Exit code 2 marks a usage error and 1 a write failure.
    if (argc != 2) {
        std::fputs("Usage: umb_defaultcatalogues FOLDER\n", stderr);
        return 2;
    }
    // The suite's face, from Debian's Wine fonts, so the marks look alike wherever they are drawn.
    for (const char *file : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"})
        QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    // The trailing '/' lets the file names be appended directly.
    const QString folder = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    // Button sizes of the organizer's side panel.
    const bool ok = writeCatalogue(folder + QStringLiteral("WebPages.XML"), kPages, std::size(kPages), {48, 48}, false)
                    && writeCatalogue(folder + QStringLiteral("WebMail.XML"), kMail, std::size(kMail), {58, 44}, true)
                    && writeCatalogue(folder + QStringLiteral("UmbApp.XML"), kApps, std::size(kApps), {64, 48}, false);
    if (!ok) {
        std::fprintf(stderr, "umb_defaultcatalogues: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
