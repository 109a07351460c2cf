/*
 * Copies the marked lines of an archived order into the current orders table and builds the
 * message naming codes the catalogue lacks. markedLines gathers the marked rows' values first.
 * copyMarkedLines then looks each code up in the catalogue, edits the matching current line or
 * appends one, and saves the table once after all lines are posted.
 */
#include "orders/orders_archive_copy.h"

#include <vector>

#include "core/win1251_codec.h"
#include "orders/currency.h"
#include "orders/order_time_stamp.h"
#include "orders/orders_archive_table.h"

namespace torvix::orders {
namespace {

using storage::Value;

// The values of one archived line that the copy carries over; name, price and weight come from the
// catalogue instead.
struct ArchivedLine {
    std::int64_t code = 0;
    std::int64_t tip = 0;
    double amount = 0;
    Value comment;
    std::int64_t vid = 0;
};

std::vector<ArchivedLine> markedLines(storage::TStoreDataset& lines, const LineMarks& marks) {
    std::vector<ArchivedLine> marked;
    // A closed dataset yields no lines, so nothing is copied.
    if (!lines.active()) return marked;
    for (int row = 0; row < lines.recordCount(); ++row) {
        if (!marks.isMarked(row)) continue;
        lines.readRow(row, [&] {
            marked.push_back({lines.fieldByName("PRODUCTID").asInteger(),
                              lines.fieldByName("TIP").asInteger(),
                              lines.fieldByName("AMOUNTORDER").asFloat(), lines.fieldByName("KOMENT").value(),
                              lines.fieldByName("VID").asInteger()});
        });
    }
    return marked;
}

std::string trimmedName(const Value& name) {
    return core::win1251::fromQString(core::win1251::toQString(storage::toText(name)).trimmed());
}

}  // namespace

CopyResult copyMarkedLines(storage::TStoreDataset& lines, const LineMarks& marks,
                           storage::TStoreTable& orders, storage::TStoreDataset& catalogue,
                           const ArchiveOpening& opening, const core::Clock& clock) {
    CopyResult result;
    const std::vector<ArchivedLine> marked = markedLines(lines, marks);
    // With nothing marked, the orders table is neither scoped nor saved.
    if (marked.empty()) return result;
    // The current order may hold a line of another kind than the page shown.
    const WholeTableScope wholeOrders(orders);
    for (const ArchivedLine& line : marked) {
        const std::vector<Value> product =
            catalogue.Lookup("PRODUCTID", {Value{line.code}}, "NAMEPRODUCT;PRICEPRODUCT;VEIGHT");
        // A code missing from the catalogue is reported rather than copied, and the other lines
        // still go in.
        if (product.empty()) {
            result.missingCodes << QString::number(line.code);
            continue;
        }
        // The lookup returns NAMEPRODUCT, PRICEPRODUCT and VEIGHT in that order, so [1] is the
        // price and [2] the weight.
        const double price = toCurrency(storage::toFloat(product[1]));
        const std::vector<Value> currentLine = {
            Value{line.code},       Value{line.tip},        Value{opening.supplier}, Value{opening.customer},
            Value{std::int64_t{0}}, Value{std::int64_t{0}}, Value{line.vid}};
        // A current line with the same product, TIP, supplier, customer and VID, whose ID_ORD and
        // SOST are 0, is overwritten rather than duplicated. Copying one line twice therefore
        // leaves a single line carrying the later amount.
        if (orders.Locate("PRODUCTID;TIP;ID_POST;ID_POK;ID_ORD;SOST;VID", currentLine)) {
            orders.edit();
        } else {
            orders.append();
            // PRODUCTID is set only on a new row; SetFields below writes every other field in both
            // cases.
            orders.fieldByName("PRODUCTID").setInteger(line.code);
        }
        orders.SetFields(
            "NAMEPRODUCT;AMOUNTORDER;TIP;ID_POST;ID_POK;ID_ORD;SOST;DATA;CENA;SUMMA;DATAOTPR;VES;KOMENT;VID",
            {Value{trimmedName(product[0])}, Value{line.amount}, Value{line.tip}, Value{opening.supplier},
             Value{opening.customer}, Value{std::int64_t{0}}, Value{std::int64_t{0}},
             Value{std::int64_t{currentTimeStamp(clock)}}, Value{price},
             Value{toCurrency(line.amount * price)}, Value{std::int64_t{0}}, product[2], line.comment,
             Value{line.vid}});
        orders.post();
        ++result.copied;
    }
    orders.Save();
    return result;
}

QString missingCodesMessage(const QStringList& codes, OrderKind kind) {
    const QString catalogue =
        kind == OrderKind::Outlet ? QStringLiteral("прайсе OUTLET") : QStringLiteral("ОБЩЕМ прайсе");
    return QStringLiteral("Товар с такими кодами %1 отсутствует в %2 !")
        .arg(codes.join(QStringLiteral(", ")), catalogue);
}

}  // namespace torvix::orders
