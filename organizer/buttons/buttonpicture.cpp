/*
 * Turns pictures into BMP file bytes for link buttons. It sizes the canvas by the catalogue and
 * fits the picture onto black. Reading from a file is a thin wrapper around the in-memory
 * conversion.
 */
#include "buttonpicture.h"

#include "linkcatalogues.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QStringList>

namespace umb {

QSize linkButtonSize(int catalogue)
{
    // SB1..SB12, MB1..MB2, EMB1..EMB5 of the organizer's side panel.
    switch (LinkCatalogue(catalogue)) {
    case LinkCatalogue::WebPages:
        return {48, 48};
    case LinkCatalogue::WebMail:
        return {58, 44};
    case LinkCatalogue::Apps:
        break;
    }
    return {64, 48};
}

QByteArray buttonBitmap(const QImage &image, QSize size)
{
    // RGB888 has no alpha channel, so transparent parts of the picture end up over black.
    QImage canvas(size, QImage::Format_RGB888);
    canvas.fill(Qt::black);
    QImage picture = image;
    // Only oversized pictures shrink: 96x48 into 48x48 becomes 48x24, which is then drawn at y =
    // 12.
    if (picture.width() > size.width() || picture.height() > size.height())
        picture = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    {
        QPainter p(&canvas);
        p.drawImage((size.width() - picture.width()) / 2, (size.height() - picture.height()) / 2, picture);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    canvas.save(&buffer, "BMP");
    return bytes;
}

QByteArray buttonBitmapFromFile(const QString &path, QSize size, QString *error)
{
    QImageReader reader(path);
    // Applies the orientation a photo records so it appears upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("%1 is no picture that can be read: %2").arg(path, reader.errorString());
        return {};
    }
    return buttonBitmap(image, size);
}

QString imageFileFilter()
{
    QStringList patterns;
    // One "*.ext" pattern per format the installed Qt plugins can read.
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return QStringLiteral("Pictures (%1);;All files (*)").arg(patterns.join(QLatin1Char(' ')));
}

} // namespace umb
