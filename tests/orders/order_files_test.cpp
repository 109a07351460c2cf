// Order files on real tables: saving the current order, reading a file into
// it, free file names, and the text conversions.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <set>
#include <tuple>

#include "core/table_files.h"
#include "core/time_stamp.h"
#include "core/win1251_codec.h"
#include "file_fixtures.h"
#include "orders/order_file_merge.h"
#include "orders/order_file_names.h"
#include "orders/order_file_save.h"
#include "orders_test_home.h"
#include "qt_files.h"
#include "storage/store_table.h"

namespace torvix::orders::test {
namespace {

using storage::Value;

// N, PRODUCTID, AMOUNTORDER, TIP, KOMENT
using FileRow = std::tuple<std::int64_t, std::int64_t, double, std::int64_t, QString>;

// Opens a saved order file by name and returns its rows as a set, so tests ignore row order and
// identical rows collapse into one. KOMENT is decoded from Windows-1251. When fieldNames is given,
// it receives the columns in file order.
std::set<FileRow> readOrderFile(const QString& file, std::vector<std::string>* fieldNames = nullptr) {
    storage::TStoreTable table;
    table.setTableName(file.toStdString());
    table.open();
    if (fieldNames != nullptr)
        for (const auto& field : table.fields()) fieldNames->push_back(field->name());
    std::set<FileRow> rows;
    for (int row = 0; row < table.recordCount(); ++row)
        table.readRow(row, [&] {
            rows.emplace(table.fieldByName("N").asInteger(), table.fieldByName("PRODUCTID").asInteger(),
                         table.fieldByName("AMOUNTORDER").asFloat(), table.fieldByName("TIP").asInteger(),
                         core::win1251::toQString(table.fieldByName("KOMENT").asString()));
        });
    return rows;
}

// Builds the five order-file columns in memory, with KOMENT up to 200 characters. It appends and
// posts one record per row, then saves the table to `file`. Comments are encoded to Windows-1251,
// the encoding the reader decodes.
void writeOrderFile(const QString& file, const std::vector<FileRow>& rows) {
    storage::TStoreTable table;
    table.fieldDefs = {{"N", storage::DataType::Integer},
                       {"PRODUCTID", storage::DataType::Integer},
                       {"AMOUNTORDER", storage::DataType::Float},
                       {"TIP", storage::DataType::Integer},
                       {"KOMENT", storage::DataType::String, 200}};
    table.open();
    for (const auto& [n, product, quantity, tip, comment] : rows) {
        table.append();
        table.SetFields("N;PRODUCTID;AMOUNTORDER;TIP;KOMENT",
                        {Value{n}, Value{product}, Value{quantity}, Value{tip},
                         Value{core::win1251::fromQString(comment)}});
        table.post();
    }
    table.SaveToFile(file.toStdString());
}

// The chosen name's extension is replaced by the filter's, or one is added if there is none. Only
// the last suffix of the file name counts, so a dot in a directory ("/o.d/order") or earlier in
// the name ("a.b.kvt") is kept.
TEST(OrderFileNames, SaveAsForcesTheFiltersExtension) {
    EXPECT_EQ(withFilterExtension("/o/order.txt", SaveAsFilter::OrderFile), "/o/order.kvt");
    EXPECT_EQ(withFilterExtension("/o/order", SaveAsFilter::Spreadsheet), "/o/order.xls");
    EXPECT_EQ(withFilterExtension("/o.d/order", SaveAsFilter::OrderFile), "/o.d/order.kvt");
    EXPECT_EQ(withFilterExtension("/o/a.b.kvt", SaveAsFilter::Spreadsheet), "/o/a.b.xls");
    EXPECT_EQ(overwriteQuestion("/o/a.kvt"),
              QStringLiteral("Файл с именем '/o/a.kvt' уже существует. Хотите заменить его ?"));
}

// The directory keeps its trailing slash because the returned path is the directory followed
// directly by the name. With Order1 and Order3 taken, the first gap, Order2, is chosen.
TEST(OrderFileNames, ANewOrderFileTakesTheLowestFreeNumber) {
    QTemporaryDir dir;
    const QString directory = dir.path() + "/";
    EXPECT_EQ(freeOrderFileName(directory), directory + "Order1.kvt");
    torvix::test::writeBytes(directory + "Order1.kvt", "x");
    torvix::test::writeBytes(directory + "Order3.kvt", "x");
    EXPECT_EQ(freeOrderFileName(directory), directory + "Order2.kvt");
}

using OrderFiles = OrdersFixture;

TEST_F(OrderFiles, SavingWritesTheCustomersOpenLinesOfBothKindsWithACatalogueProduct) {
    home.writeLines({
        Line{.idd = 1, .productId = 101, .quantity = 12, .comment = QStringLiteral("первая")},
        Line{.idd = 2, .productId = 201, .quantity = 4, .tip = 3, .vid = 1},
        Line{.idd = 3, .productId = 103, .quantity = 2.5, .tip = 1},
        // Left the catalogue since: left out, and said so.
        Line{.idd = 4, .productId = 999, .quantity = 1},
        Line{.idd = 8, .productId = 998, .quantity = 1, .vid = 1},
        Line{.idd = 9, .productId = 999, .quantity = 1, .tip = 1},
        Line{.idd = 5, .productId = 102, .quantity = 1, .sost = 5},
        Line{.idd = 6, .productId = 102, .quantity = 1, .idOrd = 3, .sost = 1},
        Line{.idd = 7, .productId = 102, .quantity = 1, .idPok = 6},
        Line{.idd = 10, .productId = 997, .quantity = 1, .sost = 5},
    });
    const QString file = home.dataDirectory() + "saved.kvt";
    const LeftOutLines leftOut = saveCurrentOrderFile(*dm, file);

    EXPECT_EQ(leftOut.lines, 3);
    EXPECT_EQ(leftOut.codes, (QStringList{"999", "998"}));
    EXPECT_EQ(leftOutLinesMessage(leftOut),
              QStringLiteral("В файл не записано строк: 3. Товаров с кодами 999, 998 нет в каталоге."));
    // For a single line and a single code, the message switches to the singular wording.
    EXPECT_EQ(leftOutLinesMessage({1, {"999"}}),
              QStringLiteral("В файл не записано строк: 1. Товара с кодом 999 нет в каталоге."));

    std::vector<std::string> fields;
    // In these rows N carries the same value as TIP. The fractional quantity 2.5 survives because
    // AMOUNTORDER is a float column.
    EXPECT_EQ(readOrderFile(file, &fields), (std::set<FileRow>{{0, 101, 12, 0, QStringLiteral("первая")},
                                                               {3, 201, 4, 3, QString()},
                                                               {1, 103, 2.5, 1, QString()}}));
    EXPECT_EQ(fields, (std::vector<std::string>{"N", "PRODUCTID", "AMOUNTORDER", "TIP", "KOMENT"}));
    // Checks the raw byte at offset 4 of the saved file, bypassing the table reader.
    EXPECT_TRUE(torvix::test::readBytes(file).mid(4, 1) == "S") << "order files are not protected";
    // Saving leaves the qvORDER query closed.
    EXPECT_FALSE(dm->qvORDER.active());
}

// An order file keeps no kind: each line joins the order of its product's kind.
TEST_F(OrderFiles, ReadingAFileAddsNewLinesOfTheirProductsKind) {
    home.writeLines({Line{.idd = 5, .productId = 101, .quantity = 12}});
    const QString file = home.dataDirectory() + "in.kvt";
    writeOrderFile(file, {{0, 101, 30, 0, QStringLiteral("не то")},
                          {0, 103, 5, 0, QStringLiteral("хомуты")},
                          {0, 201, 1, 0, QString()},
                          {0, 555, 1, 0, QString()},
                          {1, 103, 2, 1, QString()},
                          {0, 103, 9, 0, QString()}});
    showOrder(OrderKind::General);
    dm->vtREFPRODUCT.open();

    // Three of the six rows are added: 103 as idd 6, 201 as idd 7, and 103 with TIP 1 as idd 8,
    // numbered on from the highest idd. The last 103 row with TIP 0 is skipped because a line
    // added earlier from the same file already holds it. 555 is not in the catalogue.
    const MergeResult result = mergeOrderFile(file, dm->vtOrders, dm->vtREFPRODUCT, dm->customer(), clock);

    EXPECT_EQ(result.added, 3);
    EXPECT_EQ(result.missingCodes, (QStringList{"555"}));
    EXPECT_EQ(missingCodesMessage(result.missingCodes),
              QStringLiteral("Товар с такими кодами 555 отсутствует в прайсе !"));
    // 201's line gets vid 1, so Outlet joins General among the kinds the merge touched.
    EXPECT_EQ(result.kinds, (std::set<OrderKind>{OrderKind::General, OrderKind::Outlet}));
    const std::int64_t now = *core::timeStampOf(clock.time);
    // Each new line takes its price from the catalogue, with SUMMA = quantity × price: 5 × 12.25 =
    // 61.25 and 2 × 12.25 = 24.5. For 201 the file's quantity of 1 becomes 4, so 4 × 50 = 200. VES
    // holds the product's weight, 0.05 whatever the quantity, and DATA holds the clock's stamp.
    const std::vector<Line> expected = {
        Line{.idd = 5, .productId = 101, .quantity = 12},
        Line{.idd = 6,
             .productId = 103,
             .name = QStringLiteral("Хомут"),
             .quantity = 5,
             .data = now,
             .cena = 12.25,
             .summa = 61.25,
             .ves = 0.05,
             .comment = QStringLiteral("хомуты")},
        Line{.idd = 7,
             .productId = 201,
             .name = QStringLiteral("Колодки тормозные"),
             .quantity = 4,
             .data = now,
             .cena = 50,
             .summa = 200,
             .ves = 1.2,
             .vid = 1},
        Line{.idd = 8,
             .productId = 103,
             .name = QStringLiteral("Хомут"),
             .quantity = 2,
             .tip = 1,
             .data = now,
             .cena = 12.25,
             .summa = 24.5,
             .ves = 0.05},
    };
    EXPECT_EQ(home.readLines(), expected);

    // Read again through the OUTLET page: the same catalogue, and every line is there now.
    dm->vtOutlet.open();
    // The second pass finds every product already in the order, adds nothing and still reports
    // 555.
    const MergeResult again = mergeOrderFile(file, dm->vtOrders, dm->vtOutlet, dm->customer(), clock);
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(again.missingCodes, (QStringList{"555"}));
    EXPECT_EQ(home.readLines(), expected);
}

// The price page's column and attribute filters narrow what the user sees:
// every product can still be read from a file, in whole packs where it is
// sold so, and the page's view stays as it was.
TEST_F(OrderFiles, ReadingLooksInTheWholeCatalogueAndRoundsToWholePacks) {
    // Three 101 rows with TIPs 0, 1 and 2 become three separate lines; 103 and 201 join them.
    const QString file = home.dataDirectory() + "in.kvt";
    writeOrderFile(file, {{0, 101, 7, 0, QString()},
                          {1, 101, 2.5, 1, QString()},
                          {2, 101, 12, 2, QString()},
                          {0, 103, 7, 0, QString()},
                          {0, 201, 4, 0, QString()}});
    showOrder(OrderKind::General);
    storage::TStoreTable& catalogue = dm->vtREFPRODUCT;
    catalogue.open();
    // A filter expression plus a callback that rejects every record leave the page empty, so any
    // product the merge finds must come from outside the page's view.
    catalogue.setFilter("OUTLET=0 AND PRODUCTID LIKE '*12*'");
    catalogue.OnFilterRecord = [](storage::TStoreDataset&) { return false; };
    catalogue.setFiltered(true);
    ASSERT_TRUE(catalogue.isEmpty());

    const MergeResult result = mergeOrderFile(file, dm->vtOrders, catalogue, dm->customer(), clock);

    // 101's quantities of 7 and 2.5 are raised to whole packs of 6, giving 12 and 6, and only
    // these two are reported. 101's 12 is already whole, and 103 and 201 keep 7 and 4.
    EXPECT_EQ(result.added, 5);
    EXPECT_TRUE(result.missingCodes.isEmpty()) << "an OUTLET product is found from the general page";
    EXPECT_EQ(result.rounded, (std::vector<RoundedQuantity>{{101, "Фильтр масляный", 7, 12},
                                                            {101, "Фильтр масляный", 2.5, 6}}));
    // The report prints quantities with a decimal comma, so 2.5 reads "2,5".
    EXPECT_EQ(roundedQuantitiesMessage(result.rounded),
              QStringLiteral("Количество округлено до целых упаковок:\n"
                             "101 Фильтр масляный: 7 → 12\n"
                             "101 Фильтр масляный: 2,5 → 6"));
    std::vector<std::tuple<std::int64_t, double, double>> added;  // PRODUCTID, AMOUNTORDER, SUMMA
    for (const Line& line : home.readLines()) added.emplace_back(line.productId, line.quantity, line.summa);
    // Each sum uses the rounded quantity: 12 × 100.5 = 1206, 6 × 100.5 = 603, 7 × 12.25 = 85.75
    // and 4 × 50 = 200.
    EXPECT_EQ(added, (std::vector<std::tuple<std::int64_t, double, double>>{
                         {101, 12, 1206}, {101, 6, 603}, {101, 12, 1206}, {103, 7, 85.75}, {201, 4, 200}}));
    // The page's filter text, its filtered flag and its emptiness are the same after the merge as
    // before it.
    EXPECT_EQ(catalogue.filter(), "OUTLET=0 AND PRODUCTID LIKE '*12*'");
    EXPECT_TRUE(catalogue.filtered());
    EXPECT_TRUE(catalogue.isEmpty());
}

// The text is tab-separated Windows-1251 with CRLF line ends, its columns taken in the order N,
// PRODUCTID, AMOUNTORDER, TIP, KOMENT. Its modification time is set to a fixed value so that
// copying this time onto the order file can be checked.
TEST_F(OrderFiles, AnOrderFileMadeFromTextReadsIntoTheOrder) {
    const QString text = home.dataDirectory() + "order.txt";
    torvix::test::writeBytes(text, QByteArray::fromStdString(torvix::test::cp1251("1\t101\t6\t0\tпервая\r\n"
                                                                                  "2\t103\t7\t2\t\r\n")));
    QFile(text).setFileTime(QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7)), QFileDevice::FileModificationTime);
    // Picks a free Order<n>.kvt name in the data directory for the converted file.
    const QString orderFile = freeOrderFileName(home.dataDirectory());
    core::table_files::makeOrderFileFromText(text, orderFile);

    EXPECT_EQ(QFileInfo(orderFile).lastModified(), QFileInfo(text).lastModified());
    EXPECT_EQ(readOrderFile(orderFile),
              (std::set<FileRow>{{1, 101, 6, 0, QStringLiteral("первая")}, {2, 103, 7, 2, QString()}}));
    dm->vtREFPRODUCT.open();
    // Both rows are new to the empty order, so both are added.
    EXPECT_EQ(mergeOrderFile(orderFile, dm->vtOrders, dm->vtREFPRODUCT, dm->customer(), clock).added, 2);

    const QString exported = home.dataDirectory() + "back.txt";
    // Export writes a header line of field names before the rows, using the same separator,
    // encoding and CRLF ends. It gives the text the order file's modification time.
    core::table_files::exportTextDated(orderFile, exported, '\t');
    EXPECT_EQ(torvix::test::readBytes(exported).toStdString(),
              torvix::test::cp1251(
                  "N\tPRODUCTID\tAMOUNTORDER\tTIP\tKOMENT\r\n1\t101\t6\t0\tпервая\r\n2\t103\t7\t2\t\r\n"));
    EXPECT_EQ(QFileInfo(exported).lastModified(), QFileInfo(orderFile).lastModified());
}

// Importing a one-row text replaces the current catalogue's contents. Afterwards the table holds
// only product 700, with the first column in PRODUCTID and the fifth in NAMEPRODUCT. The catalogue
// file takes the text's modification time.
TEST_F(OrderFiles, ACatalogueTextReplacesTheCatalogue) {
    const QString text = home.dataDirectory() + "price.txt";
    torvix::test::writeBytes(text,
                             QByteArray::fromStdString(torvix::test::cp1251("700\tA-1\t5\t\tГайка\r\n")));
    const QString catalogue = dm->currentCataloguePath();
    core::table_files::importTextDated(catalogue, text);
    storage::TStoreTable table;
    table.setTableName(catalogue.toStdString());
    table.open();
    ASSERT_EQ(table.recordCount(), 1);
    EXPECT_EQ(table.fieldByName("PRODUCTID").asInteger(), 700);
    EXPECT_EQ(core::win1251::toQString(table.fieldByName("NAMEPRODUCT").asString()), QStringLiteral("Гайка"));
    EXPECT_EQ(QFileInfo(catalogue).lastModified(), QFileInfo(text).lastModified());
}

}  // namespace
}  // namespace torvix::orders::test
