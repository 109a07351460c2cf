#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <map>

#include "core/deploy_settings.h"
#include "core/win1251_codec.h"
#include "exchange/renewal/catalogue_merge.h"
#include "exchange/renewal/change_file.h"
#include "qt_files.h"
#include "renewal_home.h"
#include "storage/store_session.h"
#include "storage/store_table.h"

namespace torvix::exchange::test {
namespace {

std::string cp1251(const QString& text) {
    return core::win1251::fromQString(text);
}

TEST(ChangeLine, ReadsTheNineteenFields) {
    QStringList fields = productFields(42, QStringLiteral(" Фильтр «люкс» "), QStringLiteral("100.50"));
    fields[17] = QStringLiteral("42");
    fields[18] = QStringLiteral("01");
    const ChangeLine line = parseChangeLine(lineText(fields));
    EXPECT_EQ(line.productId, 42);
    EXPECT_EQ(line.name, cp1251(QStringLiteral("Фильтр «люкс»")));
    EXPECT_EQ(line.article, "ART-42");
    EXPECT_DOUBLE_EQ(line.price, 100.5);
    EXPECT_EQ(line.availability, cp1251(QStringLiteral("Есть")));
    EXPECT_DOUBLE_EQ(line.weight, 0.25);
    EXPECT_EQ(line.packQuantity, 10);
    EXPECT_EQ(line.packingRule, 1);
    EXPECT_EQ(line.brand, cp1251(QStringLiteral("Ферон")));
    EXPECT_DOUBLE_EQ(line.specialPrice, 90.5);
    EXPECT_DOUBLE_EQ(line.largeWholesalePrice, 85.25);
    EXPECT_FALSE(line.withdrawn);
    EXPECT_EQ(line.comment, cp1251(QStringLiteral("Описание  Фильтр «люкс»")));
    EXPECT_EQ(line.brandId, 7);
    EXPECT_EQ(line.groupId, "000000004201");
    EXPECT_EQ(line.outlet, 1);
}

TEST(ChangeLine, WithdrawnShortAndBrokenLines) {
    EXPECT_EQ(parseChangeLine(lineText(withdrawnFields(7))).availability, "-");

    const ChangeLine shortLine = parseChangeLine("15\tЛампа\tA1\tцена");
    EXPECT_EQ(shortLine.productId, 15);
    EXPECT_EQ(shortLine.price, 0) << "a price that is not a number";
    EXPECT_EQ(shortLine.availability, "");
    EXPECT_EQ(shortLine.groupId, "0000000000") << "missing fields read empty";
    EXPECT_EQ(shortLine.outlet, 0);

    QStringList oneFlag = productFields(3, QStringLiteral("x"), QStringLiteral("1"));
    oneFlag[18] = QStringLiteral("1");
    EXPECT_EQ(parseChangeLine(lineText(oneFlag)).outlet, 0) << "a flag text of one character";
    oneFlag[18] = QStringLiteral("10");
    EXPECT_EQ(parseChangeLine(lineText(oneFlag)).outlet, 0);
    // A character the code page lacks is lost, as in every text the program keeps.
    EXPECT_EQ(parseChangeLine("4\tСнеговик \xE2\x98\x83").name, cp1251(QStringLiteral("Снеговик ?")));
}

TEST(ChangeFileText, LinesUpToTheTail) {
    const QByteArray text = "3\r\n" + lineText(productFields(5, QStringLiteral("a"), QStringLiteral("1"))) +
                            "\r\n\r\n0\tnothing\n" +
                            lineText(productFields(2, QStringLiteral("b"), QStringLiteral("2"))) +
                            "\r<document><datatime>9</datatime></document>\r\n" +
                            lineText(productFields(9, QStringLiteral("after"), QStringLiteral("1")));
    const ChangeFile file = parseChangeFile(text);
    EXPECT_EQ(file.declaredLines, 3);
    ASSERT_EQ(file.lines.size(), 2u) << "the empty line and product 0 are skipped";
    EXPECT_EQ(file.lines[0].productId, 5);
    EXPECT_EQ(file.lines[1].productId, 2);
    EXPECT_EQ(file.lastProductId, 2);
    EXPECT_EQ(file.tail, "<document><datatime>9</datatime></document>");

    EXPECT_EQ(parseChangeFile("many\r\n").declaredLines, 0);
    EXPECT_THROW(readChangeFile(QStringLiteral("/nonexistent/tmpdwnld.xml")), ChangeFileError);
}

// product.d and Comments.d in a folder of the test, merged as the renewal does.
class MergeTest : public ::testing::Test {
protected:
    MergeTest() { storage::TStoreSession::instance().clearPasswords(); }
    ~MergeTest() override { storage::TStoreSession::instance().clearPasswords(); }

    QString catalogueFile() const { return dir.filePath(QStringLiteral("product.d")); }
    QString commentsFile() const { return dir.filePath(QStringLiteral("Comments.d")); }

    // Merges and saves; the counts of what changed.
    MergeCounts merge(const QList<QStringList>& lines) {
        std::vector<ChangeLine> changes;
        for (const QStringList& fields : lines) changes.push_back(parseChangeLine(lineText(fields)));
        storage::TStoreTable catalogue;
        catalogue.setTableName(catalogueFile().toStdString());
        catalogue.open();
        storage::TStoreTable comments;
        comments.setTableName(commentsFile().toStdString());
        comments.setPassword(core::DeploySettings::defaults().commentsPassword.toStdString());
        comments.open();
        comments.saveOptions = storage::savSortOnIndex;
        int reported = 0;
        const MergeCounts counts =
            mergeChangeLines(catalogue, comments, changes, [&](int done) { reported = done; });
        EXPECT_EQ(reported, static_cast<int>(changes.size()));
        unsavedChanges = catalogue.changeCount() + comments.changeCount();
        catalogue.Save();
        comments.Save();
        return counts;
    }

    static QStringList product(std::int64_t id, const char* price) {
        return productFields(id, QStringLiteral("Товар %1").arg(id), QLatin1String(price));
    }

    QTemporaryDir dir;
    int unsavedChanges = 0;
};

TEST_F(MergeTest, ChangesInsertsAndWithdraws) {
    writeCatalogue(catalogueFile(), {productOf(product(101, "10")), productOf(product(102, "20")),
                                     productOf(product(104, "40"))});
    writeComments(commentsFile(), {{101, QStringLiteral("старое")}, {104, QStringLiteral("снимается")}});

    QStringList changed = product(101, "11.5");
    changed[17] = QStringLiteral("42");
    changed[18] = QStringLiteral("01");
    const MergeCounts counts =
        merge({changed, product(103, "30"), withdrawnFields(104), withdrawnFields(105)});

    EXPECT_EQ(counts.changed, 1);
    EXPECT_EQ(counts.inserted, 1);
    EXPECT_EQ(counts.withdrawn, 1);
    const std::vector<ChangeLine> expected{productOf(changed), productOf(product(102, "20")),
                                           productOf(product(103, "30"))};
    EXPECT_EQ(readCatalogue(catalogueFile()), expected);
    EXPECT_EQ(readCatalogue(catalogueFile())[0].groupId, "000000004201");
    EXPECT_EQ(readCatalogue(catalogueFile())[0].outlet, 1);
    const Comments comments{{101, QStringLiteral("Описание Товар 101")},
                            {103, QStringLiteral("Описание Товар 103")}};
    EXPECT_EQ(readComments(commentsFile()), comments);
}

TEST_F(MergeTest, UnchangedLinesWriteNothing) {
    // A name longer than the field still counts as the same once stored.
    QStringList longName = product(7, "70");
    longName[1] = QString(200, QLatin1Char('N'));
    longName[15] = QString();  // an empty comment is kept as such
    writeCatalogue(catalogueFile(), {productOf(product(5, "50")), productOf(longName)});
    writeComments(commentsFile(), {{5, QStringLiteral("Описание Товар 5")}, {7, QString()}});
    const QByteArray catalogueBefore = torvix::test::readBytes(catalogueFile());
    const QByteArray commentsBefore = torvix::test::readBytes(commentsFile());

    const MergeCounts counts = merge({product(5, "50"), longName, withdrawnFields(8)});

    EXPECT_EQ(counts.changed + counts.inserted + counts.withdrawn + counts.commentsChanged +
                  counts.commentsInserted + counts.commentsDeleted,
              0);
    EXPECT_EQ(unsavedChanges, 0);
    EXPECT_EQ(torvix::test::readBytes(catalogueFile()), catalogueBefore);
    EXPECT_EQ(torvix::test::readBytes(commentsFile()), commentsBefore);
}

TEST_F(MergeTest, LinesInAnyOrderAndRepeated) {
    writeCatalogue(catalogueFile(), {productOf(product(300, "1")), productOf(product(100, "1")),
                                     productOf(product(200, "1"))});
    writeComments(commentsFile(), {});

    const MergeCounts counts = merge(
        {product(250, "2"), product(300, "3"), product(100, "4"), product(250, "5"), withdrawnFields(200)});

    EXPECT_EQ(counts.inserted, 1) << "the second line for 250 finds the product the first inserted";
    EXPECT_EQ(counts.changed, 3);
    std::map<std::int64_t, double> prices;
    for (const ChangeLine& p : readCatalogue(catalogueFile())) prices[p.productId] = p.price;
    EXPECT_EQ(prices, (std::map<std::int64_t, double>{{100, 4}, {250, 5}, {300, 3}}));
    EXPECT_EQ(commentOrder(commentsFile()), (std::vector<std::int64_t>{100, 250, 300}))
        << "Comments.d stays sorted by product";
}

// The lines usually come in product order, and a product is looked for from
// where the last one was found; any other order must find it all the same.
TEST_F(MergeTest, EveryProductFoundWhateverTheOrderOfTheLines) {
    std::vector<ChangeLine> stored;
    std::map<std::int64_t, double> expected;
    for (std::int64_t id = 10; id <= 400; id += 10) {
        stored.push_back(productOf(product(id, "1")));
        expected[id] = 1;
    }
    writeCatalogue(catalogueFile(), stored);
    writeComments(commentsFile(), {});

    // Close steps and long jumps forward, back to the start, new products
    // between and past the others.
    const std::int64_t order[] = {20, 30, 250, 260, 400, 10, 11, 390, 200, 40, 405, 15, 400};
    QList<QStringList> lines;
    for (std::size_t i = 0; i < std::size(order); ++i) {
        const std::string price = std::to_string(i + 2);
        lines << product(order[i], price.c_str());
        expected[order[i]] = static_cast<double>(i + 2);
    }
    const MergeCounts counts = merge(lines);

    EXPECT_EQ(counts.inserted, 3);
    EXPECT_EQ(counts.changed, static_cast<int>(std::size(order)) - 3);
    std::map<std::int64_t, double> prices;
    for (const ChangeLine& p : readCatalogue(catalogueFile())) prices[p.productId] = p.price;
    EXPECT_EQ(prices, expected);
}

// Where records stand in the file after lines that change, withdraw and add
// the same products: a changed record keeps its place, an added one goes last.
TEST_F(MergeTest, RecordsKeepTheirPlaceInTheFile) {
    struct Case {
        const char* what;
        QList<QStringList> lines;
        std::vector<std::int64_t> order;
        MergeCounts counts;
    };
    const Case cases[] = {
        {"a changed record stays where it is", {product(102, "25")}, {101, 102, 103}, {.changed = 1}},
        {"a product withdrawn and added again goes last",
         {withdrawnFields(101), product(101, "5")},
         {102, 103, 101},
         {.inserted = 1, .withdrawn = 1, .commentsInserted = 1, .commentsDeleted = 1}},
        {"a product added and withdrawn leaves no record",
         {product(104, "4"), withdrawnFields(104)},
         {101, 102, 103},
         {.inserted = 1, .withdrawn = 1, .commentsInserted = 1, .commentsDeleted = 1}},
        {"a product added is changed by a later line",
         {product(104, "4"), product(104, "44"), product(101, "1")},
         {101, 102, 103, 104},
         {.changed = 1, .inserted = 1, .commentsInserted = 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeCatalogue(catalogueFile(), {productOf(product(101, "1")), productOf(product(102, "2")),
                                         productOf(product(103, "3"))});
        writeComments(commentsFile(), {{101, QStringLiteral("Описание Товар 101")},
                                       {102, QStringLiteral("Описание Товар 102")},
                                       {103, QStringLiteral("Описание Товар 103")}});

        EXPECT_EQ(merge(c.lines), c.counts);
        std::map<std::int64_t, ChangeLine> last;
        for (const QStringList& line : c.lines) last[line[0].toLongLong()] = productOf(line);
        std::vector<std::int64_t> order;
        for (const ChangeLine& stored : readCatalogue(catalogueFile())) {
            order.push_back(stored.productId);
            if (last.contains(stored.productId)) {
                EXPECT_EQ(stored, last[stored.productId]) << "the last line's values";
            }
        }
        EXPECT_EQ(order, c.order);
        std::vector<std::int64_t> sorted = c.order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(commentOrder(commentsFile()), sorted);
    }
}

}  // namespace
}  // namespace torvix::exchange::test
