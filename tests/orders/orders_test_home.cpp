/*
 * Builds a throwaway program home for order tests in a temporary directory: a catalogue saved as
 * product.d and an orders file protected by the deploy password, with helpers that write and read
 * order lines field by field. The constructor writes the default catalogue and an empty orders
 * file, so each test starts with both files present. OrdersFixture puts a data module on that home
 * with a fixed clock and a chosen customer. It clears the storage session's passwords before the
 * module is built and again after it is gone.
 */
#include "orders_test_home.h"

#include <QDir>

#include "core/table_schemas.h"
#include "core/win1251_codec.h"
#include "orders/current_order_table.h"
#include "storage/store_session.h"
#include "storage/store_table.h"

namespace torvix::orders::test {
namespace {

using storage::Value;

// Text goes into the tables through the win1251 codec; readLines decodes it the same way.
Value text(const QString& value) {
    return Value{core::win1251::fromQString(value)};
}

// Widens int fields such as pack and outlet to std::int64_t, so every integer column gets a 64-bit
// Value.
Value integer(std::int64_t value) {
    return Value{value};
}

}  // namespace

std::vector<Product> defaultProducts() {
    return {
        {101, QStringLiteral("Фильтр масляный"), 100.5, QStringLiteral("есть"), 0.5, 6, 1, 0, 10},
        {102, QStringLiteral("Свеча зажигания"), 33.3333, QStringLiteral("Заказ"), 0.1, 10, 0, 0, 368},
        {103, QStringLiteral("Хомут"), 12.25, QStringLiteral("есть"), 0.05, 6, 0, 0, 10},
        {201, QStringLiteral("Колодки тормозные"), 50, QStringLiteral("есть"), 1.2, 4, 1, 1, 10},
    };
}

// paths is built from home.path() in the initialiser list, which works only because home is
// declared before paths and so is constructed first.
OrdersHome::OrdersHome() : paths(core::programPathsIn(home.path())) {
    QDir().mkpath(paths.dataDirectory);
    writeProducts(defaultProducts());
    // An empty orders file, so the file exists before a test writes lines or the data module is
    // built.
    writeLines({});
}

QString OrdersHome::password() const {
    return core::DeploySettings::load(paths.deployFile).ordersPassword;
}

void OrdersHome::writeProducts(const std::vector<Product>& products) const {
    storage::TStoreTable table;
    table.fieldDefs = core::schemas::catalogue();
    table.open();
    for (const Product& p : products) {
        table.append();
        // Names are matched to values by position; the two lower price columns are derived, e.g. a
        // price of 100.5 stores 90.45 and 80.4.
        table.SetFields(
            "PRODUCTID;NAMEPRODUCT;PRICEPRODUCT;MPRICEPRODUCT;LPRICEPRODUCT;HAVEPRODUCT;VEIGHT;"
            "BAMOUNTPRODUCT;"
            "CANSPLITPRODUCT;OUTLET;COUNTRYID",
            {integer(p.id), text(p.name), Value{p.price}, Value{p.price * 0.9}, Value{p.price * 0.8},
             text(p.availability), Value{p.weight}, integer(p.pack), integer(p.wholePacks), integer(p.outlet),
             integer(p.brand)});
        table.post();
    }
    // Appends the file name straight onto dataDirectory, as ordersFile() does, so both rely on
    // that path ending in a separator.
    table.SaveToFile((paths.dataDirectory + QStringLiteral("product.d")).toStdString());
}

void OrdersHome::writeLines(const std::vector<Line>& lines) const {
    storage::TStoreTable table;
    table.fieldDefs = core::schemas::orders();
    // The password must be set before open and save; readLines sets the same one to read the file
    // back.
    table.setPassword(password().toStdString());
    table.open();
    for (const Line& l : lines) {
        table.append();
        table.SetFields(
            "IDD;PRODUCTID;NAMEPRODUCT;AMOUNTORDER;TIP;ID_POST;ID_POK;ID_ORD;SOST;DATA;CENA;SUMMA;DATAOTPR;"
            "VES;"
            "KOMENT;VID",
            {integer(l.idd), integer(l.productId), text(l.name), Value{l.quantity}, integer(l.tip),
             integer(l.idPost), integer(l.idPok), integer(l.idOrd), integer(l.sost), integer(l.data),
             Value{l.cena}, Value{l.summa}, integer(l.dataOtpr), Value{l.ves}, text(l.comment),
             integer(l.vid)});
        table.post();
    }
    table.SaveToFile(ordersFile().toStdString());
}

std::vector<Line> OrdersHome::readLines() const {
    storage::TStoreTable table;
    table.setTableName(ordersFile().toStdString());
    table.setPassword(password().toStdString());
    table.open();
    std::vector<Line> lines;
    // Each lambda reads a field of the row that readRow has made current; the braced list below
    // must follow Line's field order, since each Line is built by position.
    const auto i = [&](const char* field) { return table.fieldByName(field).asInteger(); };
    const auto f = [&](const char* field) { return table.fieldByName(field).asFloat(); };
    const auto s = [&](const char* field) {
        return core::win1251::toQString(table.fieldByName(field).asString());
    };
    for (int row = 0; row < table.recordCount(); ++row)
        table.readRow(row, [&] {
            lines.push_back({i("IDD"), i("PRODUCTID"), s("NAMEPRODUCT"), f("AMOUNTORDER"), i("TIP"),
                             i("ID_POST"), i("ID_POK"), i("ID_ORD"), i("SOST"), i("DATA"), f("CENA"),
                             f("SUMMA"), i("DATAOTPR"), f("VES"), s("KOMENT"), i("VID")});
        });
    return lines;
}

OrdersFixture::OrdersFixture() {
    // The session is a singleton, so passwords left by an earlier test are dropped before the data
    // module opens its tables.
    storage::TStoreSession::instance().clearPasswords();
    dm = std::make_unique<core::TdmVelmar>(home.paths, clock);
    dm->customer().idPost = 1;
    dm->customer().idPok = 5;
}

OrdersFixture::~OrdersFixture() {
    // Members are destroyed only after the destructor body runs, so without this reset the
    // passwords would be cleared while the data module still existed.
    dm.reset();
    storage::TStoreSession::instance().clearPasswords();
}

void OrdersFixture::showOrder(OrderKind kind) {
    openCurrentOrder(*dm, kind);
}

}  // namespace torvix::orders::test
