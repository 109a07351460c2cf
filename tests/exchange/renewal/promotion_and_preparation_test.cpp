#include <QFile>
#include <QTime>

#include "core/table_schemas.h"
#include "core/win1251_codec.h"
#include "exchange/renewal/catalogue_preparation.h"
#include "exchange/renewal/promotion_files.h"
#include "exchange/transfer/server_address.h"
#include "exchange_home.h"
#include "qt_files.h"
#include "renewal_home.h"
#include "storage/store_table.h"

namespace torvix::exchange::test {
namespace {

using storage::Value;

struct SizeCase {
    qint64 remote;
    qint64 local;
    bool notes;
    bool wanted;
};

class PromotionSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PromotionSizes, DecideTheFetch) {
    const SizeCase& c = GetParam();
    EXPECT_EQ(promotionFileWanted(c.remote, c.local, c.notes), c.wanted);
}

INSTANTIATE_TEST_SUITE_P(Cases, PromotionSizes,
                         ::testing::Values(SizeCase{999, 0, false, false}, SizeCase{1000, 0, false, true},
                                           SizeCase{999, 0, true, true}, SizeCase{1500, 1500, false, false},
                                           SizeCase{20, 20, true, false}, SizeCase{1500, 900, false, true}));

class PromotionFilesTest : public ExchangeFixture {
protected:
    PromotionFilesTest() {
        torvix::test::writeBytes(
            supplierDirectory.filePath(QStringLiteral("img/Akcii.txt")),
            QByteArray::fromStdString(core::win1251::fromQString(QStringLiteral("Скидки\r\n"))));
        torvix::test::writeBytes(supplierDirectory.filePath(QStringLiteral("img/Actions.d")),
                                 QByteArray(600, 'a'));
        startServer();
        deploy.webServerHost = QStringLiteral("127.0.0.1");
        deploy.webServerPort = serverPort();
    }

    bool fetch(const char* name, bool notes) {
        const PromotionFile file{webUrl(deploy, QStringLiteral("/img/") + QLatin1String(name)),
                                 paths.dataDirectory + QLatin1String(name), notes};
        return fetchPromotionFile(file, dm->currentCataloguePath(), QTime(0, 0, 1, 5),
                                  StepLog(dm->settings(), core::LogWriter(paths.logFile, clock, &dialogs)));
    }

    std::string catalogueNotes() const {
        storage::TStoreTable catalogue;
        catalogue.setTableName(dm->currentCataloguePath().toStdString());
        catalogue.open();
        return catalogue.notes();
    }

    core::DeploySettings deploy = core::DeploySettings::defaults();
};

TEST_F(PromotionFilesTest, SmallNotesAreFetchedIntoTheCatalogue) {
    EXPECT_TRUE(fetch("Akcii.txt", true));
    EXPECT_EQ(torvix::test::readBytes(paths.dataDirectory + QStringLiteral("Akcii.txt")),
              QByteArray::fromStdString(core::win1251::fromQString(QStringLiteral("Скидки\r\n"))));
    EXPECT_EQ(catalogueNotes(), core::win1251::fromQString(QStringLiteral("Скидки\r\n")));
    EXPECT_EQ(requestedPaths(2), (QStringList{"/img/Akcii.txt", "/img/Akcii.txt"}));
    EXPECT_TRUE(torvix::test::readBytes(paths.logFile).contains("0:Actions - http://127.0.0.1:"));

    // The same size again: nothing is fetched.
    EXPECT_FALSE(fetch("Akcii.txt", true));
    EXPECT_EQ(requestedPaths(3).size(), 3);
}

TEST_F(PromotionFilesTest, SmallFileWithoutNotesIsLeftAlone) {
    EXPECT_FALSE(fetch("Actions.d", false));
    EXPECT_FALSE(QFile::exists(paths.dataDirectory + QStringLiteral("Actions.d")));
    EXPECT_EQ(requestedPaths(1), QStringList{"/img/Actions.d"}) << "only the size was asked";
    EXPECT_EQ(catalogueNotes(), "");
}

TEST_F(PromotionFilesTest, AnHtmlPageNeverReplacesTheFile) {
    torvix::test::writeBytes(paths.dataDirectory + QStringLiteral("Actions.d"), "old");
    torvix::test::writeBytes(supplierDirectory.filePath(QStringLiteral("img/Actions.d")),
                             "<!doctype html>" + QByteArray(1200, ' '));
    EXPECT_FALSE(fetch("Actions.d", false));
    EXPECT_EQ(torvix::test::readBytes(paths.dataDirectory + QStringLiteral("Actions.d")), "old");
}

// An older catalogue without OUTLET, made over into the current layout.
class CataloguePreparationTest : public ::testing::Test {
protected:
    QString file(const char* name) const { return dir.filePath(QLatin1String(name)); }

    void writeOldCatalogue(const std::vector<std::pair<std::int64_t, std::string>>& products) const {
        std::vector<storage::FieldDef> schema = core::schemas::catalogue();
        std::erase_if(schema, [](const storage::FieldDef& f) { return f.name == "OUTLET"; });
        storage::TStoreTable table;
        table.fieldDefs = schema;
        table.open();
        for (const auto& [id, groupId] : products) {
            table.append();
            table.SetFields("PRODUCTID;GROUPID;NAMEPRODUCT",
                            {Value{id}, Value{groupId}, Value{std::string("n")}});
            table.post();
        }
        table.SaveToFile(file("product.d").toStdString());
    }

    QTemporaryDir dir;
    const QString directory = dir.path() + QLatin1Char('/');
};

TEST_F(CataloguePreparationTest, CopiesEveryRecordWithItsOutletFlag) {
    writeOldCatalogue({{1, "000000000001"},
                       {2, " 000000000000 "},
                       {3, "00000000001"},
                       {4, "0000000000X"},
                       {5, "0000000000x2"}});
    const QByteArray old = torvix::test::readBytes(file("product.d"));
    int total = -1;
    int last = 0;
    copyIntoOutletLayout(directory,
                         {[&](int records) { total = records; }, [&](int copied) { last = copied; }});
    EXPECT_EQ(total, 5);
    EXPECT_EQ(last, 5);
    EXPECT_TRUE(QFile::exists(file("product_0.d"))) << "made from the layout: there is no product0.d";

    ASSERT_TRUE(swapInOutletCatalogue(directory));
    EXPECT_EQ(torvix::test::readBytes(file("product1.d")), old);
    EXPECT_FALSE(QFile::exists(file("product_0.d")));
    std::vector<std::pair<std::int64_t, std::int64_t>> outlets;
    for (const ChangeLine& p : readCatalogue(file("product.d"))) outlets.emplace_back(p.productId, p.outlet);
    EXPECT_EQ(outlets,
              (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 1}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}));
    EXPECT_EQ(readCatalogue(file("product.d"))[1].groupId, " 000000000000 ");
}

TEST_F(CataloguePreparationTest, TheSuppliedEmptyTableIsTheLayout) {
    writeOldCatalogue({{7, "000000000001"}});
    std::vector<storage::FieldDef> supplied = core::schemas::catalogue();
    supplied.push_back({"BRANDID", storage::DataType::Integer});
    storage::TStoreTable empty;
    empty.setTableName(file("product0.d").toStdString());
    empty.fieldDefs = supplied;
    empty.CreateTable();
    torvix::test::writeBytes(file("product_0.d"), "left over");

    copyIntoOutletLayout(directory, {});
    ASSERT_TRUE(swapInOutletCatalogue(directory));

    storage::TStoreTable catalogue;
    catalogue.setTableName(file("product.d").toStdString());
    catalogue.open();
    EXPECT_NE(catalogue.findField("BRANDID"), nullptr);
    EXPECT_EQ(catalogue.recordCount(), 1);
    EXPECT_TRUE(QFile::exists(file("product0.d"))) << "the supplied table stays for another time";
}

TEST_F(CataloguePreparationTest, AFailedCopyLeavesTheCatalogue) {
    torvix::test::writeBytes(file("product.d"), "not a table");
    EXPECT_ANY_THROW(copyIntoOutletLayout(directory, {}));
    EXPECT_EQ(torvix::test::readBytes(file("product.d")), "not a table");
}

}  // namespace
}  // namespace torvix::exchange::test
