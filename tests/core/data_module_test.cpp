// The data module on a home made in the test: creation, catalogue datasets,
// orders and settlements with their computed fields, and the queries.
#include "core/data_module.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "core/time_stamp.h"
#include "core/win1251_codec.h"
#include "qt_printers.h"
#include "storage/store_session.h"
#include "test_ports.h"

namespace torvix::core {
namespace {

using storage::DataType;
using storage::TStoreTable;
using storage::Value;

// Reads a field's string bytes, which the tables hold in Windows-1251, and decodes them so they
// compare with QString literals.
QString text(const storage::TStoreDataset& ds, const char* field) {
    return win1251::toQString(ds.fieldByName(field).asString());
}

// Encodes text to Windows-1251 bytes, the form the catalogue's string fields are written in.
std::string cp(const QString& s) {
    return win1251::fromQString(s);
}

// Each test gets its own temporary home with the program paths inside it and a clock fixed at
// 12.12.2026 10:00, so start stamps and the before-start comparisons come out the same on every
// run.
class DataModule : public ::testing::Test {
protected:
    void SetUp() override {
        // The session is one shared instance, so passwords left by an earlier test are cleared
        // before and after each test to keep the tests apart.
        storage::TStoreSession::instance().clearPasswords();
        // The catalogue, order and settlement tables are all saved into the data directory, so it
        // has to exist first.
        QDir().mkpath(paths.dataDirectory);
    }
    void TearDown() override { storage::TStoreSession::instance().clearPasswords(); }

    void writeCatalogue() {
        // The two stamps lie a day either side of the clock's 12.12.2026, giving one arrival after
        // the start and one before it; the dereference relies on timeStampOf accepting these
        // dates.
        const std::int64_t tomorrowNoon = *timeStampOf(QDateTime(QDate(2026, 12, 13), QTime(12, 0)));
        const std::int64_t yesterday = *timeStampOf(QDateTime(QDate(2026, 12, 11), QTime(12, 0)));
        TStoreTable table;
        table.fieldDefs = {{"PRODUCTID", DataType::Integer},       {"GROUPID", DataType::String, 63},
                           {"NAMEPRODUCT", DataType::String, 150}, {"PRICEPRODUCT", DataType::Float},
                           {"MPRICEPRODUCT", DataType::Float},     {"LPRICEPRODUCT", DataType::Float},
                           {"OUTLET", DataType::SmallInt}};
        table.open();
        // Four products: 1 and 2 have group codes carrying a status letter followed by an arrival
        // stamp, 3 is the only one with OUTLET 1, and 4 has an empty GROUPID; the OSTUS and DTP
        // checks below read the letter and the stamp back.
        const std::vector<std::tuple<int, std::string, int>> rows = {{1,
                                                                      "0000000000"
                                                                      "00"
                                                                      "0X1" +
                                                                          std::to_string(tomorrowNoon),
                                                                      0},
                                                                     {2,
                                                                      "0000000000"
                                                                      "00"
                                                                      "0Y0" +
                                                                          std::to_string(yesterday),
                                                                      0},
                                                                     {3, "000000000011", 1},
                                                                     {4, "", 0}};
        for (const auto& [id, group, outlet] : rows) {
            table.append();
            // Every product gets the same three prices, 100, 90 and 80, so the value CENA shows
            // tells which column the module picked.
            table.SetFields("PRODUCTID;GROUPID;NAMEPRODUCT;PRICEPRODUCT;MPRICEPRODUCT;LPRICEPRODUCT;OUTLET",
                            {Value{std::int64_t{id}}, Value{group}, Value{cp(QStringLiteral("Фильтр"))},
                             Value{100.0}, Value{90.0}, Value{80.0}, Value{std::int64_t{outlet}}});
            table.post();
        }
        // The module looks for product.d in the data directory when it is built, so this file must
        // be written before TdmVelmar is constructed.
        table.SaveToFile((paths.dataDirectory + QStringLiteral("product.d")).toStdString());
    }

    // home is declared before paths, and members are built in declaration order, so programPathsIn
    // receives the temporary directory's path.
    QTemporaryDir home;
    ProgramPaths paths = programPathsIn(home.path());
    test::FixedClock clock{QDateTime(QDate(2026, 12, 12), QTime(10, 0))};
};

TEST_F(DataModule, WithoutTheCatalogueTheProgramEndsSilently) {
    // With no product.d the module asks the program to end and lists no catalogue, yet settings
    // still answer with a KlientId of "0".
    const TdmVelmar dm(paths, clock);
    EXPECT_TRUE(dm.terminationRequested());
    EXPECT_TRUE(dm.catalogueList().isEmpty());
    EXPECT_EQ(dm.settings().value(QStringLiteral("KlientId")), QStringLiteral("0"));
}

TEST_F(DataModule, CreationFillsTheCatalogueListAndTheClientDetails) {
    writeCatalogue();
    TdmVelmar dm(paths, clock);
    EXPECT_FALSE(dm.terminationRequested());
    // A list entry joins the file name and its caption with "=".
    EXPECT_EQ(dm.catalogueList(), QStringList{QStringLiteral("product.d=Рабочий каталог")});
    EXPECT_EQ(dm.currentCataloguePath(), paths.dataDirectory + QStringLiteral("product.d"));
    // startStamp is the fixed clock's time as a stamp; the arrival stamps in DTP are compared with
    // it.
    EXPECT_EQ(dm.startStamp(), *timeStampOf(clock.time));
    EXPECT_EQ(dm.customer().name, QStringLiteral("Не определен"));
    dm.settings().setValue(QStringLiteral("Phone"), QStringLiteral("123"));
    // With Phone set to 123, the details are the unknown-client name, the phone and three empty
    // fields, joined by semicolons.
    EXPECT_EQ(dm.clientDetails(), QStringLiteral("Неизвестный клиент;123;;;"));
}

TEST_F(DataModule, CatalogueDatasetsSplitByOutletAndComputeTheirFields) {
    writeCatalogue();
    TdmVelmar dm(paths, clock);
    dm.vtOutlet.open();
    // Only product 3, the one with OUTLET 1, goes to the outlet dataset.
    EXPECT_EQ(dm.vtOutlet.recordCount(), 1);
    dm.vtREFPRODUCT.open();
    // The other three, products 1, 2 and 4, make up the catalogue in that order.
    ASSERT_EQ(dm.vtREFPRODUCT.recordCount(), 3);
    // DTP is the arrival stamp after the status letter, shown as dd.MM.yyyy hh:mm:ss; product 1
    // arrives after the start, so the date shows.
    EXPECT_EQ(text(dm.vtREFPRODUCT, "DTP"), QStringLiteral("13.12.2026 12:00:00"));
    EXPECT_EQ(text(dm.vtREFPRODUCT, "OSTUS"), QStringLiteral("X"));
    // With the default sale type, CENA is the PRICEPRODUCT value, 100.
    EXPECT_EQ(dm.vtREFPRODUCT.fieldByName("CENA").asFloat(), 100);
    EXPECT_EQ(win1251::toQString(dm.vtREFPRODUCT.fieldByName("NAMEPRODUCT").properties().displayLabel),
              QStringLiteral("Наименование товара"));
    dm.vtREFPRODUCT.next();
    EXPECT_EQ(text(dm.vtREFPRODUCT, "DTP"), QString()) << "arrival before the start";
    // The status letter is read back even though the stamp is not shown.
    EXPECT_EQ(text(dm.vtREFPRODUCT, "OSTUS"), QStringLiteral("Y"));
    dm.vtREFPRODUCT.next();
    EXPECT_EQ(text(dm.vtREFPRODUCT, "DTP"), QString()) << "no GROUPID";

    // Sale type 2 switches CENA to the LPRICEPRODUCT value, 80, for the first product.
    dm.setSaleType(2);
    dm.vtREFPRODUCT.first();
    EXPECT_EQ(dm.vtREFPRODUCT.fieldByName("CENA").asFloat(), 80);
    // A customer of type 2 takes precedence over the sale type, so CENA is back at 100; CENA is
    // worked out as each record is reached, so moving to the next record is enough to see the
    // change.
    dm.customer().type = 2;
    dm.vtREFPRODUCT.next();
    EXPECT_EQ(dm.vtREFPRODUCT.fieldByName("CENA").asFloat(), 100) << "a representative's customer";
}

TEST_F(DataModule, OrdersAndTheirArchiveShowStatesAndTimes) {
    writeCatalogue();
    TdmVelmar dm(paths, clock);
    // The orders table is built with the fields the module's order views read, then saved as
    // Orders.d.
    TStoreTable orders;
    orders.fieldDefs = {{"IDD", DataType::Integer},
                        {"PRODUCTID", DataType::Integer},
                        {"AMOUNTORDER", DataType::Float},
                        {"TIP", DataType::Integer},
                        {"ID_POST", DataType::Integer},
                        {"ID_POK", DataType::Integer},
                        {"ID_ORD", DataType::Integer},
                        {"SOST", DataType::Integer},
                        {"DATA", DataType::Integer},
                        {"SUMMA", DataType::Currency},
                        {"DATAOTPR", DataType::Integer},
                        {"VES", DataType::Float},
                        {"KOMENT", DataType::String, 200},
                        {"VID", DataType::SmallInt},
                        {"NAMEPRODUCT", DataType::String, 100},
                        {"CENA", DataType::Float},
                        {"KOL", DataType::Float}};
    orders.open();
    const std::vector<std::vector<std::int64_t>> lines = {
        // IDD, PRODUCTID, amount, ID_ORD, SOST, DATA, DATAOTPR, VID
        {1, 1, 3, 0, 0, 1797116709, 0, 0},
        {2, 2, 1, 77, 1, 1797116709, 1797120000, 1},
        {3, 2, 1, 0, 5, 1797116709, 1797120000, 0}};
    for (const auto& l : lines) {
        orders.append();
        // Every line has ID_POST 7 and ID_POK 12, which the queries below filter on, with VES 0.5
        // and SUMMA 10.
        orders.SetFields("IDD;PRODUCTID;AMOUNTORDER;ID_POST;ID_POK;ID_ORD;SOST;DATA;DATAOTPR;VES;SUMMA;VID",
                         {Value{l[0]}, Value{l[1]}, Value{static_cast<double>(l[2])}, Value{std::int64_t{7}},
                          Value{std::int64_t{12}}, Value{l[3]}, Value{l[4]}, Value{l[5]}, Value{l[6]},
                          Value{0.5}, Value{10.0}, Value{l[7]}});
        orders.post();
    }
    // The file is saved with a password, and the session's passwords are then cleared, so nothing
    // this table set up carries over into the module's open.
    orders.setPassword("wpkezmqtyrnxlb");
    orders.SaveToFile((paths.dataDirectory + QStringLiteral("Orders.d")).toStdString());
    storage::TStoreSession::instance().clearPasswords();

    dm.vtOrders.open();
    // State 0 reads "Не отправлена", and a send time of 0 reads "Не отправлен".
    EXPECT_EQ(text(dm.vtOrders, "SOST0"), QStringLiteral("Не отправлена"));
    EXPECT_EQ(text(dm.vtOrders, "DATA0"), QStringLiteral("12.12.2026 23:05:09"));
    EXPECT_EQ(text(dm.vtOrders, "DATAOTPR0"), QStringLiteral("Не отправлен"));
    // VEIGHTSUM is the amount times VES: 3 × 0.5 = 1.5.
    EXPECT_EQ(dm.vtOrders.fieldByName("VEIGHTSUM").asFloat(), 1.5);
    dm.vtOrders.last();
    // State 5 reads as the archive.
    EXPECT_EQ(text(dm.vtOrders, "SOST0"), QStringLiteral("Архив"));
    EXPECT_EQ(text(dm.vtOrders, "DATAOTPR0"), QStringLiteral("Не отправлен")) << "a draft is never sent";

    dm.qvOrdersList.paramByName("IdPost").setInteger(7);
    dm.qvOrdersList.paramByName("IdPok").setInteger(12);
    dm.qvOrdersList.open();
    // The three lines come back as two records, one for each ID_ORD value, 0 and 77.
    ASSERT_EQ(dm.qvOrdersList.recordCount(), 2);
    EXPECT_EQ(text(dm.qvOrdersList, "SOST0"), QStringLiteral("Архив")) << "the drafts, order 0, come first";
    // VID 0 shows "Нет", and VID 1 on the next record shows "Да".
    EXPECT_EQ(text(dm.qvOrdersList, "VID0"), QStringLiteral("Нет"));
    dm.qvOrdersList.next();
    EXPECT_EQ(text(dm.qvOrdersList, "VID0"), QStringLiteral("Да"));
    EXPECT_EQ(text(dm.qvOrdersList, "SOST0"), QStringLiteral("Отправлена"));
    EXPECT_EQ(text(dm.qvOrdersList, "DATA0"), QStringLiteral("12.12.2026 23:05:09"));

    // qvORDER takes the catalogue and orders file paths as parameters, along with the same ID_POST
    // and ID_POK values.
    dm.qvORDER.paramByName("Prdct").setString(dm.currentCataloguePath().toStdString());
    dm.qvORDER.paramByName("Ordrs").setString(
        (paths.dataDirectory + QStringLiteral("Orders.d")).toStdString());
    dm.qvORDER.paramByName("IdPost").setInteger(7);
    dm.qvORDER.paramByName("IdPok").setInteger(12);
    dm.qvORDER.open();
    ASSERT_EQ(dm.qvORDER.recordCount(), 1);
    EXPECT_EQ(dm.qvORDER.fieldByName("PRODUCTID").asInteger(), 1);

    // Line IDD 2 is marked as selected, and the parameters below match that line's order 77, DATA
    // stamp, state 1 and VID 1, so its FLAG comes back set.
    dm.selectedLines().insert(2);
    for (const auto& [name, value] : std::vector<std::pair<const char*, std::int64_t>>{{"IdOrd", 77},
                                                                                       {"Dt", 0},
                                                                                       {"Dt0", 1797116709},
                                                                                       {"Sst", 1},
                                                                                       {"IdPost", 7},
                                                                                       {"IdPok", 12},
                                                                                       {"Vid", 1}}) {
        dm.qvORDERS.paramByName(name).setInteger(value);
    }
    dm.qvORDERS.open();
    ASSERT_EQ(dm.qvORDERS.recordCount(), 1);
    EXPECT_TRUE(dm.qvORDERS.fieldByName("FLAG").asBoolean());
}

TEST_F(DataModule, SettlementsSplitTheBalance) {
    writeCatalogue();
    TdmVelmar dm(paths, clock);
    TStoreTable vr;
    // Only KONOST is filled; ID and DT keep their defaults.
    vr.fieldDefs = {{"ID", DataType::Integer}, {"DT", DataType::Integer}, {"KONOST", DataType::Currency}};
    vr.open();
    for (double balance : {-250.0, 0.0, 40.0}) {
        vr.append();
        vr.fieldByName("KONOST").setFloat(balance);
        vr.post();
    }
    vr.SaveToFile((paths.dataDirectory + QStringLiteral("VR.d")).toStdString());
    dm.vtSettlements.open();
    std::vector<std::pair<double, double>> split;
    for (dm.vtSettlements.first(); !dm.vtSettlements.eof(); dm.vtSettlements.next()) {
        split.emplace_back(dm.vtSettlements.fieldByName("DOLG").asFloat(),
                           dm.vtSettlements.fieldByName("PEREPLATA").asFloat());
    }
    // A negative balance goes to DOLG as its size, a positive one to PEREPLATA, and zero leaves
    // both at 0: -250 gives (250, 0) and 40 gives (0, 40).
    EXPECT_EQ(split, (std::vector<std::pair<double, double>>{{250, 0}, {0, 0}, {0, 40}}));
}

}  // namespace
}  // namespace torvix::core
