/*
 * Builds the demo catalogue in one pass over ascending product ids. Flag vectors drawn up front
 * decide which products are withdrawn (client copy only), new (current only), changed (the client
 * gets an older copy) and photographed. The withdrawn flags index all products; the other flags
 * index only the current ones. Brands, flags and products all come from one stream seeded by the
 * seed, so the order of these calls fixes the result. Each photo has its own stream per product
 * and edition. Client photos and analogue links are filled in after the pass.
 */
#include "demo_catalogue.h"

#include <algorithm>
#include <numeric>

#include "analogues.h"
#include "jpeg_picture.h"

namespace torvix::demo {
namespace {

constexpr int kBrandCount = 300;
constexpr int kFirstBrandId = 101;
constexpr int kFirstProductId = 100000;

// `count` distinct positions out of `total`, as flags.
std::vector<bool> choose(DemoRandom& random, int total, int count) {
    std::vector<int> order(static_cast<std::size_t>(total));
    std::iota(order.begin(), order.end(), 0);
    std::vector<bool> chosen(static_cast<std::size_t>(total), false);
    for (int i = 0; i < std::min(count, total); ++i) {
        std::swap(order[static_cast<std::size_t>(i)],
                  order[static_cast<std::size_t>(random.between(i, total - 1))]);
        chosen[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])] = true;
    }
    return chosen;
}

// `perMille` of `total`, at least `minimum`.
int share(int total, int perMille, int minimum) {
    // For example, 30000 products at 3 per mille give 90; 10 products give 0, which is raised to
    // the minimum.
    return std::max(minimum, total * perMille / 1000);
}

// Most of the client's photos are the server's; of the others every second
// one is an older picture of another size and the rest are missing.
void placeClientPhotos(DemoRandom& random, std::uint64_t seed, const std::vector<int>& ids,
                       DemoCatalogue& catalogue) {
    const int count = static_cast<int>(ids.size());
    // At least two photos are stale, so with the alternation below both a missing photo and a
    // differing one occur.
    const std::vector<bool> stale = choose(random, count, share(count, 100, 2));
    bool leaveOut = false;
    for (int i = 0; i < count; ++i) {
        const int id = ids[static_cast<std::size_t>(i)];
        const std::string& serverPhoto = catalogue.serverPhotos.at(id);
        if (!stale[static_cast<std::size_t>(i)]) {
            catalogue.clientPhotos.emplace(id, serverPhoto);
            continue;
        }
        // Stale photos alternate: the first is left out, the second gets an older picture, and so
        // on.
        leaveOut = !leaveOut;
        if (leaveOut) continue;
        std::string older;
        // Tries editions from 1 until one has a byte size different from the server's, since the
        // size is what sets it apart.
        for (int edition = 1; older.empty() || older.size() == serverPhoto.size(); ++edition)
            older = productPhoto(seed, id, edition);
        catalogue.clientPhotos.emplace(id, std::move(older));
    }
}

}  // namespace

std::string productPhoto(std::uint64_t seed, int productId, int edition) {
    // The item productId*64+edition gives each product and each edition from 0 to 63 its own
    // stream.
    DemoRandom variant(seed,
                       static_cast<std::uint64_t>(productId) * 64 + static_cast<std::uint64_t>(edition));
    return shapesPicture(160, 120, variant.next());
}

DemoCatalogue generateCatalogue(std::uint64_t seed, int productCount, std::int32_t now) {
    DemoRandom random(seed);
    DemoCatalogue catalogue;
    catalogue.brands = inventBrands(random, kBrandCount, kFirstBrandId);
    const ProductFactory factory(catalogue.brands, now);

    // With 30000 products, 90 are withdrawn and 30090 are made in all; choosing over the total
    // interleaves the withdrawn ones among the ids.
    const int withdrawnCount = share(productCount, 3, 1);
    const int total = productCount + withdrawnCount;
    const std::vector<bool> withdrawn = choose(random, total, withdrawnCount);
    const std::vector<bool> fresh = choose(random, productCount, share(productCount, 5, 1));
    const std::vector<bool> changed = choose(random, productCount, share(productCount, 20, 1));
    const std::vector<bool> photographed = choose(random, productCount, share(productCount, 80, 3));

    std::vector<int> sharedPhotos;  // products with a photo on both sides
    int id = kFirstProductId;
    int currentIndex = 0;
    for (int i = 0; i < total; ++i) {
        // Steps of 1 to 4 keep the ids strictly ascending, so both vectors come out sorted.
        id += random.between(1, 4);
        // Withdrawn products are still made, so their draws are taken from the stream as well.
        Product product = factory.make(random, id);
        if (withdrawn[static_cast<std::size_t>(i)]) {
            catalogue.client.push_back(std::move(product));
            continue;
        }
        // at counts only the products that stay current, matching the flag vectors sized
        // productCount.
        const auto at = static_cast<std::size_t>(currentIndex++);
        // The photo is made before the fresh check, so a new product has a server photo but never
        // joins sharedPhotos.
        if (photographed[at]) {
            std::string photo = productPhoto(seed, id, 0);
            product.photoSize = static_cast<int>(photo.size());
            catalogue.serverPhotos.emplace(id, std::move(photo));
        }
        if (fresh[at]) {
            catalogue.current.push_back(std::move(product));
            continue;
        }
        Product local = product;
        if (changed[at]) {
            local = factory.olderCopy(random, product);
            // Clears bits 0x80 and 0x40 of marks. It then sets 0x80 when the current price is
            // below the client's older one, and 0x40 otherwise, equal prices included.
            product.marks = (product.marks & ~0xC0) | (product.price < local.price ? 0x80 : 0x40);
        }
        if (product.photoSize != 0) sharedPhotos.push_back(id);
        catalogue.client.push_back(std::move(local));
        catalogue.current.push_back(std::move(product));
    }
    // Runs after the loop because it draws from the same stream.
    placeClientPhotos(random, seed, sharedPhotos, catalogue);
    linkAnalogues(catalogue.current, catalogue.client);
    return catalogue;
}

}  // namespace torvix::demo
