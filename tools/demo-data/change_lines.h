#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "product.h"

// The supplier's change lines: nineteen tab-separated fields per product.
namespace torvix::demo {

// One line without its line end; field 15 is "1" for a withdrawn product.
QString changeLine(const Product& product, bool withdrawn);

// The lines that bring `older` to `current` (both ascending by PRODUCTID):
// changed and new products, and the withdrawn ones marked so; ascending.
QStringList changeLines(const std::vector<Product>& older, const std::vector<Product>& current);

}  // namespace torvix::demo
