#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// JPEG pictures of the brand and promotion tables and of the photo folder,
// decoded with libjpeg. Bad input never ends the program: the picture comes
// back null with the reason.
namespace torvix::catalog {

struct DecodedJpeg {
    QImage image;   // null when the bytes could not be decoded
    QString error;  // why, when the image is null

    bool ok() const { return !image.isNull(); }
};

DecodedJpeg decodeJpeg(const QByteArray& bytes);
DecodedJpeg decodeJpegFile(const QString& path);

}  // namespace torvix::catalog
