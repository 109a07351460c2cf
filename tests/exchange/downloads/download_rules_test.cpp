/*
 * Tests the download rules that need no server. These are inflateFile unpacking a zlib stream into
 * a table file, checkSetupSignature and its message, the expected photo size read from a group id,
 * photoWorkList over a catalogue view, and offersProgramUpdate comparing build sizes. Each test
 * builds its input in memory or a temporary directory. It checks the result and also that nothing
 * it should leave alone was changed.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/table_files.h"
#include "core/table_schemas.h"
#include "download_home.h"
#include "exchange/downloads/photo_work_list.h"
#include "exchange/downloads/setup_signature.h"
#include "exchange/downloads/update_offer.h"
#include "exchange/downloads/zlib_inflate.h"
#include "qt_files.h"
#include "storage/store_table.h"

namespace torvix::exchange::test {
namespace {

using torvix::test::readBytes;
using torvix::test::writeBytes;

// 5000 numbered lines make a stream long enough that cutting it in half is a real truncation.
TEST(InflateTest, UnpacksAWholeStreamAndLeavesTheTableAloneOtherwise) {
    QTemporaryDir dir;
    const QString packed = dir.filePath("product.zip");
    const QString table = dir.filePath("product.d");
    QByteArray original;
    for (int i = 0; i < 5000; ++i) original += "record " + QByteArray::number(i) + '\n';
    // compressed returns zlib bytes in a std::string, and bytesOf keeps them binary.
    const QByteArray stream = bytesOf(core::table_files::compressed(original.toStdString()));

    writeBytes(packed, stream);
    ASSERT_TRUE(inflateFile(packed, table));
    EXPECT_EQ(readBytes(table), original);

    // Every broken input must return false and leave the earlier product.d byte for byte, so a
    // partial unpack never reaches the target.
    const struct {
        const char* what;
        QByteArray bytes;
    } broken[] = {
        {"cut short", stream.left(stream.size() / 2)},
        {"without its check sum", stream.left(stream.size() - 2)},
        {"not a zlib stream", QByteArray("PK\x03\x04 a zip archive is something else")},
        {"empty", QByteArray()},
    };
    // The target is rewritten before each case, so one case's failure cannot hide another's.
    for (const auto& c : broken) {
        writeBytes(table, "the previous table");
        writeBytes(packed, c.bytes);
        EXPECT_FALSE(inflateFile(packed, table)) << c.what;
        EXPECT_EQ(readBytes(table), "the previous table") << c.what;
    }
    // A missing source file is also a failure.
    EXPECT_FALSE(inflateFile(dir.filePath("missing.zip"), table));
    // Only product.zip and product.d remain, so no temporary file is left after success or
    // failure.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "no temporary file is left";
}

// Each test starts with a small script and a valid detached signature of it in a .sig file next to
// it.
class SetupSignatureTest : public ::testing::Test {
protected:
    SetupSignatureTest() {
        setup = dir.filePath("TorvixSetup.exe");
        signature = setup + ".sig";
        writeBytes(setup, "#!/bin/sh\necho setup\n");
        writeBytes(signature, key.signatureOf(readBytes(setup)));
    }

    QTemporaryDir dir;
    SigningKey key;
    QString setup, signature;
};

// The key's hex is accepted in upper or lower case. Another freshly made key, or one line added to
// the file after signing, gives Invalid.
TEST_F(SetupSignatureTest, OnlyTheFileSignedWithTheDeploymentsKeyIsValid) {
    EXPECT_EQ(checkSetupSignature(setup, signature, key.publicKeyHex()), SetupSignature::Valid);
    EXPECT_EQ(checkSetupSignature(setup, signature, key.publicKeyHex().toUpper()), SetupSignature::Valid);
    EXPECT_EQ(checkSetupSignature(setup, signature, SigningKey().publicKeyHex()), SetupSignature::Invalid);

    writeBytes(setup, readBytes(setup) + "rm -rf ~\n");
    EXPECT_EQ(checkSetupSignature(setup, signature, key.publicKeyHex()), SetupSignature::Invalid);
}

// The three keys that are not 64 hex digits (empty, four digits, or one digit replaced by 'g')
// give NoKey even though their signature is empty too. So the key is judged before the signature.
// A 63-byte, empty or absent signature gives MissingSignature rather than Invalid.
TEST_F(SetupSignatureTest, AMissingKeyOrSignatureIsToldApart) {
    const struct {
        QString key;
        QByteArray signature;
        SetupSignature expected;
    } cases[] = {
        {QString(), {}, SetupSignature::NoKey},
        {QStringLiteral("abcd"), {}, SetupSignature::NoKey},
        {key.publicKeyHex().replace(0, 1, QLatin1Char('g')), {}, SetupSignature::NoKey},
        {key.publicKeyHex(), QByteArray(63, 'x'), SetupSignature::MissingSignature},
        {key.publicKeyHex(), QByteArray(), SetupSignature::MissingSignature},
    };
    for (const auto& c : cases) {
        writeBytes(signature, c.signature);
        EXPECT_EQ(checkSetupSignature(setup, signature, c.key), c.expected) << c.key.toStdString();
    }
    // A removed .sig file is the third form of a missing signature.
    QFile::remove(signature);
    EXPECT_EQ(checkSetupSignature(setup, signature, key.publicKeyHex()), SetupSignature::MissingSignature);
}

// Valid gives an empty message. Every failure gives the same opening and ends with the setup's
// path, and the middle differs at least between NoKey and Invalid.
TEST_F(SetupSignatureTest, TheMessageSaysTheFileWasKeptAndWhy) {
    EXPECT_TRUE(setupNotRunMessage(SetupSignature::Valid, setup).isEmpty());
    for (SetupSignature check :
         {SetupSignature::NoKey, SetupSignature::MissingSignature, SetupSignature::Invalid}) {
        const QString text = setupNotRunMessage(check, setup);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Файл обновления программы загружен, но не запущен: ")));
        EXPECT_TRUE(text.endsWith(setup));
    }
    EXPECT_NE(setupNotRunMessage(SetupSignature::NoKey, setup),
              setupNotRunMessage(SetupSignature::Invalid, setup));
}

// The group id is trimmed and its first ten characters are parsed. For example, "000000307201000"
// becomes "0000003072", which is 3072. "  0000000042 01" trims to "0000000042 01", giving 42. A
// shorter id such as "42" is parsed whole. A non-digit within the ten, a blank id or a null id
// gives 0.
TEST(PhotoSizeTest, TheFirstTenCharactersOfTheTrimmedGroupIdAreTheSize) {
    const struct {
        QString groupId;
        std::int64_t size;
    } cases[] = {
        {QStringLiteral("000000307201000"), 3072},
        {QStringLiteral("0000000042"), 42},
        {QStringLiteral("  0000000042 01"), 42},
        {QStringLiteral("12345678901234"), 1234567890},
        {QStringLiteral("42"), 42},
        {QStringLiteral("0000abc042"), 0},
        {QStringLiteral("   "), 0},
        {QString(), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(expectedPhotoSize(c.groupId), c.size) << c.groupId.toStdString();
}

// Rows are appended out of id order. The PRODUCTID index orders the view 10, 20, 30, 40.
// "000000030001" gives 300 and "000000100001" gives 1000, while "x" and "" give 0. The record
// number is set first so the test can check that it is restored.
TEST(PhotoWorkListTest, ListsTheViewFromTheGivenRecordWithoutMovingIt) {
    storage::TStoreTable table;
    table.fieldDefs = core::schemas::catalogue();
    table.open();
    const std::pair<std::int64_t, const char*> rows[] = {
        {30, "000000100001"}, {10, "x"}, {20, "000000030001"}, {40, ""}};
    for (const auto& [id, group] : rows) {
        table.append();
        table.SetFields("PRODUCTID;GROUPID", {storage::Value{id}, storage::Value{std::string(group)}});
        table.post();
    }
    table.setIndexFieldNames("PRODUCTID");
    table.setRecNo(2);

    const PhotoWorkList all = photoWorkList(table);
    ASSERT_EQ(all.size(), 4u);
    const PhotoEntry expected[] = {{10, 0}, {20, 300}, {30, 1000}, {40, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(all[i].product, expected[i].product);
        EXPECT_EQ(all[i].expectedSize, expected[i].expectedSize);
    }
    // A start of 2 begins at the third entry of the view, product 30, leaving two entries, and the
    // table's position is unchanged afterwards.
    const PhotoWorkList fromThird = photoWorkList(table, 2);
    ASSERT_EQ(fromThird.size(), 2u);
    EXPECT_EQ(fromThird[0].product, 30);
    EXPECT_EQ(table.recNo(), 2);
}

// An update is offered only with a published size, a local size of at least 1000000, and a
// difference of two bytes or more. 2000001 and 1999999 are one byte off and are not offered;
// 2000002 and 1999998 are. A local size of 999999, 0 or -1 is never offered.
TEST(UpdateOfferTest, AnUpdateIsOfferedForABuildWhoseSizeDiffersByMoreThanAByte) {
    const struct {
        std::int64_t local;
        std::optional<std::int64_t> published;
        bool offered;
    } cases[] = {
        {2000000, 2100000, true},  {2000000, 1000, true},          {2000000, 2000002, true},
        {2000000, 1999998, true},  {2000000, 2000001, false},      {2000000, 1999999, false},
        {2000000, 2000000, false}, {2000000, std::nullopt, false}, {999999, 5000000, false},
        {1000000, 5000000, true},  {-1, 5000000, false},           {0, 5000000, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(offersProgramUpdate(c.local, c.published), c.offered)
            << c.local << " " << c.published.value_or(-1);
}

}  // namespace
}  // namespace torvix::exchange::test
