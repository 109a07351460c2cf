#include "catalog/shop_window/shop_window_photo_cache.h"

#include "catalog/shop_window/jpeg_image.h"

namespace torvix::catalog {
namespace {

// Wider than any tile column or promotion picture is drawn.
constexpr int kLargestDrawn = 800;

qint64 bytesOf(const QImage& image) {
    return image.sizeInBytes();
}

}  // namespace

ShopWindowPhotoCache::ShopWindowPhotoCache(qint64 capacityBytes) : photos_(capacityBytes) {}

ShopWindowPhotoCache::Photo* ShopWindowPhotoCache::photo(const QString& path) {
    if (Photo* known = photos_.object(path)) return known;
    auto* fresh = new Photo;
    // A damaged file is remembered as one, so it is not read again at every paint.
    QImage decoded = decodeJpegFile(path).image;
    fresh->size = decoded.size();
    const bool large = decoded.width() > kLargestDrawn || decoded.height() > kLargestDrawn;
    fresh->reduced =
        large ? decoded.scaled(kLargestDrawn, kLargestDrawn, Qt::KeepAspectRatio, Qt::SmoothTransformation)
              : std::move(decoded);
    // Room for the reduced picture and one drawn copy of it.
    photos_.insert(path, fresh, std::max<qint64>(1, 2 * bytesOf(fresh->reduced)));
    return photos_.object(path);
}

QSize ShopWindowPhotoCache::photoSize(const QString& path) {
    const Photo* found = photo(path);
    return found == nullptr ? QSize() : found->size;
}

QImage ShopWindowPhotoCache::drawn(const QString& path, QSize size) {
    Photo* found = photo(path);
    if (found == nullptr || found->reduced.isNull() || size.isEmpty()) return {};
    if (found->drawn.size() != size)
        found->drawn = found->reduced.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return found->drawn;
}

}  // namespace torvix::catalog
