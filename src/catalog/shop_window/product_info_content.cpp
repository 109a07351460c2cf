/*
 * Gathers a product's photo path and description, checking the file on disk at each call.
 */
#include "catalog/shop_window/product_info_content.h"

#include <QFileInfo>

#include "catalog/description_index.h"
#include "catalog/photo_directory.h"

namespace torvix::catalog {

ProductInfoContent productInfoOf(std::int64_t code, const PhotoDirectory& photos,
                                 DescriptionIndex& descriptions) {
    if (code == 0) return {};
    const QString path = photos.photoPath(code);
    // A path whose file is missing becomes empty; the description is passed on as returned,
    // possibly absent.
    return {QFileInfo::exists(path) ? path : QString(), descriptions.descriptionOf(code)};
}

}  // namespace torvix::catalog
