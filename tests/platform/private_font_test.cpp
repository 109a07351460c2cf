/*
 * Checks that PrivateFont loads a font file named tahoma.ttf from the directory it is given, shows
 * its family while the object lives and removes it from the font database when destroyed. tinyFont
 * builds a minimal TrueType file in memory with the requested family name, so the tests need no
 * font on disk. The other cases show that no file, another file name or bytes that are no font
 * leave nothing loaded.
 */
#include "platform/private_font.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <QtEndian>
#include <map>

#include "qt_printers.h"

namespace torvix::platform {
namespace {

// Big-endian writing of a TrueType file.
struct Bytes {
    QByteArray data;
    // The int is cast to 16 bits, so a negative value such as -200 goes out in two's complement,
    // as the signed fields of the tables need.
    Bytes& u16(int value) {
        char b[2];
        qToBigEndian(static_cast<quint16>(value), b);
        data.append(b, 2);
        return *this;
    }
    Bytes& u32(quint32 value) {
        char b[4];
        qToBigEndian(value, b);
        data.append(b, 4);
        return *this;
    }
    Bytes& zeros(int count) {
        data.append(count, '\0');
        return *this;
    }
};

// The smallest TrueType font the font database takes: a ".notdef" and a
// triangle for "A", and the family name in the name table.
QByteArray tinyFont(const QString& family) {
    std::map<QByteArray, QByteArray> tables;  // sorted by tag, as the directory must be

    // The bounding box 0, 0, 500, 700 after the 16 zero bytes matches the triangle in glyf.
    tables["head"] = Bytes()
                         .u32(0x00010000)
                         .u32(0x00010000)
                         .u32(0)
                         .u32(0x5F0F3CF5)
                         .u16(0x000B)
                         .u16(1000)
                         .zeros(16)
                         .u16(0)
                         .u16(0)
                         .u16(500)
                         .u16(700)
                         .u16(0)
                         .u16(8)
                         .u16(2)
                         .u16(0)
                         .u16(0)
                         .data;
    tables["hhea"] = Bytes()
                         .u32(0x00010000)
                         .u16(800)
                         .u16(-200)
                         .u16(0)
                         .u16(500)
                         .u16(0)
                         .u16(0)
                         .u16(500)
                         .u16(1)
                         .u16(0)
                         .u16(0)
                         .zeros(8)
                         .u16(0)
                         .u16(2)
                         .data;
    tables["maxp"] = Bytes().u32(0x00010000).u16(2).u16(3).u16(1).u16(0).u16(0).u16(2).zeros(16).data;
    tables["hmtx"] = Bytes().u16(500).u16(0).u16(500).u16(0).data;

    // Glyph 1: one contour of three points on the curve, coordinates as words.
    Bytes glyph;
    // One contour, bounds 0,0 to 500,700, last point index 2 (so three points) and no
    // instructions.
    glyph.u16(1).u16(0).u16(0).u16(500).u16(700).u16(2).u16(0);
    glyph.data.append(3, '\x01');
    // The coordinates are deltas: x steps 0, 500, -250 and y steps 0, 0, 700 give the points
    // (0,0), (500,0) and (250,700).
    glyph.u16(0).u16(500).u16(-250).u16(0).u16(0).u16(700);
    // The 29 bytes so far are padded to 32, which loca gives as 16 in halves.
    glyph.zeros(32 - glyph.data.size());
    tables["glyf"] = glyph.data;
    tables["loca"] = Bytes().u16(0).u16(0).u16(16).data;  // offsets / 2

    // Format 4: "A" -> glyph 1, and the closing segment.
    Bytes cmap;
    // One encoding record, whose subtable starts at 12: the 4-byte header plus one 8-byte record.
    cmap.u16(0).u16(1).u16(3).u16(1).u32(12);
    // Length 32 is 14 header bytes plus 18 for two segments: end codes, pad, start codes, deltas
    // and range offsets.
    cmap.u16(4).u16(32).u16(0).u16(4).u16(4).u16(1).u16(0);
    // The delta 1 - 'A' maps 'A' (65) to 65 + (1 - 65) = glyph 1, and delta 1 on 0xFFFF wraps to
    // glyph 0 in the closing segment.
    cmap.u16('A').u16(0xFFFF).u16(0).u16('A').u16(0xFFFF).u16(1 - 'A').u16(1).u16(0).u16(0);
    tables["cmap"] = cmap.data;

    const QString names[] = {family, "Regular", family + " Regular", QString(family).remove(' ')};
    const int ids[] = {1, 2, 4, 6};
    Bytes name;
    QByteArray strings;
    // Four 12-byte records follow the 6-byte header, so the strings start at 6 + 48 = 54.
    name.u16(0).u16(4).u16(6 + 4 * 12);
    for (int i = 0; i < 4; ++i) {
        QByteArray utf16;
        // Each name is stored as big-endian UTF-16, two bytes per QChar; its record gives the byte
        // length and the offset within the string block.
        for (QChar c : names[i])
            utf16.append(static_cast<char>(c.unicode() >> 8)).append(static_cast<char>(c.unicode() & 0xFF));
        name.u16(3).u16(1).u16(0x0409).u16(ids[i]).u16(utf16.size()).u16(strings.size());
        strings += utf16;
    }
    tables["name"] = name.data + strings;
    tables["post"] = Bytes().u32(0x00030000).u32(0).u16(-100).u16(50).zeros(20).data;

    const int count = static_cast<int>(tables.size());
    Bytes font;
    // For 9 tables the directory header holds 128 (16 times 8, the largest power of two not above
    // 9), 3 (log2 of 8) and 9 * 16 - 128 = 16.
    font.u32(0x00010000).u16(count).u16(128).u16(3).u16(count * 16 - 128);
    // Table data starts after the 12-byte header and one 16-byte entry per table.
    quint32 offset = 12 + 16 * count;
    QByteArray body;
    for (auto& [tag, table] : tables) {
        const int length = table.size();
        // Each table is padded to a multiple of 4 for the checksum and the next offset, while its
        // entry keeps the unpadded length.
        table.append((4 - length % 4) % 4, '\0');
        quint32 sum = 0;
        // The checksum sums the padded table as big-endian 32-bit words, wrapping in quint32.
        for (int i = 0; i < table.size(); i += 4) sum += qFromBigEndian<quint32>(table.constData() + i);
        font.data.append(tag);
        font.u32(sum).u32(offset).u32(length);
        offset += table.size();
        body += table;
    }
    return font.data + body;
}

class PrivateFontTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(programDirectory_.isValid()); }

    // The QFile closes as it leaves scope, so the content is on disk before a PrivateFont reads
    // the directory.
    void put(const char* fileName, const QByteArray& content) {
        QFile file(programDirectory_.filePath(fileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir programDirectory_;
};

TEST_F(PrivateFontTest, TheFontBesideTheProgramIsThereForTheObjectsLife) {
    put("tahoma.ttf", tinyFont("Torvix Test Sans"));
    int id = -1;
    {
        PrivateFont font(programDirectory_.path());
        ASSERT_TRUE(font.isLoaded());
        id = font.id();
        EXPECT_EQ(font.families(), QStringList({"Torvix Test Sans"}));
        EXPECT_TRUE(QFontDatabase::families().contains("Torvix Test Sans"));
    }
    // Once the object is gone its id yields no families and the family has left the database.
    EXPECT_TRUE(QFontDatabase::applicationFontFamilies(id).isEmpty());
    EXPECT_FALSE(QFontDatabase::families().contains("Torvix Test Sans"));
}

TEST_F(PrivateFontTest, NothingIsAddedWithoutAUsableFile) {
    const struct {
        const char* what;
        const char* fileName;
        QByteArray content;
    } cases[] = {
        {"no file", nullptr, {}},
        {"another name", "verdana.ttf", tinyFont("Torvix Test Sans")},
        {"not a font", "tahoma.ttf", "this is not a font"},
    };
    // The cases share one directory and run in order: the first sees no file, the second adds only
    // verdana.ttf, and the third puts a tahoma.ttf that is no font beside it.
    for (const auto& c : cases) {
        if (c.fileName) put(c.fileName, c.content);
        PrivateFont font(programDirectory_.path());
        EXPECT_FALSE(font.isLoaded()) << c.what;
        EXPECT_TRUE(font.families().isEmpty()) << c.what;
    }
}

}  // namespace
}  // namespace torvix::platform
