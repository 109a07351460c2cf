/*
 * Builds the program home the archive tests run on, inside a temporary directory. Through the
 * storage engine it writes a three-product catalogue, an empty order-properties file and an empty
 * password-protected Orders.d. It then makes the data module with supplier 7 and customer 12
 * chosen. Text passes to and from the files through the win1251 codec. writeOrders replaces
 * Orders.d whole on each call, writeComment appends one row to the properties file, and
 * storedOrders and commentedOrders read the files back in file order.
 */
#include "archive_test_home.h"

#include <gtest/gtest.h>

#include <QDir>

#include "core/table_schemas.h"
#include "core/time_stamp.h"
#include "core/win1251_codec.h"
#include "storage/store_session.h"
#include "storage/store_table.h"

namespace torvix::orders::test {
namespace {

using storage::Value;

// Encodes a QString as the bytes the tables store; the overload below decodes a field back to a
// QString.
Value text(const QString& s) {
    return Value{core::win1251::fromQString(s)};
}

QString text(const storage::TStoreDataset& ds, const char* field) {
    return core::win1251::toQString(ds.fieldByName(field).asString());
}

}  // namespace

// paths is built from home.path(), which works because home is declared before paths. clock is
// also declared before dm, so it is ready when the data module is made below.
ArchiveHome::ArchiveHome() : paths(core::programPathsIn(home.path())) {
    // The store session is one instance for the whole process, so passwords left by an earlier
    // test are cleared before any table here is written.
    storage::TStoreSession::instance().clearPasswords();
    QDir().mkpath(paths.dataDirectory);

    struct Product {
        std::int64_t code;
        QString name;
        double wholesale;
        double weight;
        std::int64_t outlet;
    };
    const Product products[] = {
        {kFilter, QStringLiteral("Фильтр масляный"), 100.0, 0.5, 0},
        {kPlug, QStringLiteral("  Свеча зажигания  "), 12.34567, 0.1, 0},
        {kOutletBrush, QStringLiteral("Щётка стеклоочистителя"), 50.0, 0.3, 1},
    };
    storage::TStoreTable catalogue;
    catalogue.fieldDefs = core::schemas::catalogue();
    catalogue.open();
    // Filter prices come out as 100, 90 and 80. Plug prices come out as 12.34567, about 11.11 and
    // about 9.88.
    for (const Product& p : products) {
        catalogue.append();
        // The special and large-wholesale prices differ, so that a copy taking
        // the customer's price instead of the base one shows.
        catalogue.SetFields("PRODUCTID;NAMEPRODUCT;PRICEPRODUCT;MPRICEPRODUCT;LPRICEPRODUCT;VEIGHT;OUTLET",
                            {Value{p.code}, text(p.name), Value{p.wholesale}, Value{p.wholesale * 0.9},
                             Value{p.wholesale * 0.8}, Value{p.weight}, Value{p.outlet}});
        catalogue.post();
    }
    catalogue.SaveToFile(dataFile("product.d").toStdString());

    // writeComment and commentedOrders open ordrprpts.d by name, so it is written here, empty and
    // with its schema.
    storage::TStoreTable properties;
    properties.fieldDefs = core::schemas::orderProperties();
    properties.open();
    properties.SaveToFile(dataFile("ordrprpts.d").toStdString());

    // writeOrders needs the data module for the orders password, so the module is made first and
    // the empty Orders.d is written last.
    dm = std::make_unique<core::TdmVelmar>(paths, clock);
    dm->customer().idPost = kSupplier;
    dm->customer().idPok = kCustomer;
    writeOrders({});
}

// timeStampOf returns an optional that is read here without a check. For example, at(30) is the
// stamp of 10:00:30 that day.
std::int64_t ArchiveHome::at(int seconds) {
    return *core::timeStampOf(QDateTime(QDate(2026, 12, 1), QTime(10, 0))) + seconds;
}

QString ArchiveHome::dataFile(const char* name) const {
    return paths.dataDirectory + QString::fromLatin1(name);
}

// Each call starts from an empty table, so afterwards Orders.d holds exactly these lines. SUMMA is
// price times amount, for example 100 times 2 is 200, and VES is 0.25 on every line.
void ArchiveHome::writeOrders(const std::vector<OrderLine>& lines) {
    storage::TStoreTable orders;
    orders.fieldDefs = core::schemas::orders();
    orders.open();
    for (const OrderLine& l : lines) {
        orders.append();
        orders.SetFields(
            "IDD;PRODUCTID;NAMEPRODUCT;AMOUNTORDER;TIP;ID_POST;ID_POK;ID_ORD;SOST;DATA;CENA;SUMMA;DATAOTPR;"
            "VES;"
            "KOMENT;VID",
            {Value{l.idd}, Value{l.code}, text(QStringLiteral("Товар %1").arg(l.code)), Value{l.amount},
             Value{l.tip}, Value{l.supplier}, Value{l.customer}, Value{l.idOrd}, Value{l.sost}, Value{l.data},
             Value{l.price}, Value{l.price * l.amount}, Value{l.dataOtpr}, Value{0.25}, text(l.comment),
             Value{l.vid}});
        // KOL is set only for lines that have a shipped quantity.
        if (l.shipped) orders.fieldByName("KOL").setFloat(*l.shipped);
        orders.post();
    }
    // The file is saved with the orders password from the data module's deploy settings, the same
    // password storedOrders opens it with.
    orders.setPassword(dm->deploy().ordersPassword.toStdString());
    orders.SaveToFile(dataFile("Orders.d").toStdString());
}

void ArchiveHome::writeComment(std::int64_t idOrd, const QString& comment) {
    storage::TStoreTable properties;
    properties.setTableName(dataFile("ordrprpts.d").toStdString());
    properties.open();
    properties.append();
    // Every comment gets the stamp at(0), and Save writes the table back to the file it was opened
    // from.
    properties.SetFields("ID_ORD;DT;KMNT", {Value{idOrd}, Value{at(0)}, text(comment)});
    properties.post();
    properties.Save();
}

std::vector<StoredLine> ArchiveHome::storedOrders() const {
    storage::TStoreTable orders;
    orders.setTableName(dataFile("Orders.d").toStdString());
    orders.setPassword(dm->deploy().ordersPassword.toStdString());
    orders.open();
    std::vector<StoredLine> stored;
    // The initialiser below follows the declaration order of StoredLine's members, so a member
    // moved in one must move in the other.
    const auto integer = [&](const char* field) { return orders.fieldByName(field).asInteger(); };
    const auto number = [&](const char* field) { return orders.fieldByName(field).asFloat(); };
    for (orders.first(); !orders.eof(); orders.next()) {
        stored.push_back({integer("PRODUCTID"), integer("ID_ORD"), integer("SOST"), integer("DATA"),
                          integer("VID"), integer("TIP"), number("AMOUNTORDER"), number("CENA"),
                          number("SUMMA"), text(orders, "NAMEPRODUCT"), text(orders, "KOMENT")});
    }
    return stored;
}

// GoogleTest finds this overload next to StoredLine and uses it to print lines in failed
// comparisons.
void PrintTo(const StoredLine& l, std::ostream* out) {
    *out << "{code " << l.code << ", order " << l.idOrd << ", state " << l.sost << ", time " << l.data
         << ", kind " << l.vid << ", type " << l.tip << ", amount " << l.amount << ", price " << l.price
         << ", sum " << l.sum << ", \"" << l.name.toStdString() << "\", \"" << l.comment.toStdString()
         << "\"}";
}

// Returns the ID_ORD of each row in file order, with duplicates kept; the result is empty when no
// comment is stored.
std::vector<std::int64_t> ArchiveHome::commentedOrders() const {
    storage::TStoreTable properties;
    properties.setTableName(dataFile("ordrprpts.d").toStdString());
    properties.open();
    std::vector<std::int64_t> numbers;
    for (properties.first(); !properties.eof(); properties.next())
        numbers.push_back(properties.fieldByName("ID_ORD").asInteger());
    return numbers;
}

}  // namespace torvix::orders::test
