/*
 * Changes the orders tables from the archive. copyMarkedLines copies the marked rows out of the
 * lines dataset and fetches their products from the catalogue in one call. For each line it either
 * overwrites the matching current-order line or appends a new one, then saves once.
 * deleteEntryLines and deleteOrderComment work over the whole table through WholeTableScope and
 * save only after a change.
 */
#include "orders/archive/archive_edits.h"

#include <set>
#include <vector>

#include "core/win1251_codec.h"
#include "orders/order_line_table.h"
#include "orders/order_time_stamp.h"
#include "orders/unfiltered_view.h"

namespace torvix::orders {
namespace {

using storage::Value;

// A copy of one marked row's values, so that later changes to the orders table cannot alter what
// is being copied.
struct ArchivedLine {
    std::int64_t code = 0;
    std::int64_t tip = 0;
    double amount = 0;
    QString comment;
    std::int64_t vid = 0;
};

std::vector<ArchivedLine> markedLines(storage::TStoreDataset& lines, const LineMarks& marks) {
    std::vector<ArchivedLine> marked;
    if (!lines.active()) return marked;
    for (int row = 0; row < lines.recordCount(); ++row) {
        // The marks are indexed by the same row number that readRow takes.
        if (!marks.isMarked(row)) continue;
        lines.readRow(row, [&] {
            marked.push_back({lines.fieldByName("PRODUCTID").asInteger(),
                              lines.fieldByName("TIP").asInteger(),
                              lines.fieldByName("AMOUNTORDER").asFloat(),
                              core::win1251::toQString(lines.fieldByName("KOMENT").asString()),
                              lines.fieldByName("VID").asInteger()});
        });
    }
    return marked;
}

std::set<std::int64_t> codesOf(const std::vector<ArchivedLine>& lines) {
    std::set<std::int64_t> codes;
    // The set drops repeated codes, so each product is looked up once.
    for (const ArchivedLine& line : lines) codes.insert(line.code);
    return codes;
}

bool belongsToEntry(const storage::TStoreDataset& orders, const ArchiveEntry& entry,
                    const ArchiveOpening& opening) {
    const auto integer = [&](const char* field) { return orders.fieldByName(field).asInteger(); };
    const std::int64_t time = integer("DATA");
    // Both ends are inclusive: with dt 100 and dt0 200, a time of 200 belongs to the entry and 201
    // does not.
    return integer("ID_ORD") == entry.idOrd && entry.dt <= time && time <= entry.dt0 &&
           integer("ID_POK") == opening.customer && integer("SOST") == entry.sost &&
           integer("ID_POST") == opening.supplier;
}

}  // namespace

CopyResult copyMarkedLines(storage::TStoreDataset& lines, const LineMarks& marks,
                           storage::TStoreTable& orders, storage::TStoreDataset& catalogue,
                           const ArchiveOpening& opening, const core::Clock& clock) {
    CopyResult result;
    const std::vector<ArchivedLine> marked = markedLines(lines, marks);
    // Nothing is marked: no table is touched and nothing is saved.
    if (marked.empty()) return result;
    const auto products = catalogueProducts(catalogue, codesOf(marked));
    // The current order may hold a line of another kind than the page shown.
    const WholeTableScope wholeOrders(orders);
    OrderLineAppender appender(orders);
    for (const ArchivedLine& line : marked) {
        const auto product = products.find(line.code);
        if (product == products.end()) {
            // A product missing from the catalogue is listed and skipped, and is not counted as
            // copied.
            result.missingCodes << QString::number(line.code);
            continue;
        }
        const NewOrderLine copied{
            line.code,
            product->second.name,
            quantityInWholePacks(line.code, product->second, line.amount, result.rounded),
            static_cast<int>(line.tip),
            opening.supplier,
            opening.customer,
            currentTimeStamp(clock),
            product->second.price,
            product->second.weight,
            line.comment,
            kindOfVid(line.vid)};
        const std::vector<Value> currentLine = {
            Value{line.code},       Value{line.tip},        Value{opening.supplier}, Value{opening.customer},
            Value{std::int64_t{0}}, Value{std::int64_t{0}}, Value{line.vid}};
        // A match overwrites that current record; otherwise a new line is appended. Either way the
        // line counts as copied.
        if (orders.Locate("PRODUCTID;TIP;ID_POST;ID_POK;ID_ORD;SOST;VID", currentLine))
            overwriteCurrentLine(orders, copied);
        else
            appender.append(copied);
        ++result.copied;
    }
    // Saved once, even when every marked line was missing from the catalogue.
    orders.Save();
    return result;
}

QString missingCodesMessage(const QStringList& codes, OrderKind kind) {
    const QString catalogue =
        kind == OrderKind::Outlet ? QStringLiteral("прайсе OUTLET") : QStringLiteral("ОБЩЕМ прайсе");
    return QStringLiteral("Товар с такими кодами %1 отсутствует в %2 !")
        .arg(codes.join(QStringLiteral(", ")), catalogue);
}

int deleteEntryLines(storage::TStoreTable& orders, const ArchiveEntry& entry, const ArchiveOpening& opening) {
    const WholeTableScope wholeOrders(orders);
    int deleted = 0;
    // From the last row back, so that a deletion does not move the rows still to be seen.
    for (int row = orders.recordCount() - 1; row >= 0; --row) {
        bool belongs = false;
        orders.readRow(row, [&] { belongs = belongsToEntry(orders, entry, opening); });
        if (!belongs) continue;
        // setRecNo is 1-based, hence row + 1, and it must be set before deleteRecord so the right
        // record is removed.
        orders.setRecNo(row + 1);
        orders.deleteRecord();
        ++deleted;
    }
    // The table is saved only when a line was deleted.
    if (deleted > 0) orders.Save();
    return deleted;
}

void deleteOrderComment(storage::TStoreTable& orderProperties, std::int64_t idOrd) {
    const WholeTableScope wholeTable(orderProperties);
    // Only the first row with this ID_ORD is deleted. With no such row, nothing is saved.
    if (!orderProperties.Locate("ID_ORD", {storage::Value{idOrd}})) return;
    orderProperties.deleteRecord();
    orderProperties.Save();
}

}  // namespace torvix::orders
