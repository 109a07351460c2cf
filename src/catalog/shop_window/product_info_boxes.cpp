/*
 * Fills the photo and description boxes for one product from productInfoOf, decoding the photo
 * file only when one was found.
 */
#include "catalog/shop_window/product_info_boxes.h"

#include "catalog/shop_window/jpeg_image.h"
#include "catalog/shop_window/product_info_content.h"
#include "catalog/shop_window/product_info_description_box.h"
#include "catalog/shop_window/product_info_photo_box.h"

namespace torvix::catalog {

ProductInfoBoxes::ProductInfoBoxes(PhotoDirectory& photos, DescriptionIndex& descriptions,
                                   ProductPhotoBox& photoBox, ProductDescriptionBox& descriptionBox)
    : photos_(photos), descriptions_(descriptions), photoBox_(photoBox), descriptionBox_(descriptionBox) {}

void ProductInfoBoxes::showProduct(std::int64_t code) {
    // Code 0 yields empty content, so the photo box falls back to its caption and the description
    // box is emptied.
    const ProductInfoContent content = productInfoOf(code, photos_, descriptions_);
    // A photo that cannot be decoded leaves the box with its caption.
    photoBox_.setPicture(content.photoPath.isEmpty() ? QImage() : decodeJpegFile(content.photoPath).image);
    descriptionBox_.setPlainText(content.description.value_or(QString()));
}

}  // namespace torvix::catalog
