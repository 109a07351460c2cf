/*
 * Builds a quick order's preview and writes it into the orders table. The constructor looks every
 * listed line up in the ArticleIndex, gathers all matched product ids so the catalogue is read
 * once, and turns each match found there into an OfferedProduct with packing-rounded quantity,
 * customer price and sum. choose, the counts and total then work on lines_, and addTo appends the
 * ready lines and saves once, cancelling all of them on failure. matchText and packingNote give
 * the texts the preview shows for a line.
 */
#include "orders/quick_order/quick_order.h"

#include <QStringList>

#include "orders/currency.h"
#include "orders/order_line_table.h"
#include "orders/order_time_stamp.h"
#include "orders/packing.h"
#include "orders/quick_order/article_index.h"
#include "storage/store_table.h"

namespace torvix::orders {
namespace {

// Price and sum are worked out on the quantity after the packing rule, so the sum is for what will
// actually be ordered; rounded records whether that rule changed the listed quantity.
OfferedProduct offer(std::int64_t productId, const CatalogueProduct& product, std::int64_t listed,
                     int customerType, int saleType) {
    OfferedProduct offered;
    offered.productId = productId;
    offered.product = product;
    offered.quantity =
        roundedUpToWholePacks(static_cast<double>(listed), product.wholePacks, product.packQuantity);
    offered.rounded = offered.quantity != static_cast<double>(listed);
    offered.price = customerPrice(product, customerType, saleType);
    offered.sum = lineSum(offered.quantity, offered.price);
    return offered;
}

}  // namespace

QuickOrder::QuickOrder(std::vector<ListedLine> lines, const ArticleIndex& index,
                       const storage::TStoreDataset& catalogue, int customerType, int saleType) {
    std::vector<ArticleIndex::Match> matches;
    matches.reserve(lines.size());
    // A set, so a product matched by several lines is asked of the catalogue once.
    std::set<std::int64_t> codes;
    for (const ListedLine& line : lines) {
        matches.push_back(index.lookUp(line.key));
        for (const IndexedProduct& product : matches.back().products) codes.insert(product.productId);
    }
    // Index matches absent from this result are passed over below, so such a line gets fewer
    // offers and may end NotFound.
    const auto products = catalogueProducts(catalogue, codes);

    lines_.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        PreviewLine line;
        line.listed = std::move(lines[i]);
        for (const IndexedProduct& found : matches[i].products)
            if (const auto product = products.find(found.productId); product != products.end())
                line.offered.push_back(
                    offer(found.productId, product->second, line.listed.quantity, customerType, saleType));
        // Several is decided on the offers that survived the catalogue, so an index match of two
        // products with only one in the catalogue counts as ByCode or ByArticle, the index match's
        // byCode flag deciding which.
        line.match = line.offered.empty()      ? LineMatch::NotFound
                     : line.offered.size() > 1 ? LineMatch::Several
                     : matches[i].byCode       ? LineMatch::ByCode
                                               : LineMatch::ByArticle;
        // A single offer is chosen at once; several wait for choose, and none stays at -1.
        line.chosen = line.offered.size() == 1 ? 0 : -1;
        lines_.push_back(std::move(line));
    }
}

void QuickOrder::choose(std::size_t line, int offered) {
    PreviewLine& chosen = lines_.at(line);
    // at() throws std::out_of_range for a bad line; an out-of-range offer, -1 included, clears the
    // choice instead of throwing.
    chosen.chosen = offered >= 0 && offered < static_cast<int>(chosen.offered.size()) ? offered : -1;
}

int QuickOrder::readyCount() const {
    int ready = 0;
    // The bool adds 0 or 1, so a line counts when it has a chosen product.
    for (const PreviewLine& line : lines_) ready += line.product() != nullptr;
    return ready;
}

int QuickOrder::notFoundCount() const {
    int missing = 0;
    for (const PreviewLine& line : lines_) missing += line.match == LineMatch::NotFound;
    return missing;
}

double QuickOrder::total() const {
    double total = 0;
    for (const PreviewLine& line : lines_)
        if (const OfferedProduct* product = line.product()) total += product->sum;
    // The line sums are added as they are and the total is rounded to currency once, at the end.
    return toCurrency(total);
}

QString QuickOrder::notFoundText() const {
    QStringList missing;
    for (const PreviewLine& line : lines_)
        if (line.match == LineMatch::NotFound) missing << line.listed.text;
    return missing.join(QLatin1Char('\n'));
}

QuickOrder::Added QuickOrder::addTo(storage::TStoreTable& orders, const core::CustomerContext& customer,
                                    const core::Clock& clock) const {
    if (!orders.active()) orders.open();
    // One time stamp serves every line of this add.
    const std::int32_t stamp = currentTimeStamp(clock);
    Added added;
    try {
        OrderLineAppender appender(orders);
        for (const PreviewLine& line : lines_) {
            const OfferedProduct* offered = line.product();
            if (!offered) continue;
            const CatalogueProduct& product = offered->product;
            appender.append(NewOrderLine{offered->productId, product.name, offered->quantity, 0,
                                         customer.idPost, customer.idPok, stamp, offered->price,
                                         product.weight, QString(), product.kind});
            added.kinds.insert(product.kind);
            ++added.lines;
        }
        // The table is saved once, after every ready line is appended.
        orders.Save();
    } catch (...) {
        // All the lines or none: what was appended goes, so a later save
        // of the table cannot write half of the list.
        orders.CancelChanges();
        // The error is rethrown after the cancel, so the caller sees the failure.
        throw;
    }
    return added;
}

QString matchText(LineMatch match) {
    switch (match) {
        case LineMatch::ByCode:
            return QStringLiteral("по коду");
        case LineMatch::ByArticle:
            return QStringLiteral("по артикулу");
        case LineMatch::Several:
            return QStringLiteral("несколько товаров");
        case LineMatch::NotFound:
            break;
    }
    // NotFound, and any value outside the enum, falls through to "не найден".
    return QStringLiteral("не найден");
}

QString packingNote(const ListedLine& listed, const OfferedProduct& offered) {
    // The listed quantity is whole, and the rounded one is shown truncated to a whole number.
    if (!offered.rounded) return {};
    return QStringLiteral("%1 → %2, упаковка %3 шт.")
        .arg(listed.quantity)
        .arg(static_cast<std::int64_t>(offered.quantity))
        .arg(offered.product.packQuantity);
}

}  // namespace torvix::orders
