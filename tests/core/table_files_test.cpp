// Text in and out of table files, file dates, compressed copies and empty order files.
#include "core/table_files.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/order_file_text.h"
#include "file_fixtures.h"
#include "qt_files.h"
#include "qt_printers.h"
#include "storage/store_error.h"
#include "storage/store_table.h"

namespace torvix::core {
namespace {

using test::readBytes;
using test::writeBytes;

using storage::DataType;

class TableFiles : public ::testing::Test {
protected:
    // A catalogue-like table holding one old record.
    QString makeTable() {
        const QString path = dir.filePath(QStringLiteral("product.d"));
        storage::TStoreTable table;
        // NAME is six characters wide, the limit the import truncates to.
        table.fieldDefs = {{"PRODUCTID", DataType::Integer},
                           {"NAME", DataType::String, 6},
                           {"PRICE", DataType::Float},
                           {"OUTLET", DataType::SmallInt}};
        table.open();
        table.append();
        // Only PRODUCTID 999 is set; the other fields keep their defaults, which export as 0 and
        // empty text.
        table.fieldByName("PRODUCTID").setInteger(999);
        table.post();
        table.SaveToFile(path.toStdString());
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(TableFiles, ImportReplacesTheRecordsWithTheTextLines) {
    const QString table = makeTable();
    const QString text = dir.filePath(QStringLiteral("price.txt"));
    // The lines are a full record, a blank line, a name too long with a price that is not a number
    // and no OUTLET, an id that is not a number with extra columns, and a final single column with
    // no line end.
    writeBytes(text,
               "1\t\xD4\xE8\xEB\xFC\xF2\xF0\t12,5\t1\r\n"  // Фильтр
               "\r\n"
               "2\tlonger than six\tabc\r\n"
               "x\tthree\t7\t0\textra\tcolumns\n"
               "4");
    table_files::importText(table, text);

    // Record 999 is gone and the blank line adds nothing; "longer than six" is cut to six
    // characters; "abc", "x" and missing columns become 0; extra columns are dropped.
    EXPECT_EQ(test::tableRows(table), (std::vector<std::string>{"1|\xD4\xE8\xEB\xFC\xF2\xF0|12,5|1|",
                                                                "2|longer|0|0|", "0|three|7|0|", "4||0|0|"}));
}

TEST_F(TableFiles, ImportFailsOnAMissingTextAndLeavesTheTable) {
    const QString table = makeTable();
    const QByteArray before = readBytes(table);
    // A missing text file throws before the table is touched, so its bytes are the same
    // afterwards.
    EXPECT_THROW(table_files::importText(table, dir.filePath(QStringLiteral("missing.txt"))),
                 storage::StoreError);
    EXPECT_EQ(readBytes(table), before);
}

TEST_F(TableFiles, ExportWritesLabelsAndRecords) {
    const QString table = makeTable();
    const QString text = dir.filePath(QStringLiteral("product.txt"));
    table_files::exportText(table, text, '\t');
    // The first line holds the field names; record 999 has an empty NAME and zeros, and lines end
    // in CR LF.
    EXPECT_EQ(readBytes(text), QByteArray("PRODUCTID\tNAME\tPRICE\tOUTLET\r\n999\t\t0\t0\r\n"));
}

TEST_F(TableFiles, ModificationTimeIsCopiedEvenOntoAReadOnlyFile) {
    const QString source = makeTable();
    const QString target = dir.filePath(QStringLiteral("copy.txt"));
    writeBytes(target, "x");
    const QDateTime past(QDate(2009, 3, 5), QTime(9, 7));
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The source's modification time is set back through the open file.
        ASSERT_TRUE(file.setFileTime(past, QFileDevice::FileModificationTime));
    }
    // The target is made read-only to show that the copy still sets its time.
    QFile::setPermissions(target, QFileDevice::ReadOwner);
    EXPECT_TRUE(table_files::copyModificationTime(source, target));
    EXPECT_EQ(QFileInfo(target).lastModified(), past);
    // Only the owner bits are compared, so group and other permissions do not affect the result.
    const auto ownerBits = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    EXPECT_EQ(QFile::permissions(target) & ownerBits, QFileDevice::ReadOwner)
        << "the attributes are restored";
    // A missing source gives false.
    EXPECT_FALSE(table_files::copyModificationTime(dir.filePath(QStringLiteral("none")), target));
}

TEST_F(TableFiles, CompressedCopyIsOneZlibStream) {
    const QString table = makeTable();
    const QString zip = dir.filePath(QStringLiteral("product.zip"));
    table_files::compressFile(table, zip);
    const QByteArray compressed = readBytes(zip);
    // A zlib stream has a two-byte header and a four-byte checksum, so six bytes is the least a
    // valid one can hold.
    ASSERT_GE(compressed.size(), 6);
    // 0x78 is the zlib header byte for deflate with the standard window.
    EXPECT_EQ(static_cast<unsigned char>(compressed[0]), 0x78);
    EXPECT_EQ(static_cast<unsigned char>(compressed[1]), 0xDA) << "maximum compression";
    const QByteArray original = readBytes(table);
    // The buffer is the original's size; uncompress gives Z_OK only if the inflated data fits, and
    // size then holds the number of bytes written.
    std::string inflated(static_cast<std::size_t>(original.size()), '\0');
    uLongf size = static_cast<uLongf>(inflated.size());
    ASSERT_EQ(
        uncompress(reinterpret_cast<Bytef*>(inflated.data()), &size,
                   reinterpret_cast<const Bytef*>(compressed.data()), static_cast<uLong>(compressed.size())),
        Z_OK);
    EXPECT_EQ(QByteArray(inflated.data(), static_cast<qsizetype>(size)), original);
}

TEST_F(TableFiles, AnOrderTextPassesOverTheExportHeaderOnTheFirstLineOnly) {
    const QString text = dir.filePath(QStringLiteral("order.txt"));
    const QString order = dir.filePath(QStringLiteral("order.kvt"));
    // The first line is an export header in its own spelling ("n", "ProductId") and is skipped; "
    // 12 " is read as 12; the second line ends with LF alone and lacks TIP and KOMENT, which
    // become 0 and empty.
    writeBytes(text, "n\tProductId\tAMOUNTORDER\tTIP\tKOMENT\r\n1\t101\t 12 \t0\tfast\r\n2\t102\t6\n");
    table_files::makeOrderFileFromText(text, order);
    EXPECT_EQ(test::tableRows(order), (std::vector<std::string>{"1|101|12|0|fast|", "2|102|6|0||"}));

    writeBytes(text, "1\t101\t12\t0\r\nN\tPRODUCTID\tAMOUNTORDER\tTIP\tKOMENT\r\n");
    EXPECT_THROW(table_files::makeOrderFileFromText(text, order), order_file_text::RefusedLine)
        << "further down it is a line like any other";
}

TEST_F(TableFiles, AnOrderTextWithAQuantityThatCannotBeOrderedMakesNoFile) {
    // Each case is one line whose quantity is a fraction, negative, zero, empty, missing, carries
    // a unit, or is one past 2147483647.
    const struct {
        const char* line;
        QString quantity;
    } cases[] = {
        {"2\t102\t2.5\t0", "2.5"},   {"2\t102\t2,5\t0", "2,5"},
        {"2\t102\t-3\t0", "-3"},     {"2\t102\t0\t0", "0"},
        {"2\t102\t\t0", ""},         {"2\t102", ""},
        {"2\t102\t7 шт\t0", "7 шт"}, {"2\t102\t2147483648\t0", "2147483648"},
    };
    const QString text = dir.filePath(QStringLiteral("order.txt"));
    const QString order = dir.filePath(QStringLiteral("order.kvt"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        writeBytes(text, QByteArray("1\t101\t6\t0\tok\r\n\r\n") +
                             QByteArray::fromStdString(test::cp1251(c.line)) + "\r\n3\t103\tx\t0\r\n");
        try {
            table_files::makeOrderFileFromText(text, order);
            ADD_FAILURE() << "not refused";
        } catch (const order_file_text::RefusedLine& refused) {
            EXPECT_EQ(
                refused.message(),
                QStringLiteral("Строка 3: количество \"%1\" должно быть целым числом от 1 до 2147483647. "
                               "Файл заказа не создан.")
                    .arg(c.quantity));
        }
        // A refused text leaves no order file behind.
        EXPECT_FALSE(QFileInfo::exists(order));
    }

    // An order file already there stays as it was when the text is refused.
    writeBytes(order, "an order file made before");
    EXPECT_THROW(table_files::makeOrderFileFromText(text, order), order_file_text::RefusedLine);
    EXPECT_EQ(readBytes(order), "an order file made before");
}

TEST_F(TableFiles, EmptyOrderFileHasTheFiveFields) {
    const QString path = dir.filePath(QStringLiteral("order.kvt"));
    table_files::createEmptyOrderFile(path);
    const QByteArray section =
        "XXX.N i\x12XXX.PRODUCTID i\x12XXX.AMOUNTORDER i\x12XXX.TIP i\x12XXX.KOMENT s\x12\x14";
    const QByteArray bytes = readBytes(path);
    // The file is 17 bytes followed by one section naming the five fields N, PRODUCTID,
    // AMOUNTORDER, TIP and KOMENT; only the section is compared.
    EXPECT_EQ(bytes.size(), 17 + section.size());
    EXPECT_EQ(bytes.mid(17), section);
}

}  // namespace
}  // namespace torvix::core
