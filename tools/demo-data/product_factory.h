#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "demo_random.h"
#include "product.h"

namespace torvix::demo {

struct Brand {
    int id;  // COUNTRYID
    QString name;
};

// `count` invented brands with consecutive ids from `firstId`.
std::vector<Brand> inventBrands(DemoRandom& random, int count, int firstId);

// Makes invented but plausible catalogue products: names, articles, brands,
// groups, prices, availability, packs, marks and the GROUPID flags.
class ProductFactory {
public:
    // `now` is the time stamp the arrival dates are placed around.
    ProductFactory(std::vector<Brand> brands, std::int32_t now) : brands_(std::move(brands)), now_(now) {}

    // A product without a photo; its photo size is set by whoever makes the photo.
    Product make(DemoRandom& random, int id) const;
    // The same product as an older catalogue held it: other prices, and now and
    // then other availability or no description yet.
    Product olderCopy(DemoRandom& random, const Product& current) const;

private:
    QString flags(DemoRandom& random) const;

    std::vector<Brand> brands_;
    std::int32_t now_;
};

}  // namespace torvix::demo
