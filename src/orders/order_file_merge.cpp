#include "orders/order_file_merge.h"

#include <set>
#include <unordered_map>

#include "core/win1251_codec.h"
#include "orders/currency.h"
#include "orders/order_line_table.h"
#include "orders/order_time_stamp.h"
#include "orders/stored_values.h"
#include "storage/store_table.h"

namespace torvix::orders {
namespace {

// PRODUCTID and TIP of an open line of the customer.
using LineKey = std::pair<std::int64_t, std::int64_t>;

std::set<LineKey> openLinesOf(const storage::TStoreTable& orders, const core::CustomerContext& customer) {
    std::set<LineKey> lines;
    forEachStoredRecord(orders, {"PRODUCTID", "TIP", "ID_POST", "ID_POK", "ID_ORD", "SOST"},
                        [&](const std::int64_t* v) {
                            if (v[2] == customer.idPost && v[3] == customer.idPok && v[4] == 0 && v[5] == 0)
                                lines.emplace(v[0], v[1]);
                        });
    return lines;
}

// Rows of the catalogue's view by product, for the codes asked for only:
// one pass instead of a search per line.
std::unordered_map<std::int64_t, int> catalogueRows(storage::TStoreDataset& catalogue,
                                                    const std::set<std::int64_t>& codes) {
    std::unordered_map<std::int64_t, int> rows;
    CalculationPause storedOnly(catalogue);
    const storage::Field& product = catalogue.fieldByName("PRODUCTID");
    for (int row = 0, count = catalogue.recordCount(); row < count; ++row)
        catalogue.readRow(row, [&] {
            const std::int64_t code = product.asInteger();
            if (codes.count(code) != 0) rows.emplace(code, row);
        });
    return rows;
}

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
                           storage::TStoreDataset& catalogue, OrderKind catalogueKind,
                           const core::CustomerContext& customer, const core::Clock& clock) {
    const std::vector<FileLine> lines = readOrderFile(orderFile);
    if (!orders.active()) orders.open();
    std::set<LineKey> present = openLinesOf(orders, customer);
    std::set<std::int64_t> codes;
    for (const FileLine& line : lines) codes.insert(line.productId);
    const std::unordered_map<std::int64_t, int> products = catalogueRows(catalogue, codes);

    OrderLineAppender appender(orders);
    MergeResult result;
    for (const FileLine& line : lines) {
        if (present.count({line.productId, line.tip}) != 0) continue;
        const auto product = products.find(line.productId);
        if (product == products.end()) {
            result.missingCodes << QString::number(line.productId);
            continue;
        }
        NewOrderLine added{line.productId,
                           {},
                           line.quantity,
                           static_cast<int>(line.tip),
                           customer.idPost,
                           customer.idPok,
                           currentTimeStamp(clock),
                           0,
                           0,
                           line.comment,
                           catalogueKind};
        catalogue.readRow(product->second, [&] {
            added.name = core::win1251::toQString(catalogue.fieldByName("NAMEPRODUCT").asString());
            added.price = toCurrency(catalogue.fieldByName("PRICEPRODUCT").asFloat());
            added.weight = catalogue.fieldByName("VEIGHT").asFloat();
        });
        appender.append(added);
        present.emplace(line.productId, line.tip);
        ++result.added;
    }
    orders.Save();
    return result;
}

QString missingCodesMessage(const QStringList& codes) {
    return QStringLiteral("Товар с такими кодами ") + codes.join(QStringLiteral(", ")) +
           QStringLiteral(" отсутствует в прайсе !");
}

}  // namespace torvix::orders
