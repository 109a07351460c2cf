/*
 * Applies a server's change lines to the catalogue and comments tables and counts what happened.
 * TableRows copies each table's records into value rows indexed by PRODUCTID. The merge edits,
 * adds and marks rows removed in memory, and writeBack rewrites a table only when one of those
 * happened. ProductColumns looks up the sixteen catalogue columns once and compares or writes them
 * against a line. Each line goes first to the catalogue, then to the comments: withdrawn removes
 * the record, a differing record is overwritten, an unknown product is added.
 */
#include "exchange/catalogue_merge.h"

#include <unordered_map>

#include "exchange/text_lines.h"
#include "storage/store_table.h"

namespace torvix::exchange {
namespace {

using storage::Field;
using storage::TStoreTable;
using storage::Value;

// A table's records as values, in file order, found by PRODUCTID. The merge
// works on these and the table is written back once: editing records one by
// one through the engine costs a search of its record list per record.
class TableRows {
public:
    explicit TableRows(TStoreTable& table) : table_(table) {
        // With no filter and no index order, indexes 0 to recordCount() - 1 reach every record in
        // file order.
        table_.setFiltered(false);
        table_.setIndexFieldNames({});
        productId_ = column("PRODUCTID");
        rows_.reserve(static_cast<std::size_t>(table_.recordCount()));
        const auto& fields = table_.fields();
        for (int index = 0; index < table_.recordCount(); ++index) {
            table_.readRow(index, [&] {
                Row& row = rows_.emplace_back();
                row.values.reserve(fields.size());
                for (const auto& field : fields) row.values.push_back(field->value());
            });
            // emplace keeps the first row of a PRODUCTID; a later row with the same id stays in
            // rows_ and is written back unchanged but is never found.
            byProduct_.emplace(storage::toInteger(rows_.back().values[productId_]), rows_.size() - 1);
        }
    }

    std::size_t column(const char* name) const {
        const auto& fields = table_.fields();
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i].get() == &table_.fieldByName(name)) return i;
        return 0;
    }
    std::size_t size(std::size_t column) const {
        return static_cast<std::size_t>(table_.fields()[column]->size());
    }

    std::vector<Value>* find(std::int64_t productId) {
        const auto it = byProduct_.find(productId);
        return it == byProduct_.end() ? nullptr : &rows_[it->second].values;
    }
    void remove(std::int64_t productId) {
        const auto it = byProduct_.find(productId);
        // Callers find the id first, so it is present. The row stays in rows_ so the positions in
        // byProduct_ remain valid; writeBack skips it.
        rows_[it->second].removed = true;
        byProduct_.erase(it);
        changed_ = true;
    }
    // A new record at the end, its other fields empty.
    std::vector<Value>& add(std::int64_t productId) {
        Row& row = rows_.emplace_back();
        row.values.resize(table_.fields().size());
        row.values[productId_] = Value{productId};
        byProduct_[productId] = rows_.size() - 1;
        changed_ = true;
        return row.values;
    }
    void changed() { changed_ = true; }

    // The table holds the rows anew, sorted by PRODUCTID in its view; a
    // table whose rows did not change is not touched.
    void writeBack() {
        if (changed_) {
            // The table is emptied and refilled from rows_ in their order, so added records land
            // after the old ones before the PRODUCTID index sorts the view.
            table_.EmptyTable();
            const auto& fields = table_.fields();
            for (const Row& row : rows_) {
                if (row.removed) continue;
                table_.append();
                for (std::size_t i = 0; i < fields.size(); ++i)
                    if (!storage::isNullValue(row.values[i])) fields[i]->setValue(row.values[i]);
                table_.post();
            }
        }
        // Runs whether or not the rows changed, undoing the cleared index from the constructor.
        table_.setIndexFieldNames("PRODUCTID");
    }

private:
    struct Row {
        std::vector<Value> values;
        bool removed = false;
    };

    TStoreTable& table_;
    std::size_t productId_ = 0;
    std::vector<Row> rows_;
    std::unordered_map<std::int64_t, std::size_t> byProduct_;
    // Set by remove, add and changed(); edits made through find's pointer count only after
    // changed().
    bool changed_ = false;
};

// A text as its field keeps it: cut to the field's size, so a longer text
// from the server still compares equal once stored.
std::string asStored(const std::string& text, std::size_t size) {
    // Size 0 means no cut. Example: size 5 turns "abcdefg" into "abcde".
    return size > 0 && text.size() > size ? text.substr(0, size) : text;
}

// The sixteen catalogue fields a change line carries, as columns of the rows.
class ProductColumns {
public:
    explicit ProductColumns(const TableRows& rows)
        : rows_(rows),
          article_(rows.column("GOSTPRODUCT")),
          name_(rows.column("NAMEPRODUCT")),
          price_(rows.column("PRICEPRODUCT")),
          specialPrice_(rows.column("MPRICEPRODUCT")),
          largeWholesalePrice_(rows.column("LPRICEPRODUCT")),
          availability_(rows.column("HAVEPRODUCT")),
          weight_(rows.column("VEIGHT")),
          packQuantity_(rows.column("BAMOUNTPRODUCT")),
          packingRule_(rows.column("CANSPLITPRODUCT")),
          group_(rows.column("SNAMEGROUP")),
          brand_(rows.column("SNAMECOUNTRY")),
          marks_(rows.column("DELTAPRODUCT")),
          applicability_(rows.column("PRIMENYAEMOST")),
          brandId_(rows.column("COUNTRYID")),
          groupId_(rows.column("GROUPID")),
          outlet_(rows.column("OUTLET")) {}

    // The record against the line, field by field in the order the
    // catalogue has always been compared.
    bool equal(const std::vector<Value>& row, const ChangeLine& line) const {
        const auto number = [&](std::size_t column) { return storage::toFloat(row[column]); };
        const auto integer = [&](std::size_t column) { return storage::toInteger(row[column]); };
        // Numbers compare exactly as doubles; the first differing field ends the check.
        return sameText(row, article_, line.article) && sameText(row, name_, line.name) &&
               number(price_) == line.price && number(specialPrice_) == line.specialPrice &&
               number(largeWholesalePrice_) == line.largeWholesalePrice &&
               sameText(row, availability_, line.availability) && number(weight_) == line.weight &&
               integer(packQuantity_) == line.packQuantity && integer(packingRule_) == line.packingRule &&
               sameText(row, group_, line.group) && sameText(row, brand_, line.brand) &&
               integer(marks_) == line.marks && sameText(row, applicability_, line.applicability) &&
               integer(brandId_) == line.brandId && sameText(row, groupId_, line.groupId) &&
               integer(outlet_) == line.outlet;
    }

    void write(std::vector<Value>& row, const ChangeLine& line) const {
        row[article_] = Value{line.article};
        row[name_] = Value{line.name};
        row[price_] = Value{line.price};
        row[specialPrice_] = Value{line.specialPrice};
        row[largeWholesalePrice_] = Value{line.largeWholesalePrice};
        row[availability_] = Value{line.availability};
        row[weight_] = Value{line.weight};
        row[packQuantity_] = Value{line.packQuantity};
        row[packingRule_] = Value{line.packingRule};
        row[group_] = Value{line.group};
        row[brand_] = Value{line.brand};
        row[marks_] = Value{line.marks};
        row[applicability_] = Value{line.applicability};
        row[brandId_] = Value{line.brandId};
        row[groupId_] = Value{line.groupId};
        row[outlet_] = Value{line.outlet};
    }

private:
    bool sameText(const std::vector<Value>& row, std::size_t column, const std::string& text) const {
        // The stored text is trimmed and the line's text cut to the field size, so padding or an
        // over-long server text alone does not count as a change.
        return trimmedText(storage::toText(row[column])) == asStored(text, rows_.size(column));
    }

    const TableRows& rows_;
    std::size_t article_, name_, price_, specialPrice_, largeWholesalePrice_, availability_, weight_,
        packQuantity_, packingRule_, group_, brand_, marks_, applicability_, brandId_, groupId_, outlet_;
};

void mergeProduct(TableRows& catalogue, const ProductColumns& columns, const ChangeLine& line,
                  MergeCounts& counts) {
    // Withdrawn and known: removed. Known and different: overwritten. Unknown and not withdrawn:
    // added. Withdrawn and unknown, or known and equal, changes nothing.
    if (std::vector<Value>* row = catalogue.find(line.productId)) {
        if (line.withdrawn) {
            catalogue.remove(line.productId);
            ++counts.withdrawn;
        } else if (!columns.equal(*row, line)) {
            columns.write(*row, line);
            // The write went through find's pointer, so the row has to be marked changed by hand.
            catalogue.changed();
            ++counts.changed;
        }
    } else if (!line.withdrawn) {
        columns.write(catalogue.add(line.productId), line);
        ++counts.inserted;
    }
}

void mergeComment(TableRows& comments, std::size_t comment, const ChangeLine& line, MergeCounts& counts) {
    // Comments follow the same rules on their own, so a line can add a comment while its product
    // already existed, or the reverse.
    if (std::vector<Value>* row = comments.find(line.productId)) {
        if (line.withdrawn) {
            comments.remove(line.productId);
            ++counts.commentsDeleted;
        } else if (trimmedText(storage::toText((*row)[comment])) !=
                   asStored(line.comment, comments.size(comment))) {
            (*row)[comment] = Value{line.comment};
            comments.changed();
            ++counts.commentsChanged;
        }
    } else if (!line.withdrawn) {
        comments.add(line.productId)[comment] = Value{line.comment};
        ++counts.commentsInserted;
    }
}

}  // namespace

MergeCounts mergeChangeLines(TStoreTable& catalogue, TStoreTable& comments,
                             const std::vector<ChangeLine>& lines,
                             const std::function<void(int done)>& lineDone) {
    // Both tables are copied into memory before any line; neither is written until every line has
    // been merged.
    TableRows products(catalogue);
    TableRows descriptions(comments);
    const ProductColumns columns(products);
    const std::size_t comment = descriptions.column("COMMENT");
    MergeCounts counts;
    int done = 0;
    for (const ChangeLine& line : lines) {
        mergeProduct(products, columns, line, counts);
        mergeComment(descriptions, comment, line, counts);
        // lineDone is optional and gets 1, 2, ... up to the number of lines.
        if (lineDone) lineDone(++done);
    }
    // Each table is rewritten only if some line removed, added or changed one of its rows.
    products.writeBack();
    descriptions.writeBack();
    return counts;
}

}  // namespace torvix::exchange
