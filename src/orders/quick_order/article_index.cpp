/*
 * Indexes a catalogue's live records once, then answers searches from memory. The constructor
 * fills per-product vectors that share one position, hash maps from code, article key and cross
 * group to those positions, and one keys_ string of every code and article. containing scans that
 * string, lookUp tries an exact code before an article, and analoguesOf walks a cross group.
 */
#include "orders/quick_order/article_index.h"

#include <algorithm>
#include <string_view>

#include "orders/quick_order/article_key.h"
#include "orders/stored_values.h"
#include "storage/record_values.h"

namespace torvix::orders {

ArticleIndex::ArticleIndex(const storage::TStoreDataset& catalogue) {
    namespace record = storage::record;
    const storage::TStoreField& code = storedField(catalogue, "PRODUCTID");
    const storage::TStoreField& article = storedField(catalogue, "GOSTPRODUCT");
    const storage::TStoreCursor& store = catalogue.cursor();
    // OUTLET and CROSSID may be absent; a missing field gives null here, and its value is then
    // read as 0.
    const auto optional = [&](const char* name) -> const storage::TStoreField* {
        const int index = store.fieldIndex(name);
        return index < 0 ? nullptr : &store.fields()[static_cast<std::size_t>(index)];
    };
    const storage::TStoreField* outlet = optional("OUTLET");
    const storage::TStoreField* crossId = optional("CROSSID");
    hasCrossReferences_ = crossId != nullptr;

    products_.reserve(store.records().size());
    starts_.reserve(store.records().size());
    keys_.reserve(store.records().size() * 24);
    for (const storage::RecordEntry* entry : store.records()) {
        // Records that are not live get no position, so positions count only live products.
        if (!entry->isLive()) continue;
        const std::size_t at = products_.size();
        const std::int64_t productId = record::integerAt(entry->data, code);
        products_.push_back({productId, kindOfVid(outlet ? record::integerAt(entry->data, *outlet) : 0)});
        const std::int64_t group = crossId ? record::integerAt(entry->data, *crossId) : 0;
        crossIds_.push_back(group);
        if (group != 0) byCrossId_[group].push_back(at);
        std::string key = articleKey(record::bytesAt(entry->data, article));
        starts_.push_back(keys_.size());
        keys_ += std::to_string(productId);
        // A key holding neither \x01 nor \n cannot match across a code and its article, or across
        // two products.
        keys_ += '\x01';
        keys_ += key;
        keys_ += '\n';
        byCode_.emplace(productId, at);
        if (!key.empty()) byArticle_[std::move(key)].push_back(at);
    }
}

std::vector<IndexedProduct> ArticleIndex::containing(const QString& typed) const {
    const std::string key = articleKey(typed);
    std::vector<IndexedProduct> found;
    if (key.empty()) return found;
    const std::string_view keys(keys_);
    std::size_t from = 0;
    auto next = starts_.begin();
    while ((from = keys.find(key, from)) != std::string_view::npos) {
        // The product whose part holds the hit; the search goes on after its
        // part. Hits come in order, so the next part is looked for from the
        // last one on, in growing steps.
        std::size_t step = 1;
        // Galloping: the step doubles while the part at next+step still starts at or before the
        // hit. From the start, it checks index 1, then 3, then 7, and so on, and upper_bound then
        // searches only within the last step.
        while (step < static_cast<std::size_t>(starts_.end() - next) && next[step] <= from) {
            next += step;
            step *= 2;
        }
        // upper_bound finds the first part that starts after the hit, so the part just before it
        // holds the hit.
        next = std::upper_bound(next, next + std::min<std::size_t>(step, starts_.end() - next), from);
        found.push_back(products_[static_cast<std::size_t>(next - starts_.begin()) - 1]);
        if (next == starts_.end()) break;
        // The search resumes at the next product's start, so each product is reported once however
        // many hits it has.
        from = *next;
    }
    return found;
}

ArticleIndex::Match ArticleIndex::lookUp(const QString& codeOrArticle) const {
    const QString trimmed = codeOrArticle.trimmed();
    bool number = false;
    const qlonglong code = trimmed.toLongLong(&number);
    // A number that is not a known code falls through to the article search.
    if (number) {
        if (const auto product = byCode_.find(code); product != byCode_.end())
            return {true, {products_[product->second]}};
    }
    Match match;
    if (const auto article = byArticle_.find(articleKey(trimmed)); article != byArticle_.end())
        for (const std::size_t at : article->second) match.products.push_back(products_[at]);
    return match;
}

std::vector<IndexedProduct> ArticleIndex::analoguesOf(std::int64_t productId) const {
    std::vector<IndexedProduct> analogues;
    const auto product = byCode_.find(productId);
    if (product == byCode_.end() || crossIds_[product->second] == 0) return analogues;
    // at() finds the group here, because every non-zero crossIds_ entry was also added to
    // byCrossId_.
    for (const std::size_t at : byCrossId_.at(crossIds_[product->second]))
        if (at != product->second) analogues.push_back(products_[at]);
    return analogues;
}

}  // namespace torvix::orders
