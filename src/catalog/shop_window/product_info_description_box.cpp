/*
 * Sets the object name productDescription and makes the text read-only.
 */
#include "catalog/shop_window/product_info_description_box.h"

namespace torvix::catalog {

ProductDescriptionBox::ProductDescriptionBox(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(QStringLiteral("productDescription"));
    setReadOnly(true);
}

}  // namespace torvix::catalog
