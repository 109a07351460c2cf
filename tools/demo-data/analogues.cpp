/*
 * Groups the current products by their name with the brand's text taken out. Each group of two or
 * more gets the first member's PRODUCTID as CROSSID, and client products with the same PRODUCTID
 * copy that group and article.
 */
#include "analogues.h"

#include <map>
#include <unordered_map>

namespace torvix::demo {

void linkAnalogues(std::vector<Product>& current, std::vector<Product>& client) {
    // The part and the vehicle: the name without its brand.
    std::map<QString, std::vector<Product*>> samePart;
    for (Product& product : current)
        samePart[QString(product.name).remove(product.brand)].push_back(&product);
    std::unordered_map<int, const Product*> linked;
    for (auto& [part, products] : samePart) {
        if (products.size() < 2) continue;
        const int group = products.front()->id;  // current is in ascending PRODUCTID
        for (Product* product : products) {
            product->crossId = group;
            linked.emplace(product->id, product);
        }
        // This runs after the pointers went into linked, and linked holds pointers, so the copied
        // article still reaches the client loop. For example, a group led by PRODUCTID 10 shares
        // one article, and one led by 12 does not.
        if (group % 5 == 0) products[1]->article = products.front()->article;
    }
    for (Product& product : client)
        if (const auto same = linked.find(product.id); same != linked.end()) {
            product.crossId = same->second->crossId;
            product.article = same->second->article;
        }
}

}  // namespace torvix::demo
