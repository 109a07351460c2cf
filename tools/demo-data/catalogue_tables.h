#pragma once

#include <QString>
#include <vector>

#include "product.h"
#include "storage/field_def.h"

// The catalogue and its descriptions as the client's tables hold them.
namespace torvix::demo {

// The catalogue's fields and CROSSID, the cross-reference groups of analogues.
std::vector<storage::FieldDef> demoCatalogueFields();
// product.d: every product, with the running news text as the table's notes.
void writeCatalogueTable(const QString& path, const std::vector<Product>& products, const QString& notes);
// Comments.d: a record for each product with a description, by PRODUCTID.
void writeCommentsTable(const QString& path, const std::vector<Product>& products);

}  // namespace torvix::demo
