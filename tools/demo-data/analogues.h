#pragma once

#include <vector>

#include "product.h"

namespace torvix::demo {

// Cross-reference groups: the products that are the same part for the same
// vehicle from different brands share a CROSSID (the group's lowest
// PRODUCTID); a product alone keeps 0. In every fifth group the second
// product carries the first one's article as well, as a copy of an original
// part often does, so that an article can stand for several products.
// Both sides' products of one PRODUCTID get the same group and article.
void linkAnalogues(std::vector<Product>& current, std::vector<Product>& client);

}  // namespace torvix::demo
