#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "product_factory.h"

// The tables of the shop window: brands shown on the left, promotions.
namespace torvix::demo {

// GrpPost.d: the first `shown` brands, each with a picture except every
// tenth, which the shop window shows by its name.
void writeBrandsTable(const QString& path, const std::vector<Brand>& brands, int shown, std::uint64_t seed);

// Actions.d: the client has edition 0; the supplier publishes edition 1,
// which adds a promotion and renews the pictures.
void writePromotionsTable(const QString& path, std::uint64_t seed, int edition);

}  // namespace torvix::demo
