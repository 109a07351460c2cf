// The current order on real tables: the rows an order grid shows, the
// conversion of the older layout, clearing, the drafts, and the checks
// around adding, editing and deleting a line.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/table_schemas.h"
#include "core/time_stamp.h"
#include "core/win1251_codec.h"
#include "orders/current_order_bulk.h"
#include "orders/current_order_commands.h"
#include "orders/current_order_filter.h"
#include "orders/orders_layout_conversion.h"
#include "orders_test_home.h"
#include "qt_files.h"
#include "storage/store_error.h"
#include "storage/store_table.h"

namespace torvix::orders::test {
namespace {

using storage::Value;

// Walks the rows the dataset currently shows through readRow and collects each IDD. Tests compare
// these numbers to tell which lines the page's filter lets through.
std::vector<std::int64_t> viewNumbers(storage::TStoreDataset& orders) {
    std::vector<std::int64_t> numbers;
    for (int row = 0; row < orders.recordCount(); ++row)
        orders.readRow(row, [&] { numbers.push_back(orders.fieldByName("IDD").asInteger()); });
    return numbers;
}

// Returns the IDD of each line in the given order, which is how the tests compare what is left on
// disk.
std::vector<std::int64_t> numbersOf(const std::vector<Line>& lines) {
    std::vector<std::int64_t> numbers;
    for (const Line& line : lines) numbers.push_back(line.idd);
    return numbers;
}

// Open lines of the customer (1, 5) of both kinds, and rows every operation
// on the current order must leave alone.
std::vector<Line> mixedLines() {
    Line general{.idd = 1, .productId = 101, .name = QStringLiteral("Фильтр масляный"), .quantity = 6};
    Line general2 = general;
    general2.idd = 2;
    general2.productId = 103;
    general2.tip = 2;
    Line outlet{.idd = 3, .productId = 201, .name = QStringLiteral("Колодки"), .quantity = 4, .vid = 1};
    Line draft = general;
    draft.idd = 4;
    draft.sost = 5;
    draft.dataOtpr = 100;
    Line sent = general;
    sent.idd = 5;
    sent.idOrd = 77;
    sent.sost = 1;
    Line otherCustomer = general;
    otherCustomer.idd = 6;
    otherCustomer.idPok = 6;
    return {general, general2, outlet, draft, sent, otherCustomer};
}

// Without a customer only VID narrows, so a page shows every customer's lines of its kind, drafts
// and sent lines included.
TEST(CurrentOrderFilter, NarrowsToTheCustomersOpenLinesOnlyWhenACustomerIsChosen) {
    const core::CustomerContext chosen{.idPost = 1, .idPok = 5};
    const core::CustomerContext none;
    const struct {
        OrderKind kind;
        core::CustomerContext customer;
        std::string filter;
    } cases[] = {
        {OrderKind::General, chosen, "VID=0 AND ID_ORD=0 AND SOST=0 AND ID_POST=1 AND ID_POK=5"},
        {OrderKind::Outlet, chosen, "VID=1 AND ID_ORD=0 AND SOST=0 AND ID_POST=1 AND ID_POK=5"},
        {OrderKind::General, none, "VID=0"},
        {OrderKind::Outlet, none, "VID=1"},
    };
    for (const auto& c : cases) EXPECT_EQ(currentOrderFilter(c.kind, c.customer), c.filter);
}

using CurrentOrder = OrdersFixture;

// With customer 1, 5 chosen, the general page shows 1 and 2 and the OUTLET page shows only 3. With
// the customer cleared, the general page shows every VID 0 row: 1, 2, 4, 5 and 6.
TEST_F(CurrentOrder, EachOrderPageShowsItsKind) {
    home.writeLines(mixedLines());
    showOrder(OrderKind::General);
    EXPECT_EQ(viewNumbers(dm->vtOrders), (std::vector<std::int64_t>{1, 2}));
    EXPECT_FALSE(dm->vtOrders.fieldByName("VID").properties().visible);
    EXPECT_TRUE(dm->vtOrders.fieldByName("DATA0").properties().visible);
    showOrder(OrderKind::Outlet);
    EXPECT_EQ(viewNumbers(dm->vtOrders), (std::vector<std::int64_t>{3}));

    dm->customer() = core::CustomerContext{};
    showOrder(OrderKind::General);
    EXPECT_EQ(viewNumbers(dm->vtOrders), (std::vector<std::int64_t>{1, 2, 4, 5, 6}));
}

// Removing the file makes showOrder write a new, empty Orders.d. Byte 4 being "P" is checked as
// the mark of a protected file, and the stored fields must match the schema's fields in order.
TEST_F(CurrentOrder, AMissingOrdersFileIsMadeEmptyButADamagedOneIsKept) {
    QFile::remove(home.ordersFile());
    showOrder(OrderKind::General);
    EXPECT_TRUE(dm->vtOrders.isEmpty());
    EXPECT_EQ(torvix::test::readBytes(home.ordersFile()).mid(4, 1), "P") << "protected";
    EXPECT_TRUE(home.readLines().empty()) << "readable with the orders password";
    std::vector<std::string> fields;
    for (const storage::FieldDef& field : core::schemas::orders()) fields.push_back(field.name);
    std::vector<std::string> made;
    for (const auto& field : dm->vtOrders.fields())
        if (!field->isCalculated()) made.push_back(field->name());
    EXPECT_EQ(made, fields);

    // The table is closed first so the next showOrder opens the file again. A file it cannot read
    // raises StoreError and keeps its bytes.
    dm->vtOrders.close();
    torvix::test::writeBytes(home.ordersFile(), "damaged");
    EXPECT_THROW(showOrder(OrderKind::General), storage::StoreError);
    EXPECT_EQ(torvix::test::readBytes(home.ordersFile()), "damaged");
}

// Orders.d as the program wrote it before VID.
void writeOlderLayout(const OrdersHome& home, int rows) {
    // VID is the last field of the schema, so dropping it gives the older layout.
    storage::TStoreTable table;
    table.fieldDefs = core::schemas::orders();
    table.fieldDefs.pop_back();
    table.setPassword(home.password().toStdString());
    table.open();
    for (int i = 1; i <= rows; ++i) {
        table.append();
        table.SetFields("IDD;PRODUCTID;NAMEPRODUCT;AMOUNTORDER;ID_POST;ID_POK;SOST;KOMENT;KOL",
                        {Value{std::int64_t{i * 10}}, Value{std::int64_t{100 + i}},
                         Value{core::win1251::fromQString(QStringLiteral("Товар %1").arg(i))}, Value{1.5 * i},
                         Value{std::int64_t{1}}, Value{std::int64_t{5}}, Value{std::int64_t{i % 2 ? 0 : 5}},
                         Value{std::string("k")}, Value{2.0}});
        table.post();
    }
    table.SaveToFile(home.ordersFile().toStdString());
}

TEST_F(CurrentOrder, AnOlderLayoutIsConvertedOnceAndKeptAsOrders1) {
    writeOlderLayout(home, 3);
    const QByteArray older = torvix::test::readBytes(home.ordersFile());
    torvix::test::writeBytes(home.dataDirectory() + "Orders1.d", "an earlier backup");

    showOrder(OrderKind::General);

    EXPECT_EQ(torvix::test::readBytes(home.dataDirectory() + "Orders1.d"), older);
    EXPECT_FALSE(QFile::exists(home.dataDirectory() + "Orders0.d"));
    const std::vector<Line> lines = home.readLines();
    ASSERT_EQ(lines.size(), 3u);
    for (int i = 1; i <= 3; ++i) {
        const Line& line = lines[static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(line.idd, i * 10);
        EXPECT_EQ(line.name, QStringLiteral("Товар %1").arg(i));
        EXPECT_EQ(line.quantity, 1.5 * i);
        EXPECT_EQ(line.sost, i % 2 ? 0 : 5);
        EXPECT_EQ(line.comment, "k");
        EXPECT_EQ(line.vid, 0);
    }
    EXPECT_EQ(viewNumbers(dm->vtOrders), (std::vector<std::int64_t>{10, 30}));

    // A second conversion finds nothing to do: it returns false and both files stay as they were.
    const QByteArray converted = torvix::test::readBytes(home.ordersFile());
    dm->vtOrders.close();
    EXPECT_FALSE(convertOlderOrdersLayout(home.dataDirectory(), home.password()));
    EXPECT_EQ(torvix::test::readBytes(home.ordersFile()), converted);
    EXPECT_EQ(torvix::test::readBytes(home.dataDirectory() + "Orders1.d"), older);
}

TEST_F(CurrentOrder, AConversionStartsOverInAnOrders0LeftWithRows) {
    writeOlderLayout(home, 2);
    const QByteArray older = torvix::test::readBytes(home.ordersFile());
    home.writeLines({Line{.idd = 99, .productId = 999}});
    QFile::rename(home.ordersFile(), home.dataDirectory() + "Orders0.d");
    torvix::test::writeBytes(home.ordersFile(), older);

    EXPECT_TRUE(convertOlderOrdersLayout(home.dataDirectory(), home.password()));
    EXPECT_EQ(numbersOf(home.readLines()), (std::vector<std::int64_t>{10, 20}));
}

// Each case must throw StoreError and leave Orders.d as it was. A directory with contents where
// Orders1.d should be cannot be replaced. The files a case makes are removed at the end of its
// loop, so the next case starts clean.
TEST_F(CurrentOrder, AFailedConversionLeavesOrdersUntouched) {
    const struct {
        const char* what;
        void (*prepare)(const QString& dataDirectory);
    } failures[] = {
        {"a damaged Orders0.d",
         [](const QString& dir) { torvix::test::writeBytes(dir + "Orders0.d", "not a table at all"); }},
        {"an Orders1.d that cannot be replaced",
         [](const QString& dir) { QDir().mkpath(dir + "Orders1.d/inside"); }},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.what);
        writeOlderLayout(home, 2);
        const QByteArray older = torvix::test::readBytes(home.ordersFile());
        failure.prepare(home.dataDirectory());

        EXPECT_THROW(convertOlderOrdersLayout(home.dataDirectory(), home.password()), storage::StoreError);
        EXPECT_EQ(torvix::test::readBytes(home.ordersFile()), older);
        QFile::remove(home.dataDirectory() + "Orders0.d");
        QDir(home.dataDirectory() + "Orders1.d").removeRecursively();
    }
}

// Each case rewrites the lines and reopens the page. The first answer, no, leaves all six rows.
// The second answer, yes, deletes only the shown page's open lines: 1 and 2 for general, 3 for
// OUTLET.
TEST_F(CurrentOrder, ClearingDeletesOnlyTheOpenLinesOfTheShownKind) {
    const struct {
        OrderKind kind;
        QString question;
        std::vector<std::int64_t> left;
    } cases[] = {
        {OrderKind::General, QStringLiteral("Удалить все строки общей заявки ?"), {3, 4, 5, 6}},
        {OrderKind::Outlet, QStringLiteral("Удалить все строки заявки OUTLET ?"), {1, 2, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        home.writeLines(mixedLines());
        // The table is closed so that showOrder opens the rewritten file.
        dm->vtOrders.close();
        showOrder(c.kind);
        dialogs.answers = {false, true};
        EXPECT_FALSE(clearCurrentOrder(dm->vtOrders, c.kind, dialogs));
        EXPECT_EQ(home.readLines().size(), 6u);
        EXPECT_TRUE(clearCurrentOrder(dm->vtOrders, c.kind, dialogs));
        EXPECT_EQ(dialogs.texts().back(), c.question);
        EXPECT_EQ(numbersOf(home.readLines()), c.left);
        EXPECT_TRUE(dm->vtOrders.isEmpty()) << "the table was read again";
    }
}

TEST_F(CurrentOrder, WithoutACustomerClearingWalksEveryCustomersOpenLines) {
    home.writeLines(mixedLines());
    dm->customer() = core::CustomerContext{};
    showOrder(OrderKind::General);
    dialogs.answers = {true};
    EXPECT_TRUE(clearCurrentOrder(dm->vtOrders, OrderKind::General, dialogs));
    EXPECT_EQ(numbersOf(home.readLines()), (std::vector<std::int64_t>{3, 4, 5}));
}

TEST_F(CurrentOrder, DraftsAreStampedLineByLine) {
    home.writeLines(mixedLines());
    // 12:00:00.0, 12:00:00.7 and 12:00:01.4: the last two round to the same second.
    const SteppingClock stepping(QDateTime(QDate(2026, 12, 1), QTime(12, 0)), 700);
    const std::int64_t noon = *core::timeStampOf(QDateTime(QDate(2026, 12, 1), QTime(12, 0)));
    showOrder(OrderKind::General);
    dialogs.answers = {true};

    EXPECT_TRUE(moveCurrentOrderToDrafts(dm->vtOrders, OrderKind::General, stepping, dialogs));

    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Отправить все строки общей заявки в архив ?")});
    std::vector<Line> expected = mixedLines();
    expected[0].sost = expected[1].sost = 5;
    expected[1].tip = 0;
    expected[0].dataOtpr = noon;
    expected[1].dataOtpr = noon + 1;
    EXPECT_EQ(home.readLines(), expected);
}

// Without a customer, a message is shown and nothing is returned. With supplier 1 and customer 5,
// product 102 is asked about: the first answer refuses and the second accepts. The accepted inputs
// carry the page's kind and the customer with IDD 0. Product 101 is not asked about.
TEST_F(CurrentOrder, AddingNeedsACustomerAndConfirmsBrand368) {
    storage::TStoreTable& catalogue = dm->vtREFPRODUCT;
    catalogue.open();
    ASSERT_TRUE(catalogue.Locate("PRODUCTID", {Value{std::int64_t{102}}}));

    dm->customer() = core::CustomerContext{};
    EXPECT_FALSE(inputsForAdding(catalogue, dm->customer(), OrderKind::General, dialogs));
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("В настройках не заданы код и пароль пользователя !")});

    dm->customer().idPost = 1;
    dm->customer().idPok = 5;
    dialogs.shown.clear();
    dialogs.answers = {false, true};
    EXPECT_FALSE(inputsForAdding(catalogue, dm->customer(), OrderKind::General, dialogs));
    const std::optional<OrderLineInputs> inputs =
        inputsForAdding(catalogue, dm->customer(), OrderKind::Outlet, dialogs);
    EXPECT_EQ(dialogs.texts(),
              QStringList(2, QStringLiteral("Вы уверены в заказе позиции \"Свеча зажигания\" ?")));
    ASSERT_TRUE(inputs);
    EXPECT_EQ(inputs->idd, 0);
    EXPECT_EQ(inputs->productId, 102);
    EXPECT_EQ(inputs->name, QStringLiteral("Свеча зажигания"));
    EXPECT_EQ(inputs->availability, QStringLiteral("Заказ"));
    EXPECT_EQ(inputs->weight, 0.1);
    EXPECT_EQ(inputs->kind, OrderKind::Outlet);
    EXPECT_EQ(inputs->idPost, 1);
    EXPECT_EQ(inputs->idPok, 5);

    ASSERT_TRUE(catalogue.Locate("PRODUCTID", {Value{std::int64_t{101}}}));
    dialogs.shown.clear();
    EXPECT_TRUE(inputsForAdding(catalogue, dm->customer(), OrderKind::General, dialogs));
    EXPECT_TRUE(dialogs.shown.empty()) << "other brands are not asked about";
}

TEST_F(CurrentOrder, ALineWithoutANameCannotBeEdited) {
    Line line{.idd = 8,
              .productId = 103,
              .name = QStringLiteral("Хомут"),
              .tip = 1,
              .ves = 0.05,
              .comment = QStringLiteral("к")};
    Line nameless{.idd = 9, .productId = 555};
    home.writeLines({line, nameless});
    showOrder(OrderKind::General);
    dm->vtREFPRODUCT.open();

    dm->vtOrders.first();
    const std::optional<OrderLineInputs> inputs =
        inputsForEditing(dm->vtOrders, &dm->vtREFPRODUCT, dm->customer(), OrderKind::General, dialogs);
    ASSERT_TRUE(inputs);
    EXPECT_EQ(inputs->idd, 8);
    EXPECT_EQ(inputs->tip, 1);
    EXPECT_EQ(inputs->comment, QStringLiteral("к"));
    EXPECT_EQ(inputs->availability, QStringLiteral("есть"));
    EXPECT_EQ(inputs->weight, 0.05);

    dm->vtOrders.last();
    EXPECT_FALSE(
        inputsForEditing(dm->vtOrders, &dm->vtREFPRODUCT, dm->customer(), OrderKind::General, dialogs));
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Товар с кодом 555 отсутствует в нашем каталоге.")});
}

// The first line shown, 1, is asked about twice with the page's name. No keeps it, and yes deletes
// only that line.
TEST_F(CurrentOrder, DeletingALineAsksWithItsNameAndThePage) {
    home.writeLines(mixedLines());
    showOrder(OrderKind::General);
    dm->vtOrders.first();
    dialogs.answers = {false, true};
    EXPECT_FALSE(deleteCurrentLine(dm->vtOrders, QStringLiteral("Моя Заявка"), dialogs));
    EXPECT_TRUE(deleteCurrentLine(dm->vtOrders, QStringLiteral("Моя Заявка"), dialogs));
    EXPECT_EQ(
        dialogs.texts(),
        QStringList(2, QStringLiteral("Удалить товар 'Фильтр масляный' из формы заказа 'Моя Заявка' ?")));
    EXPECT_EQ(numbersOf(home.readLines()), (std::vector<std::int64_t>{2, 3, 4, 5, 6}));
}

}  // namespace
}  // namespace torvix::orders::test
