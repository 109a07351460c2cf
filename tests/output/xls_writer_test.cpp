// The spreadsheet writer: each record byte for byte, the attribute bytes, the
// limits of the format and how the file is replaced.
#include "output/xls_writer.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <string>
#include <vector>

#include "output/output_error.h"
#include "output_test_support.h"

namespace torvix::output {
namespace {

using test::errorOf;
using test::le16;

// Each value is cut to one char, so only values 0 to 255 keep their meaning; the records below are
// spelled out byte by byte with it.
std::string bytes(std::initializer_list<unsigned> values) {
    std::string out;
    for (unsigned v : values) out += static_cast<char>(v);
    return out;
}

// bit_cast gives the IEEE 754 bits of the double, which are emitted lowest byte first, the order
// the number records are compared in.
std::string leDouble(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    std::string out;
    for (int i = 0; i < 8; ++i) out += static_cast<char>(bits >> (8 * i));
    return out;
}

// The bytes one writer produces between creation and close().
class Writer : public ::testing::Test {
protected:
    // The writer is built on the test file, driven by the calls and then closed; only then is the
    // file read back, because the tests below show the target is replaced only at close().
    std::string written(const std::function<void(TXLSWriter&)>& calls) {
        TXLSWriter writer(file);
        calls(writer);
        writer.close();
        return test::readFile(file);
    }

    test::TempDir dir;
    std::string file = dir.path("sheet.xls");
};

// Each record opens with a 16-bit type and a 16-bit count of the bytes that follow, both low byte
// first: the beginning-of-file record is 0x0809 with 6 bytes, the end-of-file record 0x000A with
// none.
TEST_F(Writer, FrameRecords) {
    EXPECT_EQ(written([](TXLSWriter& w) {
                  w.WriteBOF();
                  w.WriteCodePage();
                  w.WriteDimensions();
                  w.WriteEOF();
              }),
              bytes({0x09, 0x08, 6, 0, 0,    0,    0x10, 0,    0, 0,          // beginning of file, worksheet
                     0x42, 0,    2, 0, 0xE3, 0x04,                            // code page 1251
                     0,    0,    8, 0, 0,    0,    0xFF, 0xFF, 0, 0, 100, 0,  // dimensions
                     0x0A, 0,    0, 0}));
    // MaxRows and MaxCols land, low byte first, in the places where a fresh writer puts 0xFFFF and
    // 100.
    EXPECT_EQ(written([](TXLSWriter& w) {
                  w.MaxRows = 0x1234;
                  w.MaxCols = 11;
                  w.WriteDimensions();
              }),
              bytes({0, 0, 8, 0, 0, 0, 0x34, 0x12, 0, 0, 11, 0}));
}

// Heights go out in twentieths of a point (10 gives 200, 8 gives 160), and the length counts 4
// fixed bytes, one length byte and the name: 4 + 1 + 5 = 10 for "Arial", 4 + 1 + 255 = 260 =
// 0x0104 for the longest name.
TEST_F(Writer, FontRecords) {
    EXPECT_EQ(written([](TXLSWriter& w) { w.WriteFont("Arial", 10, xlsBold); }),
              bytes({0x31, 0, 10, 0, 200, 0, 1, 0, 5}) + "Arial");
    EXPECT_EQ(written([](TXLSWriter& w) {
                  w.WriteFont("Times New Roman", 8, xlsItalic | xlsUnderline | xlsStrikeOut);
              }),
              bytes({0x31, 0, 20, 0, 160, 0, 0x0E, 0, 15}) + "Times New Roman");
    // 3276 points is the largest height 16 bits hold (65520 twentieths).
    EXPECT_EQ(written([](TXLSWriter& w) { w.WriteFont(std::string(255, 'F'), 3276, 0); }),
              bytes({0x31, 0, 0x04, 0x01, 0xF0, 0xFF, 0, 0, 255}) + std::string(255, 'F'));
}

// Columns 9 to 11 go out as 8 and 10, and the width in 256ths of a character, so 20 becomes 5120 =
// 0x1400, written 0x00 0x14; width 255 on column 256 gives 0xFF00.
TEST_F(Writer, ColumnWidthsAreOneBasedInAndZeroBasedOut) {
    EXPECT_EQ(written([](TXLSWriter& w) {
                  w.WriteColWidth(9, 11, 20);
                  w.WriteColWidth(1, 1, 8);
                  w.WriteColWidth(256, 256, 255);
                  w.WriteColWidth(4, 4, 0);
              }),
              bytes({0x24, 0, 4, 0, 8,   10,  0x00, 0x14,  // 20 * 256 = 5120
                     0x24, 0, 4, 0, 0,   0,   0x00, 0x08,  //
                     0x24, 0, 4, 0, 255, 255, 0x00, 0xFF,  //
                     0x24, 0, 4, 0, 3,   3,   0,    0}));
}

// A text record is 8 fixed bytes (row, column and three attribute bytes), then a length byte and
// the text: 8 + 3 = 11 for "abc".
TEST_F(Writer, TextCells) {
    EXPECT_EQ(written([](TXLSWriter& w) { w.WriteLabel(2, 3, 0, "abc"); }),
              bytes({4, 0, 11, 0, 2, 0, 3, 0, 0, 0, 0, 3}) + "abc");
    EXPECT_EQ(written([](TXLSWriter& w) { w.WriteLabel(0, 0, 0, ""); }),
              bytes({4, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 1, ' '}))
        << "an empty text is one blank";
    // The 15 characters of this text are 15 bytes in code page 1251, so the record length is 8 +
    // 15 and the bytes go out unchanged.
    const std::string win1251 = test::cp1251("Ёжик «в» тумане");
    EXPECT_EQ(written([&](TXLSWriter& w) { w.WriteLabel(65535, 255, 0, win1251); }),
              bytes({4, 0, 8 + 15, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 15}) + win1251)
        << "bytes as given, the last row and column of the sheet";
}

// The longest text gives 8 + 255 = 263 = 0x0107; anything longer is cut without an error, unlike a
// font name of 256 bytes, which is refused below.
TEST_F(Writer, LongTextsAreCutAt255Bytes) {
    const std::string limit(255, 'x');
    EXPECT_EQ(written([&](TXLSWriter& w) { w.WriteLabel(1, 1, 0, limit); }),
              bytes({4, 0, 0x07, 0x01, 1, 0, 1, 0, 0, 0, 0, 255}) + limit);
    EXPECT_EQ(written([&](TXLSWriter& w) { w.WriteLabel(1, 1, 0, limit + "yz"); }),
              bytes({4, 0, 0x07, 0x01, 1, 0, 1, 0, 0, 0, 0, 255}) + limit);
}

// A number record holds 2 bytes of row, 2 of column, three attribute bytes and the 8-byte double,
// 15 in all; row 300 is 0x012C.
TEST_F(Writer, NumberCells) {
    EXPECT_EQ(written([](TXLSWriter& w) { w.WriteNumber(7, 10, 1234.5); }),
              bytes({3, 0, 15, 0, 7, 0, 10, 0, 0, 0, 0}) + leDouble(1234.5));
    EXPECT_EQ(written([](TXLSWriter& w) {
                  // Font index 2 shows as 0x80 in the middle attribute byte, the same place the
                  // attribute cases below put it.
                  w.FontIndex = 2;
                  w.WriteNumber(300, 0, -0.125);
              }),
              bytes({3, 0, 15, 0, 0x2C, 0x01, 0, 0, 0, 0x80, 0}) + leDouble(-0.125))
        << "a number has no flags but the current font";
}

struct AttributeCase {
    std::uint8_t fontIndex;
    unsigned flags;
    std::string expected;
};

// Each case writes a one-letter text at row 0, column 0 and checks only its three attribute bytes;
// 0x07FF, for example, sets the first byte to 0x80 | 0x40, the second to font 3's 0xC0, and the
// third to 0x80 | 0x40 | 0x20 | 0x10 | 0x08 | 1 = 0xF9, with alignment 1 from 0x0080, the first
// alignment flag present.
TEST_F(Writer, AttributeBytes) {
    const std::vector<AttributeCase> cases = {
        {3, 0x78, bytes({0x00, 0xC0, 0x78})},  // four borders in font 3
        {0, 0x0001, bytes({0x80, 0, 0})},
        {0, 0x0002, bytes({0x40, 0, 0})},
        {1, 0x0004, bytes({0, 0x40, 0x80})},  // shaded
        {2, 0x0008, bytes({0, 0x80, 0x40})},
        {0, 0x0010, bytes({0, 0, 0x20})},
        {0, 0x0020, bytes({0, 0, 0x10})},
        {0, 0x0040, bytes({0, 0, 0x08})},
        {0, 0x0080, bytes({0, 0, 1})},
        {0, 0x0100, bytes({0, 0, 2})},
        {0, 0x0200, bytes({0, 0, 3})},
        {0, 0x0400, bytes({0, 0, 4})},
        {0, 0x0180, bytes({0, 0, 1})},  // the first alignment present wins
        {0, 0x0300, bytes({0, 0, 2})},
        {0, 0x0600, bytes({0, 0, 3})},
        {4, 0, bytes({0, 0, 0})},  // a font index beyond 3 is font 0
        {255, 0, bytes({0, 0, 0})},
        {3, 0x07FF, bytes({0xC0, 0xC0, 0xF9})},
        {0, 0xF800, bytes({0, 0, 0})},  // flags the format has no bit for
    };
    for (const AttributeCase& c : cases) {
        const std::string sheetBytes = written([&](TXLSWriter& w) {
            w.FontIndex = c.fontIndex;
            w.WriteLabel(0, 0, c.flags, "a");
        });
        // A text record of "a" is 4 header bytes, 4 of position, 3 attribute bytes, a length byte
        // and the letter, 13 bytes, with the attributes at offset 8.
        ASSERT_EQ(sheetBytes.size(), 13u);
        EXPECT_EQ(sheetBytes.substr(8, 3), c.expected)
            << "font " << int(c.fontIndex) << ", flags 0x" << std::hex << c.flags;
    }
}

struct RefusedCall {
    const char* what;
    std::function<void(TXLSWriter&)> call;
    const char* error;
};

// A call the format cannot hold throws and leaves no trace of a record: the
// file holds exactly the records before it.
TEST_F(Writer, ValuesOutsideTheFormatAreRefused) {
    const std::vector<RefusedCall> cases = {
        {"text row above 65535", [](TXLSWriter& w) { w.WriteLabel(65536, 0, 0, "a"); },
         "Row 65536 is outside the sheet (0 to 65535)"},
        {"negative text row", [](TXLSWriter& w) { w.WriteLabel(-1, 0, 0, "a"); },
         "Row -1 is outside the sheet (0 to 65535)"},
        {"text column 256", [](TXLSWriter& w) { w.WriteLabel(0, 256, 0, "a"); },
         "Column 256 is outside the sheet (0 to 255)"},
        {"number row above 65535", [](TXLSWriter& w) { w.WriteNumber(70000, 0, 1); },
         "Row 70000 is outside the sheet (0 to 65535)"},
        {"negative number column", [](TXLSWriter& w) { w.WriteNumber(0, -1, 1); },
         "Column -1 is outside the sheet (0 to 255)"},
        {"width of 256 characters", [](TXLSWriter& w) { w.WriteColWidth(1, 1, 256); },
         "Column width 256 is outside 0 to 255"},
        {"negative width", [](TXLSWriter& w) { w.WriteColWidth(1, 1, -1); },
         "Column width -1 is outside 0 to 255"},
        {"column 0 (they count from 1)", [](TXLSWriter& w) { w.WriteColWidth(0, 2, 10); },
         "Columns 0 to 2 are not a range of 1 to 256"},
        {"column 257", [](TXLSWriter& w) { w.WriteColWidth(250, 257, 10); },
         "Columns 250 to 257 are not a range of 1 to 256"},
        {"reversed range", [](TXLSWriter& w) { w.WriteColWidth(5, 4, 10); },
         "Columns 5 to 4 are not a range of 1 to 256"},
        {"font name of 256 bytes", [](TXLSWriter& w) { w.WriteFont(std::string(256, 'F'), 10, 0); },
         "Font name of 256 bytes is too long (at most 255)"},
        {"font height over 16 bits", [](TXLSWriter& w) { w.WriteFont("Arial", 3277, 0); },
         "Font size 3277 is outside 0 to 3276"},
        {"negative font size", [](TXLSWriter& w) { w.WriteFont("Arial", -8, 0); },
         "Font size -8 is outside 0 to 3276"},
        {"fifth font",
         [](TXLSWriter& w) {
             for (int i = 0; i < 5; ++i) w.WriteFont("A", 10, 0);
         },
         "A sheet holds at most 4 fonts"},
    };
    // Every case opens a fresh writer on the same file, so the expected bytes are just the
    // beginning and end records around whatever the refused call kept.
    for (const RefusedCall& c : cases) {
        SCOPED_TRACE(c.what);
        TXLSWriter writer(file);
        writer.WriteBOF();
        EXPECT_EQ(errorOf([&] { c.call(writer); }), c.error);
        writer.WriteEOF();
        writer.close();
        std::string expected = bytes({0x09, 0x08, 6, 0, 0, 0, 0x10, 0, 0, 0});
        // Only the fifth-font case keeps bytes, the four fonts accepted before the throw, each
        // with 4 + 1 + 1 = 6 bytes; the case is found by its text, so renaming it breaks this
        // check.
        if (std::string(c.what) == "fifth font") {
            for (int i = 0; i < 4; ++i) expected += bytes({0x31, 0, 6, 0, 200, 0, 0, 0, 1}) + "A";
        }
        EXPECT_EQ(test::readFile(file), expected + bytes({0x0A, 0, 0, 0}));
    }
}

TEST_F(Writer, ReplacesAnExistingFileWhole) {
    test::writeFile(file, std::string(1000, 'o'));
    // The old 1000 bytes must be gone entirely, not just overwritten at the front, so only the
    // 4-byte end record remains.
    EXPECT_EQ(written([](TXLSWriter& w) { w.WriteEOF(); }), bytes({0x0A, 0, 0, 0}));
    EXPECT_EQ(dir.fileNames(), std::vector<std::string>{"sheet.xls"}) << "no temporary file is left";
}

TEST_F(Writer, AnUnfinishedSheetLeavesTheOldFile) {
    test::writeFile(file, "old sheet");
    {
        // The writer leaves scope without close(), which must keep the old content and leave no
        // other file in the directory.
        TXLSWriter writer(file);
        writer.WriteBOF();
        writer.WriteLabel(0, 0, 0, "new");
    }
    EXPECT_EQ(test::readFile(file), "old sheet");
    EXPECT_EQ(dir.fileNames(), std::vector<std::string>{"sheet.xls"});
}

TEST_F(Writer, AFileThatCannotBeCreatedIsNamed) {
    const std::string missingFolder = dir.path("no such folder/sheet.xls");
    EXPECT_EQ(errorOf([&] { TXLSWriter writer(missingFolder); }), "Cannot create file " + missingFolder);
    // dir.path("") names the temporary directory itself, which exists but cannot be created as a
    // file.
    EXPECT_EQ(errorOf([&] { TXLSWriter writer(dir.path("")); }), "Cannot create file " + dir.path(""))
        << "a folder is no file";
    EXPECT_TRUE(dir.fileNames().empty());
}

TEST_F(Writer, AFileThatCannotBeWrittenAtCloseIsNamed) {
    TXLSWriter writer(file);
    writer.WriteBOF();
    // The folder appears only after the writer is built, so the constructor succeeds and the
    // failure surfaces at close().
    std::filesystem::create_directory(file);  // the target turns into a folder before the file is written
    EXPECT_EQ(errorOf([&] { writer.close(); }), "Error writing file " + file);
}

}  // namespace
}  // namespace torvix::output
