#include "exchange/renewal/price_renewal.h"

#include <sys/stat.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <algorithm>

#include "canned_server.h"
#include "core/win1251_codec.h"
#include "exchange/renewal/server_archive.h"
#include "qt_files.h"
#include "renewal_fixture.h"
#include "storage/store_table.h"

namespace torvix::exchange::test {
namespace {

using storage::Value;

struct Member {
    std::string name;
    std::string content;
    bool symbolicLink = false;
};

// A zip archive made here, with whatever member names a test needs.
QByteArray zipOf(const std::vector<Member>& members) {
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("a.zip")).toStdString();
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr);
    for (const Member& m : members) {
        zip_source_t* source = zip_source_buffer(archive, m.content.data(), m.content.size(), 0);
        const zip_int64_t index = zip_file_add(archive, m.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        EXPECT_GE(index, 0) << m.name;
        if (m.symbolicLink)
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
    EXPECT_EQ(zip_close(archive), 0);
    return torvix::test::readBytes(QString::fromStdString(path));
}

class PriceRenewalTest : public RenewalFixture {};

TEST_F(PriceRenewalTest, RenewalMergesTheChangesAndStoresTheNews) {
    startStandIn();
    const std::optional<RenewalOutcome> outcome = renewal->RenewPriceOrder(0);

    ASSERT_TRUE(outcome.has_value()) << dialogs.texts().join('\n').toStdString();
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join('\n').toStdString();
    EXPECT_EQ(outcome->counts.changed, 1);
    EXPECT_EQ(outcome->counts.inserted, 1);
    EXPECT_EQ(outcome->counts.withdrawn, 1);
    EXPECT_TRUE(outcome->catalogueSaved);
    const std::vector<ChangeLine> catalogue{productOf(product(101, "11.5")), productOf(product(105, "50"))};
    EXPECT_EQ(readCatalogue(dataFile("product.d")), catalogue);
    EXPECT_EQ(readComments(dataFile("Comments.d")), (Comments{{101, QStringLiteral("Описание Товар 101")},
                                                              {105, QStringLiteral("Описание Товар 105")}}));
    EXPECT_FALSE(QFile::exists(dataFile("tmpdwnld.zip")));
    EXPECT_TRUE(QFile::exists(dataFile("tmpdwnld.xml")));

    // The tail: the customer has a debt, no bonus and no birthday today.
    const QString debt =
        QStringLiteral("Обратите внимание ! У вас имеется просроченная задолженность 12500.50 рублей !");
    EXPECT_EQ(setting("Prsr"), debt);
    EXPECT_EQ(setting("Ball"), QString());
    EXPECT_EQ(setting("DrTxt"), QString());
    EXPECT_EQ(setting("DrDt"), QStringLiteral("05.03.2026"));
    EXPECT_EQ(outcome->news.tickerLines, QStringList{debt});
    EXPECT_EQ(setting("ManagerName"), QStringLiteral("Соколова Анна"));
    EXPECT_EQ(setting("TPName"), QStringLiteral("Не определен"));
    EXPECT_EQ(outcome->news.managerLabel, QStringLiteral("Менеджер:\nСоколова Анна"));
    EXPECT_EQ(outcome->news.representativeLabel, QStringLiteral("Торговый представитель:\nНе определен"));
    EXPECT_EQ(setting("PriceKlientId"), QString::number(kAccount));
    EXPECT_EQ(setting("PriceKlientName"), QStringLiteral("ООО «Автомир»"));

    EXPECT_NE(dm->customer().dataPrice, 0);
    dm->vtSettings.open();
    ASSERT_TRUE(dm->vtSettings.Locate("ID", {Value{kCustomer}}));
    EXPECT_EQ(dm->vtSettings.fieldByName("DATAPRICE").asInteger(), dm->customer().dataPrice);
    dm->vtSettings.close();

    dm->vtManagers.open();
    ASSERT_EQ(dm->vtManagers.recordCount(), 2);
    ASSERT_TRUE(dm->vtManagers.Locate("ID", {Value{std::int64_t{1}}}));
    EXPECT_EQ(core::win1251::toQString(dm->vtManagers.fieldByName("NAME").asString()),
              QStringLiteral("Соколова Анна"));
    EXPECT_EQ(dm->vtManagers.fieldByName("MAIL").asString(), "anna@example.test");
    EXPECT_EQ(dm->vtManagers.fieldByName("TELEFON").asString(), "+7 495 555-01-01");
    ASSERT_TRUE(dm->vtManagers.Locate("ID", {Value{std::int64_t{2}}}));
    EXPECT_EQ(dm->vtManagers.fieldByName("TIP").asInteger(), 3);
    dm->vtManagers.close();

    for (const char* step :
         {"00:RenewPriceOrder", "0:GetHTTP http://127.0.0.1", "4:GetHTTP", "5:GetHTTP", "11:RenewPriceOrder",
          "1:RenewPriceOrder", "2:RenewPriceOrder", "3:RenewPriceOrder TvrId=104"})
        EXPECT_TRUE(logText().contains(QLatin1String(step))) << step;
}

TEST_F(PriceRenewalTest, AnUnchangedRenewalWritesNothing) {
    startStandIn();
    ASSERT_TRUE(renewal->RenewPriceOrder(0).has_value());
    const QByteArray catalogue = torvix::test::readBytes(dataFile("product.d"));
    const QByteArray comments = torvix::test::readBytes(dataFile("Comments.d"));

    const std::optional<RenewalOutcome> again = renewal->RenewPriceOrder(0);

    ASSERT_TRUE(again.has_value());
    EXPECT_FALSE(again->catalogueSaved);
    EXPECT_EQ(again->counts.changed + again->counts.inserted + again->counts.withdrawn, 0);
    EXPECT_EQ(torvix::test::readBytes(dataFile("product.d")), catalogue);
    EXPECT_EQ(torvix::test::readBytes(dataFile("Comments.d")), comments);
    EXPECT_FALSE(again->news.managerLabel.has_value()) << "the stored manager is the same";
}

struct FaultCase {
    const char* mode;
    QString message;  // shown, from its beginning
};

class PriceRenewalFaults : public PriceRenewalTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(PriceRenewalFaults, ShowsTheFailureAndLeavesTheCatalogue) {
    startStandIn();
    // A change file of an earlier renewal must not be merged in place of the broken answer.
    torvix::test::writeBytes(dataFile("tmpdwnld.xml"), changeFileText({lineText(product(101, "999"))}));
    const QByteArray catalogue = torvix::test::readBytes(dataFile("product.d"));
    const QByteArray comments = torvix::test::readBytes(dataFile("Comments.d"));
    switchFault(GetParam().mode);

    EXPECT_FALSE(renewal->RenewPriceOrder(0).has_value());

    ASSERT_EQ(dialogs.shown.size(), 1u) << dialogs.texts().join('\n').toStdString();
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(GetParam().message)) << dialogs.shown[0].text.toStdString();
    EXPECT_EQ(torvix::test::readBytes(dataFile("product.d")), catalogue);
    EXPECT_EQ(torvix::test::readBytes(dataFile("Comments.d")), comments);
    EXPECT_EQ(setting("PriceKlientId"), QString());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PriceRenewalFaults,
    ::testing::Values(
        FaultCase{"error",
                  QStringLiteral("ERROR:Сервер поставщика временно недоступен. Повторите попытку позже.")},
        FaultCase{"error-utf8",
                  QStringLiteral("ERROR:Сервер поставщика временно недоступен. Повторите попытку позже.")},
        FaultCase{"html", QStringLiteral("ERROR:Подключение не доступно !")},
        FaultCase{"drop", QStringLiteral("Подключение к серверу не доступно ! ")},
        FaultCase{"malformed", QStringLiteral("Архив сервера не прочитан, прайс не обновлен: ")}),
    [](const ::testing::TestParamInfo<FaultCase>& instance) {
        std::string name = instance.param.mode;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

TEST_F(PriceRenewalTest, AbortEndsTheTransferQuietly) {
    startStandIn();
    const QByteArray catalogue = torvix::test::readBytes(dataFile("product.d"));
    renewal->setDisplay({.processEvents = [this] { renewal->abort(); }});

    EXPECT_FALSE(renewal->RenewPriceOrder(0).has_value());

    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join('\n').toStdString();
    EXPECT_EQ(torvix::test::readBytes(dataFile("product.d")), catalogue);
    EXPECT_TRUE(logText().contains(QLatin1String("1:GetHTTP ")));
}

TEST_F(PriceRenewalTest, FormForOneProductAndTheProgress) {
    CannedServer canned;
    useOrderServer(canned.port());
    canned.answerWith(
        zipOf({{"tmpdwnld.xml", changeFileText({lineText(product(101, "12"))}).toStdString()}}));
    int maximum = -1;
    QStringList statuses;
    renewal->setDisplay({.smallStatus = [&](const QString& text) { statuses << text; },
                         .progressMaximum = [&](int value) { maximum = value; }});

    ASSERT_TRUE(renewal->RenewPriceOrder(101).has_value());

    const ReceivedRequest request = canned.lastRequest();
    EXPECT_EQ(request.path, "/Torvix/getPrice.php");
    const std::map<std::string, std::string> expected{
        {"ID_POST", "1"},     {"ID_POK", "5001"}, {"ID_ACCOUNT", "7001"}, {"TVRKD", "101"},
        {"LOGIN", "avtomir"}, {"DATAPRICE", "0"}, {"XNMOL", "1"},         {"VER", "2.0.5.2"}};
    for (const auto& [name, value] : expected) EXPECT_EQ(request.parts.at(name).content, value) << name;
    EXPECT_EQ(request.headers.at("Accept"),
              "text/html,application/xhtml+xml,application/xml;q=0.9,image/webp,*/*;q=0.8");
    EXPECT_EQ(maximum, 1) << "the change file's count";
    EXPECT_TRUE(statuses.contains(QStringLiteral("Обработка архива ...")));
    EXPECT_EQ(readCatalogue(dataFile("product.d"))[0].price, 12);
}

TEST(SpeedText, TwoDecimals) {
    EXPECT_EQ(speedText(12.345), QStringLiteral("Скорость доступа 12.35 Кб/с"));
    EXPECT_EQ(speedText(1234), QStringLiteral("Скорость доступа 1234.00 Кб/с"));
}

TEST_F(PriceRenewalTest, OnlyTheChangeFileIsUnpackedTheOtherMembersAreRefusedInTheLog) {
    CannedServer canned;
    useOrderServer(canned.port());
    const QByteArray orders = torvix::test::readBytes(dataFile("Orders.d"));
    const QByteArray accounts = torvix::test::readBytes(dataFile("Settings.d"));
    const std::vector<std::string> refused{"Orders.d",      "Settings.d", "../evil.txt", "sub/inner.txt",
                                           "/absolute.txt", "C:evil.txt", "link.txt"};
    canned.answerWith(zipOf({{"Orders.d", "not the customer's orders"},
                             {"tmpdwnld.xml", changeFileText({lineText(product(101, "13"))}).toStdString()},
                             {"Settings.d", "not the customer's accounts"},
                             {"../evil.txt", "x"},
                             {"sub/inner.txt", "x"},
                             {"/absolute.txt", "x"},
                             {"C:evil.txt", "x"},
                             {"link.txt", "/etc/passwd", true}}));

    ASSERT_TRUE(renewal->RenewPriceOrder(0).has_value()) << dialogs.texts().join('\n').toStdString();

    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join('\n').toStdString();
    EXPECT_EQ(readCatalogue(dataFile("product.d"))[0].price, 13);
    EXPECT_EQ(torvix::test::readBytes(dataFile("Orders.d")), orders);
    EXPECT_EQ(torvix::test::readBytes(dataFile("Settings.d")), accounts);
    for (const std::string& name : refused)
        EXPECT_TRUE(logText().contains(QStringLiteral("5:GetHTTP refused ") + QString::fromStdString(name)))
            << name;
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("evil.txt"))));
    QStringList data = QDir(paths.dataDirectory).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    data.sort();
    EXPECT_EQ(data, (QStringList{"Comments.d", "Mngr.d", "Orders.d", "Settings.d", "VR.d", "ordrprpts.d",
                                 "product.d", "tmpdwnld.xml"}));
}

TEST(ServerArchive, UnreadableArchiveWritesNothing) {
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("broken.zip"));
    torvix::test::writeBytes(zip, zipOf({{"tmpdwnld.xml", std::string(1000, 'a')}}).left(60));
    const UnpackedArchive unpacked = unpackMember(zip, QStringLiteral("tmpdwnld.xml"), dir.path());
    EXPECT_TRUE(unpacked.error.has_value());
    EXPECT_FALSE(unpacked.written);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("tmpdwnld.xml"))));
}

}  // namespace
}  // namespace torvix::exchange::test
