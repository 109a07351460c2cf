// The demo data as the program and the stand-in server read it: tables
// through the engine, the supplier's files by their published forms.
#include "demo_data.h"

#include <gtest/gtest.h>
#include <sodium.h>
#include <zlib.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringDecoder>
#include <map>
#include <set>

#include "brand_picture.h"
#include "catalog/shop_window/jpeg_image.h"
#include "catalogue_tables.h"
#include "core/deploy_settings.h"
#include "core/product_marks.h"
#include "core/table_schemas.h"
#include "core/time_stamp.h"
#include "core/win1251_codec.h"
#include "file_fixtures.h"
#include "qt_files.h"
#include "storage/store_error.h"
#include "storage/store_session.h"
#include "storage/store_table.h"

namespace torvix::demo {
namespace {

using storage::TStoreTable;
using test::readBytes;

// Product count asked of the generator. The record counts are checked within ten of it, so
// product.d must hold 390 to 410 records.
constexpr int kProducts = 400;
// A fixed generation time, so arrival stamps can be sorted into past and future against it.
const QDateTime kNow(QDate(2026, 3, 15), QTime(12, 0, 0));

QString qPath(const test::TempDir& dir, const char* name) {
    return QString::fromStdString(dir.path(name));
}

// Every suite run uses seed 7 unless a test asks for another, so two calls with the same arguments
// must give the same catalogue.
void generate(const QString& home, const QString& supplier, std::uint64_t seed = 7) {
    DemoOptions options;
    options.home = home;
    options.supplier = supplier;
    options.seed = seed;
    options.products = kProducts;
    options.now = kNow;
    generateDemo(options);
}

QStringList textLines(const QString& path) {
    QString text = QString::fromUtf8(readBytes(path));
    // Dropping one final newline keeps split from adding an empty last line.
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    return text.split(QLatin1Char('\n'));
}

// Lines of a change file by their product number.
std::map<int, QStringList> linesById(const QString& path) {
    std::map<int, QStringList> lines;
    for (const QString& line : textLines(path)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        // Field 0 is parsed as the product number. A later line with the same number replaces the
        // earlier one.
        lines[fields[0].toInt()] = fields;
    }
    return lines;
}

void openTable(TStoreTable& table, const QString& path, const QString& password = {}) {
    table.setTableName(path.toStdString());
    // An empty password opens an unprotected table.
    table.setPassword(password.toStdString());
    table.open();
}

QString text(const TStoreTable& table, const char* field) {
    // Fields come back as Windows-1251 text padded with spaces, so they are decoded and trimmed
    // before comparing.
    return core::win1251::toQString(table.fieldByName(field).asString()).trimmed();
}

// A catalogue record in the form of fields 2 to 19 of a change line, fields
// 15 and 16 left empty.
QStringList changeFields(const TStoreTable& t) {
    // GROUPID packs two change fields. Its first ten characters become a number, which drops
    // leading zeros, for example "0000000042" becomes "42", and the remainder from index 10 is
    // kept as text.
    const QString groupId = text(t, "GROUPID");
    // Prices are printed with two decimals and weight with three, to match the published text
    // form, and fields 15 and 16 stay empty on both sides of the comparison.
    return {text(t, "NAMEPRODUCT"),
            text(t, "GOSTPRODUCT"),
            QString::number(t.fieldByName("PRICEPRODUCT").asFloat(), 'f', 2),
            text(t, "HAVEPRODUCT"),
            QString::number(t.fieldByName("VEIGHT").asFloat(), 'f', 3),
            QString::number(t.fieldByName("BAMOUNTPRODUCT").asInteger()),
            QString::number(t.fieldByName("CANSPLITPRODUCT").asInteger()),
            text(t, "SNAMEGROUP"),
            text(t, "SNAMECOUNTRY"),
            QString::number(t.fieldByName("DELTAPRODUCT").asInteger()),
            text(t, "PRIMENYAEMOST"),
            QString::number(t.fieldByName("MPRICEPRODUCT").asFloat(), 'f', 2),
            QString::number(t.fieldByName("LPRICEPRODUCT").asFloat(), 'f', 2),
            QString(),
            QString(),
            QString::number(t.fieldByName("COUNTRYID").asInteger()),
            QString::number(groupId.left(10).toLongLong()),
            groupId.mid(10)};
}

std::map<int, QStringList> catalogueRecords(const QString& path) {
    TStoreTable table;
    openTable(table, path);
    std::map<int, QStringList> records;
    // Records are keyed by PRODUCTID, so the comparison does not depend on the table's order.
    for (table.first(); !table.eof(); table.next())
        records[static_cast<int>(table.fieldByName("PRODUCTID").asInteger())] = changeFields(table);
    return records;
}

std::map<int, QString> commentRecords(const QString& path) {
    TStoreTable table;
    // The comments table is protected with the default deployment password.
    openTable(table, path, core::DeploySettings::defaults().commentsPassword);
    std::map<int, QString> records;
    for (table.first(); !table.eof(); table.next())
        records[static_cast<int>(table.fieldByName("PRODUCTID").asInteger())] = text(table, "COMMENT");
    return records;
}

std::string inflate(const QByteArray& compressed, std::size_t limit) {
    // The output buffer is sized to the limit. If the data inflates past it, uncompress does not
    // return Z_OK and the expectation fails.
    std::string out(limit, '\0');
    uLongf size = static_cast<uLongf>(limit);
    const int result = uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                                  reinterpret_cast<const Bytef*>(compressed.constData()),
                                  static_cast<uLong>(compressed.size()));
    EXPECT_EQ(result, Z_OK);
    // uncompress replaces size with the number of bytes actually written.
    out.resize(size);
    return out;
}

// The demo is generated once per suite into one temporary directory, and every test reads the same
// home and supplier trees.
class DemoData : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new test::TempDir;
        home = qPath(*dir, "home");
        supplier = qPath(*dir, "supplier");
        generate(home, supplier);
    }
    // Deleting the TempDir removes the whole generated tree.
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }

    // Local program files live under home/DATA, while published files sit at the supplier root.
    QString data(const char* name) const { return home + QStringLiteral("/DATA/") + QLatin1String(name); }
    QString published(const char* name) const { return supplier + QLatin1Char('/') + QLatin1String(name); }

    static test::TempDir* dir;
    static QString home;
    static QString supplier;
};

// Static storage for the state shared across the suite.
test::TempDir* DemoData::dir = nullptr;
QString DemoData::home;
QString DemoData::supplier;

// Relative paths of the files that differ between two trees or exist in one only.
QStringList differingFiles(const QString& first, const QString& second) {
    std::set<QString> names;
    // Names from both trees are pooled in a set, so a file present on only one side is still
    // listed and the result comes out sorted.
    for (const QString& root : {first, second}) {
        QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) names.insert(QDir(root).relativeFilePath(it.next()));
    }
    QStringList differing;
    for (const QString& name : names) {
        const QString a = first + QLatin1Char('/') + name;
        const QString b = second + QLatin1Char('/') + name;
        // A file missing on either side counts as differing without its bytes being read.
        if (!QFile::exists(a) || !QFile::exists(b) || readBytes(a) != readBytes(b)) differing << name;
    }
    return differing;
}

TEST_F(DemoData, TheSameOptionsGiveTheSameBytesAndAnotherSeedAnotherCatalogue) {
    test::TempDir again;
    // The second generation uses the same default seed and options.
    generate(qPath(again, "home"), qPath(again, "supplier"));
    // Protected tables get a fresh data key at every save; their records
    // agree. The demo authority and its certificate get fresh keys.
    EXPECT_EQ(differingFiles(supplier, qPath(again, "supplier")),
              (QStringList{QStringLiteral("img/Comments.zip"), QStringLiteral("tls/demo-ca.pem"),
                           QStringLiteral("tls/server-key.pem"), QStringLiteral("tls/server.pem")}));
    // Besides protected tables, every other local file must be byte-identical.
    EXPECT_EQ(differingFiles(home, qPath(again, "home")),
              (QStringList{QStringLiteral("DATA/Comments.d"), QStringLiteral("DATA/Mngr.d"),
                           QStringLiteral("DATA/Orders.d"), QStringLiteral("DATA/Settings.d")}));
    // Even though the protected bytes differ, the decrypted comment records must agree.
    EXPECT_EQ(commentRecords(data("Comments.d")), commentRecords(qPath(again, "home/DATA/Comments.d")));

    test::TempDir other;
    // An empty home generates only the supplier side, and seed 8 must change the published
    // catalogue.
    generate({}, qPath(other, "supplier"), 8);
    EXPECT_NE(readBytes(qPath(other, "supplier/catalogue.txt")), readBytes(published("catalogue.txt")));
}

TEST_F(DemoData, TablesHaveTheirFieldsPasswordsAndRecords) {
    const core::DeploySettings deploy = core::DeploySettings::defaults();
    struct Case {
        const char* file;
        std::vector<storage::FieldDef> fields;
        QString password;
        int minRecords;
        int maxRecords;
    };
    const Case cases[] = {
        {"product.d", demo::demoCatalogueFields(), {}, kProducts - 10, kProducts + 10},
        {"product0.d", core::schemas::catalogue(), {}, 0, 0},
        {"Comments.d", core::schemas::comments(), deploy.commentsPassword, kProducts / 3, kProducts * 2 / 3},
        {"GrpPost.d", core::schemas::brands(), {}, 40, 40},
        {"Actions.d", core::schemas::promotions(), {}, 8, 8},
        {"Mngr.d", core::schemas::managers(), deploy.managersPassword, 3, 6},
        {"Orders.d", core::schemas::orders(), deploy.ordersPassword, 0, 0},
        {"Settings.d", core::schemas::settings(), deploy.settingsPassword, 0, 0},
        {"VR.d", core::schemas::settlements(), {}, 0, 0},
        {"ordrprpts.d", core::schemas::orderProperties(), {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Forgetting passwords cached by earlier cases lets the passwordless open below fail as
        // expected.
        storage::TStoreSession::instance().clearPasswords();
        TStoreTable table;
        if (!c.password.isEmpty()) {
            // A protected table must refuse to open without its password.
            EXPECT_THROW(openTable(table, data(c.file)), storage::StoreError);
        }
        openTable(table, data(c.file), c.password);
        ASSERT_EQ(table.fields().size(), c.fields.size());
        for (std::size_t i = 0; i < c.fields.size(); ++i) {
            EXPECT_EQ(table.fields()[i]->name(), c.fields[i].name);
            EXPECT_EQ(table.fields()[i]->dataType(), c.fields[i].dataType) << c.fields[i].name;
            // A definition size of 0 means that field's size is not checked.
            if (c.fields[i].size != 0) {
                EXPECT_EQ(table.fields()[i]->size(), c.fields[i].size) << c.fields[i].name;
            }
        }
        EXPECT_GE(table.recordCount(), c.minRecords);
        EXPECT_LE(table.recordCount(), c.maxRecords);
    }
    storage::TStoreSession::instance().clearPasswords();
}

TEST_F(DemoData, CatalogueCarriesEveryKindOfAttribute) {
    // The fixed time as a stamp, to compare against each arrival stamp.
    const std::int64_t now = *core::timeStampOf(kNow);
    TStoreTable table;
    openTable(table, data("product.d"));
    int outlet = 0, bestsellers = 0, seasonal = 0, remote = 0, past = 0, future = 0, wholePacks = 0;
    int bits = 0;
    std::set<QString> availability;
    for (table.first(); !table.eof(); table.next()) {
        const QString groupId = text(table, "GROUPID");
        const core::GroupAttributes attributes(groupId);
        // GROUPID must be 25 characters long, and index 12 must hold '0'.
        ASSERT_EQ(groupId.size(), 25) << groupId.toStdString();
        EXPECT_EQ(groupId[12], QLatin1Char('0'));
        // The OUTLET column must agree with the outlet attribute decoded from GROUPID.
        EXPECT_EQ(table.fieldByName("OUTLET").asInteger(), attributes.outlet() ? 1 : 0);
        outlet += attributes.outlet();
        bestsellers += attributes.bestseller();
        seasonal += attributes.seasonal();
        const QString mark = attributes.remoteStockMark();
        EXPECT_TRUE(mark == QStringLiteral("0") || mark == QStringLiteral("Д")) << mark.toStdString();
        remote += mark == QStringLiteral("Д");
        const std::int64_t arrival = attributes.arrivalStamp();
        // An arrival of 0 means none, so it counts as neither past nor future.
        past += arrival != 0 && arrival < now;
        future += arrival > now;
        wholePacks += table.fieldByName("CANSPLITPRODUCT").asInteger() == 1;
        // OR-ing every DELTAPRODUCT value checks that exactly these flags appear across the
        // catalogue, and no others.
        bits |= static_cast<int>(table.fieldByName("DELTAPRODUCT").asInteger());
        availability.insert(text(table, "HAVEPRODUCT"));
    }
    const int count = table.recordCount();
    // With 400 records, the outlet count must be above 20 and below 66.
    EXPECT_GT(outlet, count / 20);
    EXPECT_LT(outlet, count / 6);
    for (int seen : {bestsellers, seasonal, remote, past, future, wholePacks}) EXPECT_GT(seen, 0);
    // At least one product must be splittable, so not every product may allow whole packs only.
    EXPECT_LT(wholePacks, count);
    EXPECT_EQ(bits, 0x80 | 0x40 | 0x01 | 0x02 | 0x100);
    for (const char* value : {"Есть", "Заказ", "-"})
        EXPECT_EQ(availability.count(QString::fromUtf8(value)), 1u);
    // Two newlines mean the table notes run to at least three lines.
    EXPECT_GE(core::win1251::toQString(table.notes()).count(QLatin1Char('\n')), 2);
}

// Analogues are one part for one vehicle from different brands; an
// article may stand for several products.
TEST_F(DemoData, AnaloguesShareACrossReferenceGroupAndSomeAnArticle) {
    TStoreTable table;
    openTable(table, data("product.d"));
    // Records are grouped by a non-zero CROSSID. Each name has its country name removed, so the
    // analogues' names must then match.
    std::map<std::int64_t, std::vector<std::pair<std::int64_t, QString>>> groups;  // members: code, part
    std::map<QString, int> articles;
    for (table.first(); !table.eof(); table.next()) {
        ++articles[text(table, "GOSTPRODUCT")];
        if (const std::int64_t group = table.fieldByName("CROSSID").asInteger(); group != 0)
            groups[group].emplace_back(table.fieldByName("PRODUCTID").asInteger(),
                                       text(table, "NAMEPRODUCT").remove(text(table, "SNAMECOUNTRY")));
    }
    EXPECT_GT(groups.size(), 3u);
    for (const auto& [group, members] : groups) {
        ASSERT_GE(members.size(), 2u) << group;
        // The first member met in table order must carry the group's own code.
        EXPECT_EQ(members.front().first, group) << "the group is named by its lowest code";
        for (const auto& member : members) EXPECT_EQ(member.second, members.front().second) << member.first;
    }
    // At least one article must be shared by several products.
    EXPECT_TRUE(std::any_of(articles.begin(), articles.end(),
                            [](const auto& article) { return article.second > 1; }));
}

TEST_F(DemoData, PhotosMatchTheSizesInTheCatalogueAndSomeLocalOnesAreStale) {
    const std::map<int, QStringList> current = linesById(published("catalogue.txt"));
    int photos = 0, same = 0, differing = 0, missing = 0;
    for (const auto& [id, fields] : current) {
        // Field 17 holds the photo's byte size, and 0 means no photo.
        const qint64 size = fields[17].toLongLong();
        if (size == 0) continue;
        ++photos;
        const QByteArray server = readBytes(published("FOTO/f%1.jpg").arg(id));
        ASSERT_EQ(server.size(), size) << id;
        EXPECT_GT(size, 1500);
        // Every JPEG starts with the bytes FF D8 FF.
        EXPECT_TRUE(server.startsWith("\xFF\xD8\xFF"));
        // Local photos are named with a capital F, while published ones use a small f.
        const QString local = home + QStringLiteral("/FOTO/F%1.jpg").arg(id);
        if (!QFile::exists(local)) {
            ++missing;
        } else if (readBytes(local) == server) {
            ++same;
        } else {
            ++differing;
            // A stale local photo must also differ in size, not only in content.
            EXPECT_NE(QFile(local).size(), size);
        }
    }
    // The FOTO directory holds exactly one file per listed photo.
    EXPECT_EQ(QDir(published("FOTO")).entryList(QDir::Files).size(), photos);
    EXPECT_GT(photos, kProducts / 20);
    EXPECT_GT(same, photos * 3 / 4);
    EXPECT_GT(differing, 0);
    EXPECT_GT(missing, 0);
}

// The test replays the change lines over the local catalogue and comments, then checks the result
// against the full published catalogue.
TEST_F(DemoData, ChangeLinesBringTheClientToTheCurrentCatalogue) {
    const QStringList lines = textLines(published("changes.txt"));
    std::map<int, QStringList> catalogue = catalogueRecords(data("product.d"));
    std::map<int, QString> comments = commentRecords(data("Comments.d"));
    int previous = 0, withdrawn = 0, inserted = 0;
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        ASSERT_EQ(fields.size(), 19) << line.toStdString();
        const int id = fields[0].toInt();
        // Change lines must be in strictly rising product order.
        EXPECT_GT(id, previous);
        previous = id;
        // A "1" in field 14 withdraws the product, so its record and any comment must go.
        if (fields[14] == QLatin1String("1")) {
            ++withdrawn;
            EXPECT_EQ(catalogue.erase(id), 1u) << id;
            comments.erase(id);
            continue;
        }
        inserted += catalogue.count(id) == 0;
        // values[13] and values[14] are change fields 14 and 15, so they are cleared just as
        // changeFields leaves them empty.
        QStringList values = fields.mid(1);
        values[13] = QString();
        values[14] = QString();
        catalogue[id] = values;
        if (!fields[15].isEmpty())
            comments[id] = fields[15];
        else
            comments.erase(id);
    }
    EXPECT_GT(withdrawn, 0);
    EXPECT_GT(inserted, 0);
    // Some lines must update products that already existed.
    EXPECT_GT(lines.size() - withdrawn - inserted, 0);

    std::map<int, QStringList> expected;
    std::map<int, QString> expectedComments;
    // The loop copies fields by value, so blanking them leaves the map being iterated unchanged.
    for (auto [id, fields] : linesById(published("catalogue.txt"))) {
        EXPECT_EQ(fields[14], QLatin1String("0"));
        if (!fields[15].isEmpty()) expectedComments[id] = fields[15];
        fields[14] = QString();
        fields[15] = QString();
        expected[id] = fields.mid(1);
    }
    EXPECT_EQ(catalogue, expected);
    EXPECT_EQ(comments, expectedComments);
}

TEST_F(DemoData, PublishedTablesInflateToTheCurrentCatalogue) {
    const QByteArray zip = readBytes(published("img/product.zip"));
    test::TempDir work;
    const QString product = qPath(work, "product.d");
    // 8 << 20 allows up to 8 MiB of inflated table.
    test::writeBytes(product, QByteArray::fromStdString(inflate(zip, 8 << 20)));
    const std::map<int, QStringList> records = catalogueRecords(product);
    std::map<int, QStringList> expected;
    for (auto [id, fields] : linesById(published("catalogue.txt"))) {
        fields[14] = QString();
        fields[15] = QString();
        expected[id] = fields.mid(1);
    }
    EXPECT_EQ(records, expected);

    const QString comments = qPath(work, "Comments.d");
    test::writeBytes(comments,
                     QByteArray::fromStdString(inflate(readBytes(published("img/Comments.zip")), 8 << 20)));
    std::map<int, QString> expectedComments;
    for (const auto& [id, fields] : linesById(published("catalogue.txt"))) {
        if (!fields[15].isEmpty()) expectedComments[id] = fields[15];
    }
    EXPECT_EQ(commentRecords(comments), expectedComments);

    EXPECT_GT(QFile(published("img/Actions.d")).size(), 999);
    // The published promotions table must differ from the local one, so an update would change
    // something.
    EXPECT_NE(QFile(published("img/Actions.d")).size(), QFile(data("Actions.d")).size());
    // The published program file is filler of an exact size.
    EXPECT_EQ(QFile(published("img/Torvix.exe")).size(), 2000000);
    TStoreTable catalogue;
    openTable(catalogue, data("product.d"));
    // The published promotions text must differ from the local catalogue notes.
    EXPECT_NE(readBytes(published("img/Akcii.txt")).toStdString(), catalogue.notes());
}

TEST_F(DemoData, SetupFileRunsHarmlesslyAndItsSignatureVerifies) {
    // sodium_init returns 0 or 1 on success and -1 on failure.
    ASSERT_GE(sodium_init(), 0);
    const QString setupPath = published("img/TorvixSetup.exe");
    const QByteArray setup = readBytes(setupPath);
    EXPECT_GT(setup.size(), 1000000);
    EXPECT_TRUE(QFile::permissions(setupPath).testFlag(QFile::ExeOwner));

    // The public key is read as a hex string, with surrounding whitespace removed.
    const QByteArray key = QByteArray::fromHex(readBytes(published("setup-signing-key.pub")).trimmed());
    const QByteArray signature = readBytes(published("img/TorvixSetup.exe.sig"));
    ASSERT_EQ(key.size(), crypto_sign_PUBLICKEYBYTES);
    ASSERT_EQ(signature.size(), crypto_sign_BYTES);
    auto verifies = [&](const QByteArray& message) {
        return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                           reinterpret_cast<const unsigned char*>(message.constData()),
                                           static_cast<unsigned long long>(message.size()),
                                           reinterpret_cast<const unsigned char*>(key.constData())) == 0;
    };
    EXPECT_TRUE(verifies(setup));
    QByteArray altered = setup;
    // Flipping one bit of byte 100 must break the detached signature.
    altered[100] = static_cast<char>(altered[100] ^ 1);
    EXPECT_FALSE(verifies(altered));

    QProcess run;
    // The setup program is run with no arguments. Within ten seconds it must exit with code 0 and
    // print a word saying it is a demonstration.
    run.start(setupPath, {});
    ASSERT_TRUE(run.waitForFinished(10000));
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_TRUE(run.readAllStandardOutput().contains("demonstration"));
}

// Mean grey level of the picture's pixels inside and outside the letters.
std::pair<double, double> letterAndGroundLevels(const QImage& picture, const TextMask& letters) {
    double sums[2] = {0, 0};
    int counts[2] = {0, 0};
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Index 0 collects pixels under the letters, and index 1 collects the ground.
            const int inside = letters.at(x, y) ? 0 : 1;
            // qGray gives a weighted brightness from 0 to 255.
            sums[inside] += qGray(picture.pixel(x, y));
            ++counts[inside];
        }
    }
    return {sums[0] / counts[0], sums[1] / counts[1]};
}

TEST_F(DemoData, BrandPicturesShowTheBrandsNameInLightLettersOnADarkGround) {
    TStoreTable brands;
    openTable(brands, data("GrpPost.d"));
    std::set<QByteArray> pictures;
    int withoutPicture = 0;
    for (brands.first(); !brands.eof(); brands.next()) {
        const QString name = text(brands, "Name");
        SCOPED_TRACE(name.toStdString());
        const std::string bytes = brands.fieldByName("Img").asString();
        if (bytes.empty()) {
            ++withoutPicture;
            continue;
        }
        const catalog::DecodedJpeg picture = catalog::decodeJpeg(QByteArray::fromStdString(bytes));
        ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
        // Every brand picture must decode to exactly 160 by 60 pixels.
        ASSERT_EQ(picture.image.size(), QSize(160, 60));
        const auto [letters, ground] = letterAndGroundLevels(picture.image, brandNameMask(name, 160, 60));
        // The letters must be more than 80 grey levels brighter than the ground on average.
        EXPECT_GT(letters - ground, 80) << letters << " against " << ground;
        pictures.insert(QByteArray::fromStdString(bytes));
    }
    // Some brands keep the list's own drawing of the name.
    EXPECT_GT(withoutPicture, 0);
    // Unique pictures plus brands without one must equal the record count, so no two brands share
    // a picture.
    EXPECT_EQ(static_cast<int>(pictures.size()) + withoutPicture, brands.recordCount());
}

TEST_F(DemoData, HomeHasAHelpTextForTheDesktopsViewer) {
    const QByteArray bytes = readBytes(home + QStringLiteral("/readme.txt"));
    QStringDecoder utf8(QStringDecoder::Utf8);
    // Decoding through QStringDecoder with a hasError check confirms that the help file is valid
    // UTF-8.
    const QString help = utf8(bytes);
    EXPECT_FALSE(utf8.hasError());
    for (const char* named :
         {"Общий прайс", "OUTLET", "Взаиморасчеты", "Фильтр", "ОТПРАВИТЬ ЗАЯВКУ", "Черновики",
          "Проверить обновления", "Загрузка обновлений с сайта", "1001 / demo1001"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(named))) << named;
}

TEST_F(DemoData, AccountsCoverEveryKindOfCustomerAndSettlementsAddUp) {
    const QJsonObject document = QJsonDocument::fromJson(readBytes(published("supplier.json"))).object();
    // Keys missing from the JSON read as 0 or an empty string, so the expected values below also
    // catch absent fields.
    EXPECT_EQ(document["supplier"].toObject()["id"].toInt(), 1);
    std::map<int, QJsonObject> accounts;
    for (const QJsonValue& value : document["accounts"].toArray())
        accounts[value["kod"].toInt()] = value.toObject();

    // at throws if account 1001 is missing.
    const QJsonObject customer = accounts.at(1001);
    EXPECT_EQ(customer["tip"].toInt(), 2);
    EXPECT_EQ(customer["status"].toInt(), 0);
    EXPECT_EQ(customer["birthday"].toString(), QStringLiteral("03-15"));
    EXPECT_NE(customer["overdue"].toString(), QStringLiteral("0"));
    EXPECT_NE(customer["bonus"].toString(), QStringLiteral("0"));

    const QJsonObject representative = accounts.at(2001);
    EXPECT_EQ(representative["tip"].toInt(), 3);
    EXPECT_FALSE(representative["password"].toString().isEmpty());
    int served = 0, withoutManager = 0;
    std::set<int> statuses, tips;
    for (const auto& [kod, account] : accounts) {
        statuses.insert(account["status"].toInt());
        tips.insert(account["tip"].toInt());
        if (account["representative"].toInt() == 2001) {
            ++served;
            EXPECT_FALSE(account.contains("password")) << kod;
            withoutManager += account["manager"].toString().isEmpty();
        }
        const QJsonArray rows = account["settlements"].toArray();
        // Accounts of tip 3 are skipped for settlements, so only the other accounts must have at
        // least one row.
        if (account["tip"].toInt() == 3) continue;
        ASSERT_FALSE(rows.isEmpty()) << kod;
        // The rows chain: each opening equals the previous closing, and closing is opening plus
        // payments minus shipments, so 100 + 50 - 30 gives 120.
        QString opening = rows[0]["opening"].toString();
        for (const QJsonValue& row : rows) {
            EXPECT_EQ(row["opening"].toString(), opening) << kod;
            const double closing = row["opening"].toString().toDouble() +
                                   row["payments"].toString().toDouble() -
                                   row["shipments"].toString().toDouble();
            EXPECT_NEAR(row["closing"].toString().toDouble(), closing, 0.001) << kod;
            opening = row["closing"].toString();
        }
        // The last settlement row must be no more than two days old.
        EXPECT_LE(rows.last()["daysAgo"].toInt(), 2) << kod;
    }
    EXPECT_GE(served, 3);
    EXPECT_GE(withoutManager, 1);
    // Together the accounts must cover exactly statuses 0 to 2 and tips 2 to 4.
    EXPECT_EQ(statuses, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(tips, (std::set<int>{2, 3, 4}));
}

TEST(DemoDataProgram, RefusesBadOptionsAndUnwritableDirectories) {
    test::TempDir dir;
    test::writeFile(dir.path("file"), "not a directory");
    // A path under a regular file cannot be created as a directory.
    const QString blocked = qPath(dir, "file") + QStringLiteral("/home");
    const QStringList cases[] = {
        {},
        {QStringLiteral("--home"), qPath(dir, "a"), QStringLiteral("--products"), QStringLiteral("many")},
        {QStringLiteral("--home"), qPath(dir, "a"), QStringLiteral("--seed"), QStringLiteral("-3")},
        {QStringLiteral("--home"), qPath(dir, "a"), QStringLiteral("--now"), QStringLiteral("yesterday")},
        {QStringLiteral("--home"), qPath(dir, "a"), QStringLiteral("--colour")},
        {QStringLiteral("--home"), blocked, QStringLiteral("--products"), QStringLiteral("20")},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        QProcess run;
        // TORVIX_DEMO_DATA names the generator program to run.
        run.start(QStringLiteral(TORVIX_DEMO_DATA), arguments);
        ASSERT_TRUE(run.waitForFinished(30000));
        EXPECT_EQ(run.exitCode(), 1);
        // Every refusal must exit with code 1 and print a message prefixed with the program's
        // name.
        EXPECT_TRUE(run.readAllStandardError().startsWith("torvix-demo-data: "));
    }
    // None of the refused runs may leave a home directory behind.
    EXPECT_FALSE(QFile::exists(qPath(dir, "a")));
}

}  // namespace
}  // namespace torvix::demo
