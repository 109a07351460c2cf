#pragma once

#include <cstdint>

// The current product's photo and description under the catalogue, both
// loaded by one operation.
namespace torvix::catalog {

class DescriptionIndex;
class PhotoDirectory;
class ProductDescriptionBox;
class ProductPhotoBox;

class ProductInfoBoxes {
public:
    // The boxes are the main window's; they outlive this object.
    ProductInfoBoxes(PhotoDirectory& photos, DescriptionIndex& descriptions, ProductPhotoBox& photoBox,
                     ProductDescriptionBox& descriptionBox);

    // The product's photo when its file exists (else the caption) and its
    // description (else an empty box). Code 0 clears both. A comments table
    // that cannot be read throws storage::StoreError.
    void showProduct(std::int64_t code);

private:
    PhotoDirectory& photos_;
    DescriptionIndex& descriptions_;
    ProductPhotoBox& photoBox_;
    ProductDescriptionBox& descriptionBox_;
};

}  // namespace torvix::catalog
