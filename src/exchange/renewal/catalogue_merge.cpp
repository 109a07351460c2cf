/*
 * Applies a list of change lines to two open tables in memory, keeping each product's catalogue
 * record and comment record in step. mergeChangeLines first shows both tables unfiltered and in
 * stored order, and binds each table's columns once. It then opens both tables' stored records
 * together and passes every line through mergeLine twice: once with the sixteen-field
 * ProductColumns and once with the one-field CommentColumn. mergeLine looks the product up through
 * ProductRecords, chooses to remove, insert, skip or rewrite, and counts the choice in a Tally
 * whose references point into the returned MergeCounts.
 */
#include "exchange/renewal/catalogue_merge.h"

#include "exchange/renewal/product_records.h"
#include "exchange/renewal/stored_column.h"
#include "storage/store_table.h"

namespace torvix::exchange {
namespace {

using storage::TStoreCursor;
using storage::TStoreTable;
using storage::Value;

// The sixteen catalogue fields a change line carries.
class ProductColumns {
public:
    // Built once per merge, before any record is touched; every line then reuses these sixteen
    // bindings, whose names are the table's field names used as they stand.
    explicit ProductColumns(const TStoreTable& table)
        : article_(table, "GOSTPRODUCT"),
          name_(table, "NAMEPRODUCT"),
          price_(table, "PRICEPRODUCT"),
          specialPrice_(table, "MPRICEPRODUCT"),
          largeWholesalePrice_(table, "LPRICEPRODUCT"),
          availability_(table, "HAVEPRODUCT"),
          weight_(table, "VEIGHT"),
          packQuantity_(table, "BAMOUNTPRODUCT"),
          packingRule_(table, "CANSPLITPRODUCT"),
          group_(table, "SNAMEGROUP"),
          brand_(table, "SNAMECOUNTRY"),
          marks_(table, "DELTAPRODUCT"),
          applicability_(table, "PRIMENYAEMOST"),
          brandId_(table, "COUNTRYID"),
          groupId_(table, "GROUPID"),
          outlet_(table, "OUTLET") {}

    // The record against the line, field by field in the order the
    // catalogue has always been compared.
    bool equal(const unsigned char* record, const ChangeLine& line) const {
        // Texts are checked with holds and numbers with ==, so prices and weights must match the
        // stored doubles exactly. The && chain stops at the first difference, and any difference
        // at all sends the whole record to write.
        return article_.holds(record, line.article) && name_.holds(record, line.name) &&
               price_.number(record) == line.price && specialPrice_.number(record) == line.specialPrice &&
               largeWholesalePrice_.number(record) == line.largeWholesalePrice &&
               availability_.holds(record, line.availability) && weight_.number(record) == line.weight &&
               packQuantity_.integer(record) == line.packQuantity &&
               packingRule_.integer(record) == line.packingRule && group_.holds(record, line.group) &&
               brand_.holds(record, line.brand) && marks_.integer(record) == line.marks &&
               applicability_.holds(record, line.applicability) && brandId_.integer(record) == line.brandId &&
               groupId_.holds(record, line.groupId) && outlet_.integer(record) == line.outlet;
    }

    // Writes all sixteen fields, not only the ones that differ. The same call fills a freshly
    // added record and rewrites a changed one, so a new product gets every value the line carries.
    void write(unsigned char* record, const ChangeLine& line) const {
        article_.writeText(record, line.article);
        name_.writeText(record, line.name);
        price_.write(record, Value{line.price});
        specialPrice_.write(record, Value{line.specialPrice});
        largeWholesalePrice_.write(record, Value{line.largeWholesalePrice});
        availability_.writeText(record, line.availability);
        weight_.write(record, Value{line.weight});
        packQuantity_.write(record, Value{line.packQuantity});
        packingRule_.write(record, Value{line.packingRule});
        group_.writeText(record, line.group);
        brand_.writeText(record, line.brand);
        marks_.write(record, Value{line.marks});
        applicability_.writeText(record, line.applicability);
        brandId_.write(record, Value{line.brandId});
        groupId_.writeText(record, line.groupId);
        outlet_.write(record, Value{line.outlet});
    }

private:
    StoredColumn article_, name_, price_, specialPrice_, largeWholesalePrice_, availability_, weight_,
        packQuantity_, packingRule_, group_, brand_, marks_, applicability_, brandId_, groupId_, outlet_;
};

// The one field of Comments.d a change line carries.
class CommentColumn {
public:
    explicit CommentColumn(const TStoreTable& table) : comment_(table, "COMMENT") {}

    bool equal(const unsigned char* record, const ChangeLine& line) const {
        return comment_.holds(record, line.comment);
    }
    void write(unsigned char* record, const ChangeLine& line) const {
        comment_.writeText(record, line.comment);
    }

private:
    StoredColumn comment_;
};

// What one table's merge counts.
struct Tally {
    // References into the MergeCounts being built, so each increment in mergeLine lands directly
    // in the result. The counts outlive the tallies because both live in mergeChangeLines.
    int& changed;
    int& inserted;
    int& removed;
};

// One line into one table: a withdrawn product's record goes, a new
// product's record is added, a record that differs from the line takes its
// values where it stands.
template <typename Columns>
void mergeLine(ProductRecords& records, const Columns& columns, const ChangeLine& line, const Tally& tally) {
    const unsigned char* record = records.find(line.productId);
    if (line.withdrawn) {
        // A withdrawn product that is not stored is ignored and counted nowhere, so a repeated
        // withdrawal line does nothing the second time.
        if (record == nullptr) return;
        records.remove(line.productId);
        ++tally.removed;
        return;
    }
    // A new product is added empty and then filled through the same update call as a changed
    // record below.
    if (record == nullptr) {
        records.add(line.productId);
        ++tally.inserted;
    } else if (columns.equal(record, line)) {
        return;
    } else {
        ++tally.changed;
    }
    records.update(line.productId, [&](unsigned char* values) { columns.write(values, line); });
}

// The view the merge appends through: every record, in file order.
void showStoredOrder(TStoreTable& table) {
    // Each setter is called only when the view is actually filtered or indexed, so a view already
    // in stored order is left untouched.
    if (table.filtered()) table.setFiltered(false);
    if (!table.indexFieldNames().empty()) table.setIndexFieldNames({});
}

}  // namespace

MergeCounts mergeChangeLines(TStoreTable& catalogue, TStoreTable& comments,
                             const std::vector<ChangeLine>& lines,
                             const std::function<void(int done)>& lineDone) {
    showStoredOrder(catalogue);
    showStoredOrder(comments);
    const ProductColumns productColumns(catalogue);
    const CommentColumn commentColumn(comments);
    MergeCounts counts;
    // Removals from the catalogue count as withdrawn, and removals from the comments table count
    // as commentsDeleted; the same line drives both tallies.
    const Tally productTally{counts.changed, counts.inserted, counts.withdrawn};
    const Tally commentTally{counts.commentsChanged, counts.commentsInserted, counts.commentsDeleted};
    // The two callbacks nest so that both tables' cursors are live at once, and each line changes
    // its product record and its comment record in the same pass.
    catalogue.changeStoredRecords([&](TStoreCursor& productStore) {
        comments.changeStoredRecords([&](TStoreCursor& commentStore) {
            ProductRecords products(catalogue, productStore);
            ProductRecords descriptions(comments, commentStore);
            int done = 0;
            for (const ChangeLine& line : lines) {
                mergeLine(products, productColumns, line, productTally);
                // The comments table follows the same rules: a withdrawn line removes the
                // product's comment, and a new product gets a comment record even when its comment
                // text is empty.
                mergeLine(descriptions, commentColumn, line, commentTally);
                // Called for every line, unchanged ones included, with 1, 2, … up to lines.size().
                if (lineDone) lineDone(++done);
            }
        });
    });
    // PRODUCTID order is restored only after the merge, so all the appends above ran against the
    // stored order.
    catalogue.setIndexFieldNames("PRODUCTID");
    comments.setIndexFieldNames("PRODUCTID");
    return counts;
}

}  // namespace torvix::exchange
