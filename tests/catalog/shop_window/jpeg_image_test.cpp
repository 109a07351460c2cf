// Decoding the JPEG pictures of the tables and the photo folder, good and bad.
#include "catalog/shop_window/jpeg_image.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QTemporaryDir>

#include "qt_files.h"
#include "shop_window_test_home.h"

namespace torvix::catalog {
namespace {

// Wraps the picture bytes the test helper returns as a std::string.
QByteArray bytesOf(const std::string& s) {
    return QByteArray::fromStdString(s);
}

TEST(JpegImage, DecodesAPictureToItsSizeAndColours) {
    const QByteArray jpeg = bytesOf(test::jpegPicture(160, 60, 7));
    const DecodedJpeg decoded = decodeJpeg(jpeg);
    ASSERT_TRUE(decoded.ok()) << decoded.error.toStdString();
    EXPECT_EQ(decoded.image.size(), QSize(160, 60));
    // Qt's own reader of the same bytes agrees, give or take the rounding of
    // the two decoders.
    const QImage reference = QImage::fromData(jpeg, "JPG").convertToFormat(QImage::Format_RGBX8888);
    ASSERT_FALSE(reference.isNull());
    // The test compares two corners and the centre.
    for (const QPoint p : {QPoint(0, 0), QPoint(80, 30), QPoint(159, 59)}) {
        const QColor ours = decoded.image.pixelColor(p);
        const QColor theirs = reference.pixelColor(p);
        EXPECT_NEAR(ours.red(), theirs.red(), 4);
        EXPECT_NEAR(ours.green(), theirs.green(), 4);
        EXPECT_NEAR(ours.blue(), theirs.blue(), 4);
    }
}

TEST(JpegImage, DecodesAGreyscalePicture) {
    QImage grey(30, 20, QImage::Format_Grayscale8);
    grey.fill(QColor(90, 90, 90));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // Qt's own writer makes the greyscale JPEG, so decodeJpeg is checked on bytes it did not
    // produce.
    ASSERT_TRUE(grey.save(&buffer, "JPG"));
    const DecodedJpeg decoded = decodeJpeg(jpeg);
    ASSERT_TRUE(decoded.ok()) << decoded.error.toStdString();
    EXPECT_EQ(decoded.image.size(), QSize(30, 20));
    EXPECT_NEAR(decoded.image.pixelColor(15, 10).red(), 90, 3);
    // Red equal to blue shows that the single grey channel is spread equally over the colour
    // channels.
    EXPECT_EQ(decoded.image.pixelColor(15, 10).red(), decoded.image.pixelColor(15, 10).blue());
}

TEST(JpegImage, DamagedOrForeignBytesGiveANullPictureAndAReason) {
    const QByteArray good = bytesOf(test::jpegPicture(120, 90, 3));
    QByteArray garbledHeader = good;
    // Bytes 2 to 199 are overwritten, which keeps the two start bytes and ruins what follows them.
    for (qsizetype i = 2; i < 200; ++i) garbledHeader[i] = static_cast<char>(0xFF - i);
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"a text", QByteArrayLiteral("Масляный фильтр")},
        {"a PNG signature", QByteArrayLiteral("\x89PNG\r\n\x1a\n\0\0\0\rIHDR")},
        {"only the start marker", QByteArrayLiteral("\xFF\xD8")},
        {"cut in half", good.left(good.size() / 2)},
        {"garbled header", garbledHeader},
    };
    // Every bad input must give all three at once: not ok, a null image and a non-empty reason.
    for (const auto& [what, bytes] : cases) {
        const DecodedJpeg decoded = decodeJpeg(bytes);
        EXPECT_FALSE(decoded.ok()) << what;
        EXPECT_TRUE(decoded.image.isNull()) << what;
        EXPECT_FALSE(decoded.error.isEmpty()) << what;
    }
}

TEST(JpegImage, ReadsFilesAndSaysWhenOneIsMissing) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("F1.jpg"));
    torvix::test::writeBytes(path, bytesOf(test::jpegPicture(40, 80)));
    EXPECT_EQ(decodeJpegFile(path).image.size(), QSize(40, 80));

    const DecodedJpeg missing = decodeJpegFile(dir.filePath(QStringLiteral("F2.jpg")));
    EXPECT_FALSE(missing.ok());
    // The reason for a missing file names that file.
    EXPECT_TRUE(missing.error.contains(QStringLiteral("F2.jpg")));
}

}  // namespace
}  // namespace torvix::catalog
