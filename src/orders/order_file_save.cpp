/*
 * Exports the customer's current order by running qvORDER with the catalogue path, the orders file
 * and the customer's ids. Its fields and rows are copied into a fresh table, which is saved to the
 * chosen file. The product codes written are then checked against the customer's open lines in
 * vtOrders to report the lines left out. ClosedAfterwards closes the query on every exit after it
 * has opened, exceptions included.
 */
#include "orders/order_file_save.h"

#include <QFileInfo>
#include <set>

#include "core/data_module.h"
#include "orders/order_line_table.h"
#include "storage/store_table.h"

namespace torvix::orders {
namespace {

// Closes the query however the saving ends.
struct ClosedAfterwards {
    storage::TStoreQuery& query;
    ~ClosedAfterwards() { query.close(); }
};

// The customer's open lines whose product the order file did not get.
LeftOutLines linesLeftOut(const storage::TStoreDataset& orders, const core::CustomerContext& customer,
                          const std::set<std::int64_t>& written) {
    LeftOutLines leftOut;
    for (const OpenLine& line : openLinesOf(orders, customer)) {
        if (written.count(line.productId) != 0) continue;
        ++leftOut.lines;
        const QString code = QString::number(line.productId);
        if (!leftOut.codes.contains(code)) leftOut.codes << code;
    }
    return leftOut;
}

}  // namespace

QString withFilterExtension(const QString& file, SaveAsFilter filter) {
    const QString extension =
        filter == SaveAsFilter::OrderFile ? QStringLiteral(".kvt") : QStringLiteral(".xls");
    const QString suffix = QFileInfo(file).suffix();
    // Only the text after the last dot of the file name is replaced. With OrderFile, "order.xls"
    // gives "order.kvt" and "order" gives "order.kvt".
    const QString stem = suffix.isEmpty() ? file : file.left(file.size() - suffix.size() - 1);
    return stem + extension;
}

QString overwriteQuestion(const QString& file) {
    return QStringLiteral("Файл с именем '%1' уже существует. Хотите заменить его ?").arg(file);
}

LeftOutLines saveCurrentOrderFile(core::TdmVelmar& dm, const QString& file) {
    const QString ordersFile = dm.paths().dataDirectory + QStringLiteral("Orders.d");
    storage::TStoreQuery& query = dm.qvORDER;
    // Closed before its parameters are set, so that the open below runs with the new values.
    query.close();
    query.paramByName("Prdct").setString(dm.currentCataloguePath().toStdString());
    query.paramByName("Ordrs").setString(ordersFile.toStdString());
    query.paramByName("IdPost").setString(std::to_string(dm.customer().idPost));
    query.paramByName("IdPok").setString(std::to_string(dm.customer().idPok));
    query.open();
    // The guard is made only after open succeeds; the query was already closed above if open
    // throws.
    ClosedAfterwards closed{query};

    // The result becomes a table of the query's own fields and rows.
    storage::TStoreTable orderFile;
    // The new table takes the query's fields in the same order, so the copy below can match them
    // by index i.
    for (const auto& field : query.fields())
        orderFile.fieldDefs.push_back({field->name(), field->dataType(), field->size()});
    orderFile.open();
    std::set<std::int64_t> written;
    for (int row = 0, rows = query.recordCount(); row < rows; ++row) {
        // Each row is appended first, filled inside readRow from the query's current row, and then
        // posted.
        orderFile.append();
        query.readRow(row, [&] {
            for (std::size_t i = 0; i < query.fields().size(); ++i)
                orderFile.fields()[i]->setValue(query.fields()[i]->value());
            // The codes written are collected for the left-out check.
            written.insert(query.fieldByName("PRODUCTID").asInteger());
        });
        orderFile.post();
    }
    orderFile.SaveToFile(file.toStdString());
    // The lines are counted in the orders table the program holds, which is
    // what the file holds: it is not read and deciphered a second time.
    if (!dm.vtOrders.active()) dm.vtOrders.open();
    return linesLeftOut(dm.vtOrders, dm.customer(), written);
}

QString leftOutLinesMessage(const LeftOutLines& leftOut) {
    const QString products =
        leftOut.codes.size() == 1 ? QStringLiteral("Товара с кодом") : QStringLiteral("Товаров с кодами");
    return QStringLiteral("В файл не записано строк: %1. %2 %3 нет в каталоге.")
        .arg(leftOut.lines)
        .arg(products, leftOut.codes.join(QStringLiteral(", ")));
}

}  // namespace torvix::orders
