#include "catalog/shop_window/jpeg_image.h"

#include <QFile>
#include <cstdio>

// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>

namespace torvix::catalog {
namespace {

// libjpeg reports a fatal error by calling error_exit, whose default ends the
// process. Ours jumps back to the phase that started the work. The phases
// below hold only plain C data between setjmp and a possible longjmp, so no
// destructor is ever skipped; the QImage is made between the phases.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf escape;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void leave(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->escape, 1);
}

// Warnings are quiet, except a file that ends early: a photo cut short by a
// broken download is damaged, not a picture with a grey bottom.
void onMessage(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) leave(info);
}

void discardMessage(j_common_ptr) {}

struct Decoder {
    jpeg_decompress_struct info;
    ErrorManager errors;
};

// Reads the header and starts decompressing into 8-bit RGBX rows.
bool start(Decoder& d, const unsigned char* data, unsigned long size) {
    d.info.err = jpeg_std_error(&d.errors.base);
    d.errors.base.error_exit = leave;
    d.errors.base.emit_message = onMessage;
    d.errors.base.output_message = discardMessage;
    d.errors.message[0] = '\0';
    if (setjmp(d.errors.escape) != 0) return false;
    jpeg_create_decompress(&d.info);
    jpeg_mem_src(&d.info, data, size);
    jpeg_read_header(&d.info, TRUE);
    d.info.out_color_space = JCS_EXT_RGBX;
    jpeg_start_decompress(&d.info);
    return true;
}

bool readRows(Decoder& d, unsigned char* bits, qsizetype bytesPerLine) {
    if (setjmp(d.errors.escape) != 0) return false;
    while (d.info.output_scanline < d.info.output_height) {
        JSAMPROW row = bits + bytesPerLine * d.info.output_scanline;
        jpeg_read_scanlines(&d.info, &row, 1);
    }
    jpeg_finish_decompress(&d.info);
    return true;
}

DecodedJpeg failure(const QString& reason) {
    return {QImage(), reason};
}

}  // namespace

DecodedJpeg decodeJpeg(const QByteArray& bytes) {
    if (bytes.isEmpty()) return failure(QStringLiteral("no picture data"));
    Decoder d{};
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const bool started = start(d, data, static_cast<unsigned long>(bytes.size()));
    QImage image;
    if (started) {
        image = QImage(static_cast<int>(d.info.output_width), static_cast<int>(d.info.output_height),
                       QImage::Format_RGBX8888);
    }
    const bool read = started && !image.isNull() && readRows(d, image.bits(), image.bytesPerLine());
    const QString reason = QString::fromLatin1(d.errors.message);
    jpeg_destroy_decompress(&d.info);
    if (read) return {image, QString()};
    if (started && image.isNull()) return failure(QStringLiteral("picture too large to hold in memory"));
    return failure(QStringLiteral("damaged JPEG picture: ") + reason);
}

DecodedJpeg decodeJpegFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return failure(QStringLiteral("cannot read ") + path);
    return decodeJpeg(file.readAll());
}

}  // namespace torvix::catalog
