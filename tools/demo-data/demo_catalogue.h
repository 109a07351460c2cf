#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "product.h"
#include "product_factory.h"

namespace torvix::demo {

// The supplier's current catalogue and the client's older copy of it, with
// the product photos of both sides.
struct DemoCatalogue {
    std::vector<Brand> brands;
    std::vector<Product> current;  // ascending PRODUCTID
    std::vector<Product> client;   // ascending PRODUCTID; some prices older, some products new or withdrawn
    std::map<int, std::string> serverPhotos;  // JPEG bytes by PRODUCTID
    std::map<int, std::string> clientPhotos;  // mostly the server's; a few differ, a few are missing
};

// About 0.3% of the client's products are withdrawn, 0.5% of the current
// ones are new to the client, 2% have changed, and 8% have a photo; every
// kind occurs at least once whatever the size.
DemoCatalogue generateCatalogue(std::uint64_t seed, int productCount, std::int32_t now);

// The product photo of a given edition; edition 0 is the server's.
std::string productPhoto(std::uint64_t seed, int productId, int edition);

}  // namespace torvix::demo
