#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// What the photo and description boxes and the slide show for a product.
namespace torvix::catalog {

class DescriptionIndex;
class PhotoDirectory;

struct ProductInfoContent {
    QString photoPath;  // the photo file, empty when it does not exist
    std::optional<QString> description;
};

// Asks the photo folder itself (not its listing), so a photo downloaded a
// moment ago is seen. Code 0 is no product: nothing.
ProductInfoContent productInfoOf(std::int64_t code, const PhotoDirectory& photos,
                                 DescriptionIndex& descriptions);

}  // namespace torvix::catalog
