#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace umb {

// The size of the buttons a catalogue's pictures are shown on.
QSize linkButtonSize(int catalogue);

// A picture for a button of the given size as a bitmap file: larger images
// are scaled down to fit, keeping their shape; smaller ones keep their size;
// both are centred on black, which also shows through transparent parts.
QByteArray buttonBitmap(const QImage &image, QSize size);

// Reads any image file Qt can read and makes it a button bitmap. Returns an
// empty array with the reason in *error when the file is no readable image.
QByteArray buttonBitmapFromFile(const QString &path, QSize size, QString *error);

// The name filter of a file dialog for every image format Qt reads.
QString imageFileFilter();

} // namespace umb
