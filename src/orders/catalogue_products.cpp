/*
 * Reads the catalogue products of a set of codes straight from the dataset's stored records, so
 * the dataset's filters and current record play no part. Every field is resolved once before the
 * loop. Each live record whose PRODUCTID is among the codes becomes a CatalogueProduct.
 * customerPrice then prices such a product for a customer type and a sale type.
 */
#include "orders/catalogue_products.h"

#include "core/win1251_codec.h"
#include "orders/currency.h"
#include "orders/stored_values.h"
#include "storage/record_values.h"

namespace torvix::orders {

std::unordered_map<std::int64_t, CatalogueProduct> catalogueProducts(const storage::TStoreDataset& catalogue,
                                                                     const std::set<std::int64_t>& codes) {
    namespace record = storage::record;
    const storage::TStoreField& code = storedField(catalogue, "PRODUCTID");
    const storage::TStoreField& name = storedField(catalogue, "NAMEPRODUCT");
    const storage::TStoreField& article = storedField(catalogue, "GOSTPRODUCT");
    const storage::TStoreField& price = storedField(catalogue, "PRICEPRODUCT");
    const storage::TStoreField& special = storedField(catalogue, "MPRICEPRODUCT");
    const storage::TStoreField& large = storedField(catalogue, "LPRICEPRODUCT");
    const storage::TStoreField& availability = storedField(catalogue, "HAVEPRODUCT");
    const storage::TStoreField& weight = storedField(catalogue, "VEIGHT");
    const storage::TStoreField& wholePacks = storedField(catalogue, "CANSPLITPRODUCT");
    const storage::TStoreField& pack = storedField(catalogue, "BAMOUNTPRODUCT");
    // OUTLET is optional: a negative index means the catalogue has no such field, and every
    // product then gets kindOfVid(0).
    const int outletIndex = catalogue.cursor().fieldIndex("OUTLET");
    const storage::TStoreField* outlet =
        outletIndex < 0 ? nullptr : &catalogue.cursor().fields()[static_cast<std::size_t>(outletIndex)];

    std::unordered_map<std::int64_t, CatalogueProduct> products;
    for (const storage::RecordEntry* entry : catalogue.cursor().records()) {
        // Records that are not live are still in the record list, and skipping them keeps deleted
        // products out.
        if (!entry->isLive()) continue;
        const unsigned char* values = entry->data;
        const std::int64_t productId = record::integerAt(values, code);
        if (codes.count(productId) == 0) continue;
        // The three prices are kept unrounded for core::priceFor; only the base price is rounded
        // to currency for the line.
        const core::Prices prices{record::floatAt(values, price), record::floatAt(values, special),
                                  record::floatAt(values, large)};
        // emplace keeps the first live record of a code, so a later record with the same PRODUCTID
        // is ignored; only a stored CANSPLITPRODUCT of exactly 1 marks whole packs.
        products.emplace(
            productId, CatalogueProduct{core::win1251::toQString(record::bytesAt(values, name)),
                                        core::win1251::toQString(record::bytesAt(values, article)),
                                        toCurrency(prices.wholesale), prices, record::floatAt(values, weight),
                                        record::integerAt(values, wholePacks) == 1,
                                        static_cast<int>(record::integerAt(values, pack)),
                                        kindOfVid(outlet ? record::integerAt(values, *outlet) : 0),
                                        core::win1251::toQString(record::bytesAt(values, availability))});
    }
    return products;
}

double customerPrice(const CatalogueProduct& product, int customerType, int saleType) {
    return toCurrency(core::priceFor(customerType, saleType, product.prices));
}

}  // namespace torvix::orders
