/*
 * Unpacks a zlib stream from one file into another through a QSaveFile, in 1 KiB blocks. An RAII
 * wrapper ends the inflate state on every return. Any early return leaves the target as it was.
 */
#include "exchange/downloads/zlib_inflate.h"

#include <zlib.h>

#include <QFile>
#include <QSaveFile>

namespace torvix::exchange {
namespace {

constexpr qint64 kBlock = 1024;

// Owns the inflate state for the length of one file.
class Inflater {
public:
    // inflateInit expects the zlib header. ok_ makes the destructor call inflateEnd only for a
    // state that was set up.
    Inflater() { ok_ = inflateInit(&stream_) == Z_OK; }
    ~Inflater() {
        if (ok_) inflateEnd(&stream_);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    bool ok() const { return ok_; }
    z_stream& stream() { return stream_; }

private:
    // Zero-initialised, so zalloc, zfree and opaque are null and zlib uses its default allocator,
    // as inflateInit requires.
    z_stream stream_{};
    bool ok_ = false;
};

}  // namespace

bool inflateFile(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return false;
    QSaveFile out(target);
    // QSaveFile writes aside and replaces the target only on commit, so returning before commit
    // discards what was written.
    if (!out.open(QIODevice::WriteOnly)) return false;
    Inflater inflater;
    if (!inflater.ok()) return false;
    z_stream& stream = inflater.stream();

    char input[kBlock];
    char output[kBlock];
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        const qint64 read = in.read(input, kBlock);
        if (read <= 0) return false;  // the stream ends before its trailer
        stream.next_in = reinterpret_cast<Bytef*>(input);
        stream.avail_in = static_cast<uInt>(read);
        do {
            stream.next_out = reinterpret_cast<Bytef*>(output);
            stream.avail_out = static_cast<uInt>(kBlock);
            // The inner loop drains output while zlib fills the whole buffer. Z_BUF_ERROR means no
            // progress was possible and is not treated as a failure.
            status = inflate(&stream, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) return false;
            const qint64 produced = kBlock - stream.avail_out;
            if (produced > 0 && out.write(output, produced) != produced) return false;
        } while (stream.avail_out == 0 && status != Z_STREAM_END);
    }
    // Reached only after Z_STREAM_END, when zlib has checked the stream's trailer.
    return out.commit();
}

}  // namespace torvix::exchange
