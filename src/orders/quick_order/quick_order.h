#pragma once

#include <QString>
#include <cstdint>
#include <set>
#include <vector>

#include "core/customer_context.h"
#include "orders/catalogue_products.h"
#include "orders/quick_order/order_list_text.h"

namespace torvix::core {
class Clock;
}

namespace torvix::storage {
class TStoreDataset;
class TStoreTable;
}  // namespace torvix::storage

namespace torvix::orders {

class ArticleIndex;

// A product a listed line may stand for, as the line would be ordered.
struct OfferedProduct {
    std::int64_t productId = 0;
    CatalogueProduct product;
    double quantity = 0;  // the listed quantity after the packing rule
    double price = 0;     // the customer's price, as currency
    double sum = 0;
    bool rounded = false;  // the packing rule changed the quantity
};

enum class LineMatch { ByCode, ByArticle, Several, NotFound };

struct PreviewLine {
    ListedLine listed;
    LineMatch match = LineMatch::NotFound;
    std::vector<OfferedProduct> offered;  // one, several to choose from, or none
    int chosen = -1;                      // into offered; -1 while none is chosen

    const OfferedProduct* product() const { return chosen < 0 ? nullptr : &offered[chosen]; }
};

// What a pasted or imported list would put into the current order, before
// anything is written: every line with the products found for it, each
// with its quantity after the packing rule, the customer's price and sum.
class QuickOrder {
public:
    // customerType and saleType choose the price as the line dialog does
    // (core::priceFor). Reads the catalogue's stored records once. Throws
    // storage::StoreError when a field is missing.
    QuickOrder(std::vector<ListedLine> lines, const ArticleIndex& index,
               const storage::TStoreDataset& catalogue, int customerType, int saleType);

    const std::vector<PreviewLine>& lines() const { return lines_; }
    // Which of several products a line stands for.
    void choose(std::size_t line, int offered);

    int readyCount() const;  // lines with a product
    int notFoundCount() const;
    double total() const;  // the sum of the ready lines
    // The lines nothing was found for, as they came, one per line.
    QString notFoundText() const;

    struct Added {
        int lines = 0;
        std::set<OrderKind> kinds;
    };
    // Appends every ready line to the customer's current order of its
    // product's kind, each with its own line number, and saves the orders
    // table once. Throws storage::StoreError or std::range_error; nothing is
    // saved then.
    Added addTo(storage::TStoreTable& orders, const core::CustomerContext& customer,
                const core::Clock& clock) const;

private:
    std::vector<PreviewLine> lines_;
};

// "по коду", "по артикулу", "несколько товаров", "не найден".
QString matchText(LineMatch match);
// Where the packing rule changed the quantity: "7 → 12, упаковка 6 шт."; else empty.
QString packingNote(const ListedLine& listed, const OfferedProduct& offered);

}  // namespace torvix::orders
