/*
 * Test home for the orders archive: tables on disk, a fixed clock and a data module for supplier
 * kSupplier and customer kCustomer. The constructor clears the session's passwords, writes a
 * three-product catalogue and an empty properties table, and only then builds the data module over
 * them. writeOrders turns each OrderLine into a stored line and then writes KOL for shipped ones.
 * writeComment appends a properties row, and commentedOrders reads those rows back.
 */
#include "archive_test_home.h"

#include "core/table_schemas.h"
#include "core/time_stamp.h"
#include "core/win1251_codec.h"
#include "storage/store_session.h"
#include "storage/store_table.h"

namespace torvix::orders::test {

ArchiveHome::ArchiveHome() {
    // The session instance is shared across tests, so each home starts without passwords left by
    // an earlier one.
    storage::TStoreSession::instance().clearPasswords();
    writeProducts({
        {kFilter, QStringLiteral("Фильтр масляный"), 100.0, QString(), 0.5},
        {kPlug, QStringLiteral("  Свеча зажигания  "), 12.34567, QString(), 0.1},
        {kOutletBrush, QStringLiteral("Щётка стеклоочистителя"), 50.0, QString(), 0.3, 0, 0, 1},
    });
    // An empty table with the properties schema, saved so comments can be appended and read later.
    storage::TStoreTable properties;
    properties.fieldDefs = core::schemas::orderProperties();
    properties.open();
    properties.SaveToFile(propertiesFile().toStdString());

    // Built after the files exist, with the home's paths and clock.
    dm = std::make_unique<core::TdmVelmar>(paths, clock);
    dm->customer().idPost = kSupplier;
    dm->customer().idPok = kCustomer;
}

ArchiveHome::~ArchiveHome() {
    // The data module is released before passwords are cleared; otherwise the member would be
    // destroyed after this body.
    dm.reset();
    storage::TStoreSession::instance().clearPasswords();
}

std::int64_t ArchiveHome::at(int seconds) {
    // Seconds after 10:00 on 01.12.2026; at(11) is shown as 10:00:11.
    return *core::timeStampOf(QDateTime(QDate(2026, 12, 1), QTime(10, 0))) + seconds;
}

void ArchiveHome::writeOrders(const std::vector<OrderLine>& lines) {
    std::vector<Line> stored;
    for (const OrderLine& l : lines) {
        // The stored name is "Товар <code>", so a copied line's catalogue name shows it was taken
        // from the catalogue. SUMMA is price × amount.
        stored.push_back({l.idd, l.code, QStringLiteral("Товар %1").arg(l.code), l.amount, l.tip, l.supplier,
                          l.customer, l.idOrd, l.sost, l.data, l.price, l.price * l.amount, l.dataOtpr, 0.25,
                          l.comment, l.vid});
    }
    writeLines(stored);
    if (std::none_of(lines.begin(), lines.end(), [](const OrderLine& l) { return l.shipped.has_value(); }))
        return;
    // What the supplier shipped arrives with its answers; no line of the program's own carries it.
    storage::TStoreTable orders;
    orders.setTableName(ordersFile().toStdString());
    orders.setPassword(password().toStdString());
    orders.open();
    for (std::size_t row = 0; row < lines.size(); ++row) {
        if (!lines[row].shipped) continue;
        // Record numbers start at 1 and follow the order the lines were written.
        orders.setRecNo(static_cast<int>(row) + 1);
        orders.edit();
        orders.fieldByName("KOL").setFloat(*lines[row].shipped);
        orders.post();
    }
    orders.Save();
}

void ArchiveHome::writeComment(std::int64_t idOrd, const QString& comment) {
    storage::TStoreTable properties;
    properties.setTableName(propertiesFile().toStdString());
    properties.open();
    properties.append();
    // Every comment row is stamped at at(0).
    properties.SetFields("ID_ORD;DT;KMNT", {storage::Value{idOrd}, storage::Value{at(0)},
                                            storage::Value{core::win1251::fromQString(comment)}});
    properties.post();
    properties.Save();
}

std::vector<std::int64_t> ArchiveHome::commentedOrders() const {
    storage::TStoreTable properties;
    properties.setTableName(propertiesFile().toStdString());
    properties.open();
    std::vector<std::int64_t> numbers;
    for (int row = 0; row < properties.recordCount(); ++row)
        properties.readRow(row, [&] { numbers.push_back(properties.fieldByName("ID_ORD").asInteger()); });
    return numbers;
}

}  // namespace torvix::orders::test
