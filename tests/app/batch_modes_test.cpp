// The batch modes on a program home made in the test.
#include "app/batch_modes.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <tuple>

#include "core/data_module.h"
#include "qt_files.h"
#include "qt_printers.h"
#include "storage/store_session.h"
#include "storage/store_table.h"
#include "test_ports.h"

namespace torvix::app {
namespace {

using test::readBytes;
using test::writeBytes;

using storage::DataType;

// Gives a file a chosen modification time, so the tests can check that a conversion carries the
// source's time over to what it writes.
void setTime(const QString& path, const QDateTime& time) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// Each test gets a fresh program home with a one-record catalogue and a data module built over it;
// dialogs are recorded rather than shown.
class BatchModes : public ::testing::Test {
protected:
    void SetUp() override {
        // Remembered table passwords live in a session singleton shared by all tests, so they are
        // cleared on both entry and exit.
        storage::TStoreSession::instance().clearPasswords();
        QDir().mkpath(paths.dataDirectory);
        storage::TStoreTable catalogue;
        catalogue.fieldDefs = {
            {"PRODUCTID", DataType::Integer},        {"GOSTPRODUCT", DataType::String, 20},
            {"NAMEPRODUCT", DataType::String, 150},  {"PRICEPRODUCT", DataType::Float},
            {"MPRICEPRODUCT", DataType::Float},      {"LPRICEPRODUCT", DataType::Float},
            {"HAVEPRODUCT", DataType::String, 5},    {"VEIGHT", DataType::Float},
            {"BAMOUNTPRODUCT", DataType::Integer},   {"CANSPLITPRODUCT", DataType::SmallInt},
            {"SNAMEGROUP", DataType::String, 25},    {"SNAMECOUNTRY", DataType::String, 40},
            {"PRIMENYAEMOST", DataType::String, 30}, {"GROUPID", DataType::String, 63},
            {"OUTLET", DataType::SmallInt}};
        catalogue.open();
        catalogue.append();
        catalogue.fieldByName("PRODUCTID").setInteger(1);
        catalogue.post();
        catalogue.SaveToFile(catalogueFile().toStdString());
        // The module is made only after product.d is on disk, so it starts over an existing
        // catalogue.
        dm = std::make_unique<core::TdmVelmar>(paths, clock);
    }

    void TearDown() override { storage::TStoreSession::instance().clearPasswords(); }

    QString catalogueFile() const { return paths.dataDirectory + QStringLiteral("product.d"); }
    QString work(const QString& name) const { return paths.programDirectory + name; }

    // Every batch run goes through the same module and the recording dialogs, so messages from a
    // run collect in dialogs.shown.
    BatchOutcome run(const QStringList& arguments) { return runBatchMode(arguments, *dm, dialogs); }

    // Members are built in declaration order, so the temporary home exists before paths are taken
    // from it, and dm, declared last, is destroyed first.
    QTemporaryDir home;
    core::ProgramPaths paths = core::programPathsIn(home.path());
    test::FixedClock clock{QDateTime(QDate(2026, 12, 12), QTime(10, 0))};
    test::RecordingDialogs dialogs;
    std::unique_ptr<core::TdmVelmar> dm;
};

// A lone flag with no file, or a bare file name, runs no job: each such start is reported as
// interactive and shows nothing.
TEST_F(BatchModes, StartsWithoutAJobAreInteractive) {
    for (const QStringList& arguments :
         {QStringList{}, QStringList{QStringLiteral("-d")}, QStringList{QStringLiteral("-txt")},
          QStringList{QStringLiteral("-w")}, QStringList{QStringLiteral("order.kvt")}}) {
        EXPECT_EQ(run(arguments), BatchOutcome::Interactive) << arguments.join(' ').toStdString();
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

// The missing middle file fails the run with one message naming it, yet the tables before and
// after it are still converted.
TEST_F(BatchModes, OrderTablesBecomeTextAndAMissingOneIsReported) {
    const QString first = work(QStringLiteral("a.kvt"));
    const QString third = work(QStringLiteral("c.kvt"));
    for (const QString& file : {first, third}) {
        storage::TStoreTable order;
        order.fieldDefs = {{"N", DataType::Integer}, {"PRODUCTID", DataType::Integer}};
        order.open();
        order.append();
        order.fieldByName("PRODUCTID").setInteger(42);
        order.post();
        order.SaveToFile(file.toStdString());
        setTime(file, QDateTime(QDate(2009, 3, 5), QTime(9, 7)));
    }
    const QString missing = work(QStringLiteral("b.kvt"));
    EXPECT_EQ(run({QStringLiteral("-d"), first, missing, third}), BatchOutcome::Failed);
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Ошибка конвертации или файл '%1' не найден.").arg(missing)});
    for (const QString& text : {work(QStringLiteral("a.txt")), work(QStringLiteral("c.txt"))}) {
        // Text output is a tab-separated header line and then one line per record, with CRLF
        // endings; N was never set and comes out as 0.
        EXPECT_EQ(readBytes(text), QByteArray("N\tPRODUCTID\r\n0\t42\r\n"));
        EXPECT_EQ(QFileInfo(text).lastModified(), QDateTime(QDate(2009, 3, 5), QTime(9, 7)));
    }
}

// Commas are used as decimal separators in the price lines.
TEST_F(BatchModes, PriceTextReplacesTheCatalogueAndIsPublishedCompressed) {
    const QString price = work(QStringLiteral("price.txt"));
    writeBytes(price, "7\tA-1\t\xD0\xE5\xEC\xE5\xED\xFC\t10,5\r\n8\tB-2\tLamp\t3\r\n");
    setTime(price, QDateTime(QDate(2026, 1, 2), QTime(3, 4)));
    EXPECT_EQ(run({QStringLiteral("-txt"), price}), BatchOutcome::Succeeded);
    EXPECT_TRUE(dialogs.shown.empty());

    storage::TStoreTable catalogue;
    catalogue.setTableName(catalogueFile().toStdString());
    catalogue.open();
    ASSERT_EQ(catalogue.recordCount(), 2);
    // The name bytes from the text are stored in NAMEPRODUCT unchanged.
    EXPECT_EQ(catalogue.fieldByName("NAMEPRODUCT").asString(), "\xD0\xE5\xEC\xE5\xED\xFC");
    EXPECT_EQ(QFileInfo(catalogueFile()).lastModified(), QDateTime(QDate(2026, 1, 2), QTime(3, 4)));
    // The new catalogue also takes the price text's time, and a copy of it is written beside the
    // text as price.d.
    EXPECT_EQ(readBytes(work(QStringLiteral("price.d"))), readBytes(catalogueFile()))
        << "a copy beside the text";

    const QByteArray zip = readBytes(paths.dataDirectory + QStringLiteral("product.zip"));
    const QByteArray table = readBytes(catalogueFile());
    // product.zip is checked as a single zlib stream; the output buffer is sized to the catalogue,
    // so inflating succeeds only if the result fits that size, and the bytes are then compared
    // exactly.
    std::string inflated(static_cast<std::size_t>(table.size()), '\0');
    uLongf size = static_cast<uLongf>(inflated.size());
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(inflated.data()), &size,
                         reinterpret_cast<const Bytef*>(zip.data()), static_cast<uLong>(zip.size())),
              Z_OK);
    EXPECT_EQ(QByteArray(inflated.data(), static_cast<qsizetype>(size)), table);
}

// With "0" in both positions before the ticker file, only the ticker runs: its text, trimmed of
// the surrounding spaces, becomes the catalogue's notes.
TEST_F(BatchModes, TickerAloneChangesOnlyTheNotes) {
    const QByteArray before = readBytes(catalogueFile());
    writeBytes(work(QStringLiteral("ticker.txt")), "  \xC0\xEA\xF6\xE8\xFF!  \r\n");
    EXPECT_EQ(run({QStringLiteral("-txt"), QStringLiteral("0"), QStringLiteral(" 0 "),
                   QStringLiteral("ticker.txt")}),
              BatchOutcome::Succeeded);
    storage::TStoreTable catalogue;
    catalogue.setTableName(catalogueFile().toStdString());
    catalogue.open();
    EXPECT_EQ(catalogue.notes(), "\xC0\xEA\xF6\xE8\xFF!");
    // The record is kept and no archive is published, but the file bytes change because the notes
    // are stored in it.
    EXPECT_EQ(catalogue.recordCount(), 1);
    EXPECT_FALSE(QFileInfo::exists(paths.dataDirectory + QStringLiteral("product.zip")));
    EXPECT_NE(readBytes(catalogueFile()), before);
}

TEST_F(BatchModes, CommentsTableIsMadeProtectedAndPublished) {
    const QString comments = work(QStringLiteral("comments.txt"));
    writeBytes(comments, "1\tGood filter\r\n");
    EXPECT_EQ(run({QStringLiteral("-txt"), QStringLiteral("0"), comments}), BatchOutcome::Succeeded);
    const QString table = paths.dataDirectory + QStringLiteral("Comments.d");
    // The fifth byte of the file is expected to be 'P' for the protected table.
    EXPECT_EQ(readBytes(table).at(4), 'P');
    // Cleared so the check cannot open the table with a password remembered from the run; only the
    // explicit one below is tried.
    storage::TStoreSession::instance().clearPasswords();
    storage::TStoreTable check;
    check.setTableName(table.toStdString());
    check.setPassword("mrlqzetvbnoakpsw");
    check.open();
    EXPECT_EQ(check.fieldByName("COMMENT").asString(), "Good filter");
    EXPECT_TRUE(QFileInfo::exists(paths.dataDirectory + QStringLiteral("Comments.zip")));
}

// The message names the file exactly as it was given on the command line.
TEST_F(BatchModes, MissingPriceTextIsReportedWithItsName) {
    EXPECT_EQ(run({QStringLiteral("-txt"), QStringLiteral("nowhere.txt")}), BatchOutcome::Failed);
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Ошибка конвертации или файл 'nowhere.txt' не найден.")});
}

TEST_F(BatchModes, OrderTextBecomesAnOrderFileBesideIt) {
    const QString text = work(QStringLiteral("order.txt"));
    // Each line gives N, product, quantity and type, plus an optional comment; the second line has
    // no comment and type 2.
    writeBytes(text, "1\t7\t3\t0\tfast\r\n2\t8\t1\t2\r\n");
    setTime(text, QDateTime(QDate(2025, 5, 6), QTime(7, 8)));
    EXPECT_EQ(run({QStringLiteral("-k"), text}), BatchOutcome::Succeeded);
    storage::TStoreTable order;
    order.setTableName(work(QStringLiteral("order.kvt")).toStdString());
    order.open();
    ASSERT_EQ(order.recordCount(), 2);
    EXPECT_EQ(order.fieldByName("KOMENT").asString(), "fast");
    order.last();
    // The first record holds the comment and the last record holds the type from the second line.
    EXPECT_EQ(order.fieldByName("TIP").asInteger(), 2);
    EXPECT_EQ(QFileInfo(work(QStringLiteral("order.kvt"))).lastModified(),
              QDateTime(QDate(2025, 5, 6), QTime(7, 8)));
}

TEST_F(BatchModes, AnOrderTextWithAQuantityThatCannotBeOrderedFailsAndMakesNoFile) {
    const QString text = work(QStringLiteral("order.txt"));
    writeBytes(text, "1\t7\t3\t0\r\n2\t8\t2,5\t0\r\n");
    EXPECT_EQ(run({QStringLiteral("-k"), text}), BatchOutcome::Failed);
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Строка 2: количество \"2,5\" должно быть целым числом "
                                         "от 1 до 2147483647. Файл заказа не создан.")});
    EXPECT_FALSE(QFileInfo::exists(work(QStringLiteral("order.kvt"))));
}

// An order file saved from the program, written out by "-d" and made again by "-k", holds the same lines.
TEST_F(BatchModes, AnOrderExportedAndImportedAgainIsTheSame) {
    const QString order = work(QStringLiteral("order.kvt"));
    {
        storage::TStoreTable saved;
        saved.fieldDefs = {{"N", DataType::Integer},
                           {"PRODUCTID", DataType::Integer},
                           {"AMOUNTORDER", DataType::Float},
                           {"TIP", DataType::Integer},
                           {"KOMENT", DataType::String, 200}};
        saved.open();
        for (const auto& [tip, product, quantity, comment] :
             {std::tuple{0, 101, 12.0, "\xF1\xF0\xEE\xF7\xED\xEE"}, std::tuple{2, 103, 7.0, ""}}) {
            saved.append();
            // N is filled with the type value too, so the round trip has to preserve both fields.
            saved.SetFields("N;PRODUCTID;AMOUNTORDER;TIP;KOMENT",
                            {storage::Value{std::int64_t{tip}}, storage::Value{std::int64_t{product}},
                             storage::Value{quantity}, storage::Value{std::int64_t{tip}},
                             storage::Value{std::string(comment)}});
            saved.post();
        }
        saved.SaveToFile(order.toStdString());
    }
    const std::vector<std::string> before = test::tableRows(order);

    EXPECT_EQ(run({QStringLiteral("-d"), order}), BatchOutcome::Succeeded);
    // The table is removed so that the check can only pass if "-k" wrote order.kvt again from
    // order.txt.
    QFile::remove(order);
    EXPECT_EQ(run({QStringLiteral("-k"), work(QStringLiteral("order.txt"))}), BatchOutcome::Succeeded);

    EXPECT_EQ(test::tableRows(order), before);
    EXPECT_EQ(test::tableRows(order).size(), 2u) << "the header line did not become a line";
    EXPECT_TRUE(dialogs.shown.empty());
}

// "-pxls" needs no file argument; the sheet goes to the data directory, and only its first four
// bytes are checked.
TEST_F(BatchModes, PriceListSpreadsheetIsWrittenToTheDataDirectory) {
    EXPECT_EQ(run({QStringLiteral("-pxls")}), BatchOutcome::Succeeded);
    const QByteArray sheet = readBytes(paths.dataDirectory + QStringLiteral("PriceKVT.xls"));
    ASSERT_GE(sheet.size(), 4);
    EXPECT_EQ(sheet.left(4), QByteArray("\x09\x08\x06\x00", 4)) << "the beginning-of-file record";
}

}  // namespace
}  // namespace torvix::app
