/*
 * Reads an order file's rows into FileLine values and appends to the orders table those the
 * customer does not already have open. mergeOrderFile first collects the (product, TIP) pairs of
 * the customer's open lines and looks up every distinct file code in the catalogue in one call. It
 * then walks the file in order: present pairs are skipped, unknown codes are listed, and the rest
 * are appended through one OrderLineAppender. The table is saved once, at the end.
 */
#include "orders/order_file_merge.h"

#include <set>

#include "core/win1251_codec.h"
#include "orders/order_line_table.h"
#include "orders/order_time_stamp.h"
#include "storage/store_table.h"

namespace torvix::orders {
namespace {

// PRODUCTID and TIP of an open line of the customer.
using LineKey = std::pair<std::int64_t, std::int64_t>;

struct FileLine {
    std::int64_t productId;
    double quantity;
    std::int64_t tip;
    QString comment;
};

std::vector<FileLine> readOrderFile(const QString& orderFile) {
    storage::TStoreTable file;
    file.setTableName(orderFile.toStdString());
    file.readOnly = true;
    file.open();
    // TIP and KOMENT are looked up once and may be absent, in which case each row gets type 0 and
    // an empty comment; PRODUCTID and AMOUNTORDER are taken by name in every row.
    const storage::Field* tip = file.findField("TIP");
    const storage::Field* comment = file.findField("KOMENT");
    std::vector<FileLine> lines;
    for (int row = 0, rows = file.recordCount(); row < rows; ++row)
        file.readRow(row, [&] {
            lines.push_back({file.fieldByName("PRODUCTID").asInteger(),
                             file.fieldByName("AMOUNTORDER").asFloat(), tip != nullptr ? tip->asInteger() : 0,
                             comment != nullptr ? core::win1251::toQString(comment->asString()) : QString()});
        });
    return lines;
}

}  // namespace

MergeResult mergeOrderFile(const QString& orderFile, storage::TStoreTable& orders,
                           storage::TStoreDataset& catalogue, const core::CustomerContext& customer,
                           const core::Clock& clock) {
    const std::vector<FileLine> lines = readOrderFile(orderFile);
    if (!orders.active()) orders.open();
    // Keyed by product and TIP together, so a product open as "Заявка" (0) is still added from the
    // file as "Брак" (3).
    std::set<LineKey> present;
    for (const OpenLine& line : openLinesOf(orders, customer)) present.emplace(line.productId, line.tip);
    std::set<std::int64_t> codes;
    for (const FileLine& line : lines) codes.insert(line.productId);
    const auto products = catalogueProducts(catalogue, codes);

    // One appender for the whole batch, so IDD numbering is worked out once and keeps rising from
    // line to line.
    OrderLineAppender appender(orders);
    MergeResult result;
    for (const FileLine& line : lines) {
        if (present.count({line.productId, line.tip}) != 0) continue;
        const auto product = products.find(line.productId);
        if (product == products.end()) {
            result.missingCodes << QString::number(line.productId);
            continue;
        }
        appender.append(
            NewOrderLine{line.productId, product->second.name,
                         quantityInWholePacks(line.productId, product->second, line.quantity, result.rounded),
                         static_cast<int>(line.tip), customer.idPost, customer.idPok, currentTimeStamp(clock),
                         product->second.price, product->second.weight, line.comment, product->second.kind});
        // A pair just added counts as present, so a second row of product 12 with TIP 0 later in
        // the same file is skipped.
        present.emplace(line.productId, line.tip);
        result.kinds.insert(product->second.kind);
        ++result.added;
    }
    // Saved even when nothing was added.
    orders.Save();
    return result;
}

QString missingCodesMessage(const QStringList& codes) {
    return QStringLiteral("Товар с такими кодами ") + codes.join(QStringLiteral(", ")) +
           QStringLiteral(" отсутствует в прайсе !");
}

}  // namespace torvix::orders
