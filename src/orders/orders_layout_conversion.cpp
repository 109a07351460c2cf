/*
 * Creates empty orders tables of the current layout and converts an Orders.d that lacks VID. The
 * shared fields of every row are copied into Orders0.d with VID 0, and Orders0.d is saved in one
 * go. Only then is Orders.d copied to Orders1.d and replaced, and Orders0.d removed.
 */
#include "orders/orders_layout_conversion.h"

#include <QFile>

#include "core/table_schemas.h"
#include "storage/field_names.h"
#include "storage/file_io.h"
#include "storage/store_table.h"

namespace torvix::orders {
namespace {

// The fields both layouts share; VID is the newer layout's addition.
constexpr const char* kTakenOver =
    "IDD;PRODUCTID;NAMEPRODUCT;AMOUNTORDER;TIP;ID_POST;ID_POK;ID_ORD;SOST;DATA;CENA;SUMMA;DATAOTPR;VES;"
    "KOMENT";

void openTable(storage::TStoreTable& table, const QString& file, const QString& password) {
    table.setTableName(file.toStdString());
    table.setPassword(password.toStdString());
    table.open();
}

}  // namespace

void createEmptyOrdersTable(const QString& file, const QString& password) {
    storage::TStoreTable table;
    table.fieldDefs = core::schemas::orders();
    table.setPassword(password.toStdString());
    table.open();
    table.SaveToFile(file.toStdString());
}

bool convertOlderOrdersLayout(const QString& dataDirectory, const QString& password) {
    const QString current = dataDirectory + QStringLiteral("Orders.d");
    const QString converted = dataDirectory + QStringLiteral("Orders0.d");
    const QString backup = dataDirectory + QStringLiteral("Orders1.d");

    storage::TStoreTable older;
    openTable(older, current, password);
    // A table that already has VID is left alone, so running the conversion again does nothing.
    if (older.findField("VID") != nullptr) return false;

    if (!QFile::exists(converted)) createEmptyOrdersTable(converted, password);
    storage::TStoreTable newer;
    openTable(newer, converted, password);
    // A conversion that failed before may have left rows behind: start over.
    newer.EmptyTable();
    // The names are split once, so every row reads its values in the order SetFields then writes
    // them.
    const std::vector<std::string_view> fields = storage::splitFieldNames(kTakenOver);
    for (int row = 0, rows = older.recordCount(); row < rows; ++row) {
        std::vector<storage::Value> values;
        older.readRow(row, [&] {
            for (std::string_view name : fields) values.push_back(older.fieldByName(name).value());
        });
        newer.append();
        newer.SetFields(kTakenOver, values);
        // The older layout has no VID, so every carried row gets 0.
        newer.fieldByName("VID").setInteger(0);
        newer.post();
    }
    // One save for all rows: Orders.d is not touched until they are all in.
    newer.Save();
    newer.close();
    // Both tables are closed before their files are copied over.
    older.close();

    storage::files::copy(current.toStdString(), backup.toStdString());
    storage::files::copy(converted.toStdString(), current.toStdString());
    QFile::remove(converted);
    return true;
}

}  // namespace torvix::orders
