// Table images read and written byte for byte, and every way a damaged image is refused.
#include <gtest/gtest.h>

#include "storage/record_values.h"
#include "storage/store_error.h"
#include "storage/table_image.h"
#include "test_support.h"

namespace torvix::storage {
namespace {

using test::ImageBuilder;
using test::le16;
using test::le32;

// Only the partial-open flag is set. load returns a null cursor on failure, with the reason in
// message.
image::LoadResult loadBytes(const std::string& bytes, bool partial = false) {
    image::LoadOptions options;
    options.partialOpen = partial;
    return image::load(bytes, options);
}

// Returns the field's stored bytes as they are, located through the cursor's index of the field by
// name. No display conversion is applied.
std::string textAt(const TStoreCursor& cursor, std::size_t row, const char* field) {
    return std::string(
        record::bytesAt(cursor.records()[row]->data, cursor.fields()[cursor.fieldIndex(field)]));
}

std::int64_t integerAt(const TStoreCursor& cursor, std::size_t row, const char* field) {
    return record::integerAt(cursor.records()[row]->data, cursor.fields()[cursor.fieldIndex(field)]);
}

TEST(ImageFormat, EmptyTableWithoutNotesEndsAfterTheSection) {
    const std::string bytes = ImageBuilder().descriptor("XXX.ID i").build();
    ASSERT_EQ(bytes.size(), 17u + std::string("XXX.ID i\x12\x14").size());
    const auto result = loadBytes(bytes);
    ASSERT_NE(result.cursor, nullptr) << result.message;
    EXPECT_EQ(result.cursor->records().size(), 0u);
    EXPECT_EQ(result.cursor->fields()[0].type, FieldType::Integer);
}

// A descriptor is an optional origin and dot, the name, a space, a type letter with optional
// length digits, then "~default~extra". Without an origin the field gets "XXX". 's' without digits
// is length 100, and 'A' is SmallStr of length 10.
TEST(ImageFormat, DescriptorsGiveTypesLengthsOriginsAndDefaults) {
    const std::string bytes = ImageBuilder()
                                  .descriptor("XXX.NAMEPRODUCT s")
                                  .descriptor("ORD.KOMENT s200")
                                  .descriptor("CODE A")
                                  .descriptor("XXX.DT d~TODAY~kept extra")
                                  .descriptor("XXX.PRICE f~1.5")
                                  .build();
    const auto result = loadBytes(bytes);
    ASSERT_NE(result.cursor, nullptr) << result.message;
    const auto& f = result.cursor->fields();
    EXPECT_EQ(f[0].type, FieldType::String);
    EXPECT_EQ(f[0].declaredLength, 100);
    EXPECT_EQ(f[1].origin, "ORD");
    EXPECT_EQ(f[1].declaredLength, 200);
    EXPECT_EQ(f[2].origin, "XXX");
    EXPECT_EQ(f[2].name, "CODE");
    EXPECT_EQ(f[2].type, FieldType::SmallStr);
    EXPECT_EQ(f[2].declaredLength, 10);
    EXPECT_EQ(f[3].defaultValue, "TODAY");
    EXPECT_EQ(f[3].extra, "kept extra");
    EXPECT_EQ(f[4].defaultValue, "1.5");
    EXPECT_EQ(f[4].extra, "");

    // Written back: origins and the ~ parts as loaded; String with its digits.
    const std::string written = image::write(*result.cursor);
    EXPECT_NE(written.find("XXX.NAMEPRODUCT s100\x12ORD.KOMENT s200\x12XXX.CODE A\x12"
                           "XXX.DT d~TODAY~kept extra\x12XXX.PRICE f~1.5~\x12\x14"),
              std::string::npos);
}

// The record header lists a byte count per field. A String's count of 4 covers its length prefix,
// followed here by 3 text bytes. The SmallStr count of 5 is the text itself, and a count of 0
// leaves the integer at zero.
TEST(ImageFormat, RecordValuesAreStoredOnlyWhenNotEmpty) {
    // A String of declared length 200 holding "abc", a SmallStr of N = 10
    // holding "12345", then an integer that is zero and so takes no bytes.
    const std::string bytes = ImageBuilder()
                                  .descriptor("XXX.S s200")
                                  .descriptor("XXX.SS A")
                                  .descriptor("XXX.I i")
                                  .record({4, 5, 0}, le32(3) + "abc" + "12345")
                                  .build();
    const auto result = loadBytes(bytes);
    ASSERT_NE(result.cursor, nullptr) << result.message;
    EXPECT_EQ(textAt(*result.cursor, 0, "S"), "abc");
    EXPECT_EQ(textAt(*result.cursor, 0, "SS"), "12345");
    EXPECT_EQ(integerAt(*result.cursor, 0, "I"), 0);
    // The engine writes the very same bytes back.
    EXPECT_EQ(image::write(*result.cursor), bytes);
}

// The fresh buffer leaves every field empty, so no value bytes follow and the record ends in one
// zero byte per field.
TEST(ImageFormat, AllEmptyRecordIsOnlyItsHeader) {
    std::vector<FieldDef> defs = {{"A", DataType::Integer}, {"B", DataType::String, 10},
                                  {"C", DataType::Float},   {"D", DataType::Boolean},
                                  {"E", DataType::Memo},    {"F", DataType::String, 80}};
    auto cursor = image::load(image::emptyImage(defs), {}).cursor;
    ASSERT_NE(cursor, nullptr);
    // newBuffer gives a blank record and appendInserted adds it to the cursor.
    cursor->appendInserted(cursor->newBuffer());
    const std::string bytes = image::write(*cursor);
    EXPECT_EQ(bytes.substr(bytes.size() - defs.size()), std::string(defs.size(), '\0'));
    auto reread = loadBytes(bytes).cursor;
    ASSERT_NE(reread, nullptr);
    ASSERT_EQ(reread->records().size(), 1u);
    for (const TStoreField& field : reread->fields()) {
        EXPECT_TRUE(record::isEmpty(reread->records()[0]->data, field)) << field.name;
    }
}

// The counts give each type's width. Two bytes are used for l and b; four for i, d, v, a, and for
// the length prefix of s, o, m, r, g; eight for e, f, c, t; and 3 text bytes for the SmallStr of N
// = 5. The 16-bit 0xFFFF in L reads as -7 only through its own value; 0xFFFF in B reads as 1 yet
// is written back unchanged. Currency displays with a comma. The single auto-increment value 1
// sets the counter.
TEST(ImageFormat, EverySixteenTypesRoundTrip) {
    const std::string bytes =
        ImageBuilder()
            .descriptor("XXX.L l")
            .descriptor("XXX.I i")
            .descriptor("XXX.E e")
            .descriptor("XXX.B b")
            .descriptor("XXX.F f")
            .descriptor("XXX.C c")
            .descriptor("XXX.D d")
            .descriptor("XXX.V v")
            .descriptor("XXX.T t")
            .descriptor("XXX.A a")
            .descriptor("XXX.SS 5")
            .descriptor("XXX.S s50")
            .descriptor("XXX.O o")
            .descriptor("XXX.M m")
            .descriptor("XXX.R r")
            .descriptor("XXX.G g")
            .notes("ticker text")
            .record({2, 4, 8, 2, 8, 8, 4, 4, 8, 4, 3, 4, 4, 4, 4, 4},
                    le16(static_cast<std::uint16_t>(-7)) + le32(123456) + test::le64(1ULL << 40) +
                        le16(0xFFFF) + test::leDouble(2.5) + test::leDouble(125.5) + le32(739000) +
                        le32(3600000) + test::leDouble(739000.0 * 86400000 + 1000) + le32(1) + "abc" +
                        le32(5) + "hello" + le32(3) + std::string("\0\1\2", 3) + le32(4) + "memo" + le32(3) +
                        "rtf" + le32(2) + "gp")
            .build();
    const auto result = loadBytes(bytes);
    ASSERT_NE(result.cursor, nullptr) << result.message;
    const TStoreCursor& c = *result.cursor;
    EXPECT_EQ(integerAt(c, 0, "L"), -7);
    EXPECT_EQ(integerAt(c, 0, "E"), 1LL << 40);
    EXPECT_EQ(integerAt(c, 0, "B"), 1);
    EXPECT_EQ(record::displayText(c.records()[0]->data, c.fields()[c.fieldIndex("C")]), "125,5");
    EXPECT_EQ(textAt(c, 0, "O"), std::string("\0\1\2", 3));
    EXPECT_EQ(c.notes, "ticker text");
    EXPECT_EQ(c.lastAutoInc(), 1);
    EXPECT_EQ(image::write(*result.cursor), bytes);
}

// Records come back ordered by the auto-increment field, so 5, 2, 9 become 2, 5, 9. A new record
// takes the highest value plus one, which is 10.
TEST(ImageFormat, AutoIncOrderAndCounterComeFromTheRecords) {
    const std::string bytes = ImageBuilder()
                                  .descriptor("XXX.ID a")
                                  .record({4}, le32(5))
                                  .record({4}, le32(2))
                                  .record({4}, le32(9))
                                  .build();
    auto cursor = loadBytes(bytes).cursor;
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(integerAt(*cursor, 0, "ID"), 2);
    EXPECT_EQ(integerAt(*cursor, 1, "ID"), 5);
    EXPECT_EQ(integerAt(*cursor, 2, "ID"), 9);
    RecordEntry* added = cursor->appendInserted(cursor->newBuffer());
    EXPECT_EQ(record::integerAt(added->data, cursor->fields()[0]), 10);
}

// Ten records are declared but nine written. A normal load fails, while partialOpen keeps the nine
// that were read and still reports the same mismatch message.
TEST(ImageFormat, ShortImageFailsOrOpensPartially) {
    ImageBuilder builder;
    builder.descriptor("XXX.ID i").recordCount(10);
    for (int i = 1; i <= 9; ++i) builder.record({4}, le32(static_cast<std::uint32_t>(i)));
    const std::string bytes = builder.build();

    const auto failed = loadBytes(bytes);
    EXPECT_EQ(failed.cursor, nullptr);
    EXPECT_EQ(failed.message, "Number of records read (9) does not match declared record count (10)");

    const auto partial = loadBytes(bytes, true);
    ASSERT_NE(partial.cursor, nullptr);
    EXPECT_EQ(partial.cursor->records().size(), 9u);
    EXPECT_EQ(partial.message, failed.message);
}

// The acceptance callback drops the odd IDs, and dropped records do not count as missing. Progress
// is reported after each of the six records, rounded: 1/6 gives 17 and 5/6 gives 83.
TEST(ImageFormat, AcceptanceTestKeepsChosenRecordsWithoutCountError) {
    ImageBuilder builder;
    builder.descriptor("XXX.ID i");
    for (int i = 1; i <= 6; ++i) builder.record({4}, le32(static_cast<std::uint32_t>(i)));
    image::LoadOptions options;
    options.accept = [](const TStoreCursor& c, const unsigned char* rec) {
        return record::integerAt(rec, c.fields()[0]) % 2 == 0;
    };
    std::vector<int> percents;
    options.progress = [&](int p) { percents.push_back(p); };
    const auto result = image::load(builder.build(), options);
    ASSERT_NE(result.cursor, nullptr) << result.message;
    EXPECT_EQ(result.cursor->records().size(), 3u);
    EXPECT_EQ(percents, (std::vector<int>{17, 33, 50, 67, 83, 100}));
}

// Each parameter carries a readable name, the raw image and the exact message expected.
struct DamagedImage {
    const char* name;
    std::string bytes;
    std::string message;
};

// gtest uses this overload, so a failure prints the case name instead of raw image bytes.
void PrintTo(const DamagedImage& image, std::ostream* out) {
    *out << image.name;
}

class DamagedImages : public ::testing::TestWithParam<DamagedImage> {};

TEST_P(DamagedImages, AreRefusedWithTheirMessage) {
    const auto result = loadBytes(GetParam().bytes);
    EXPECT_EQ(result.cursor, nullptr);
    EXPECT_EQ(result.message, GetParam().message);
}

const std::string kStringAndSmall = "XXX.NAME s10";

// Cases cover: too few bytes to reach the kind, an unknown kind 'Q', and an 'E' image whose text
// is cut at the zero byte. Others are a header cut off, a section size beyond the image, a section
// shorter than declared, and an empty descriptor between separators. Also refused are an unknown
// type letter, four bytes for a SmallStr of N = 3, a String count other than 4, and length 8192
// for s10. A BLOB length of 0xFFFFFFFF reads as -1, a value cut short leaves zero records read,
// and a notes length of 50 has only five bytes after it. Record numbers in messages start at 1.
INSTANTIATE_TEST_SUITE_P(
    ImageFormat, DamagedImages,
    ::testing::Values(
        DamagedImage{"TooShortForKind", "\x05\0\0", "Buffer structure corruption!"},
        DamagedImage{"UnknownKind", ImageBuilder().kind('Q').descriptor("XXX.A i").build(),
                     "Buffer structure corruption!"},
        DamagedImage{"ErrorImageCarriesItsText",
                     le32(20) + "ENo price for you" + std::string(1, '\0') + "junk", "No price for you"},
        DamagedImage{"EndsInsideHeader", le32(0) + "S" + le32(0) + le32(1), "Buffer structure corruption!"},
        DamagedImage{"DescriptorLengthTooLarge", le32(0) + "S" + le32(0) + le32(1) + le32(100000),
                     "Buffer structure corruption!"},
        DamagedImage{"DescriptorSectionCutShort", le32(0) + "S" + le32(0) + le32(1) + le32(50) + "XXX.A i",
                     "Buffer structure corruption!"},
        DamagedImage{"EmptyDescriptor",
                     ImageBuilder().fieldCount(2).rawDescriptorSection("XXX.A i\x12\x12\x14").build(),
                     "Error in buffer structure (field description section)"},
        DamagedImage{"UnknownTypeCharacter", ImageBuilder().descriptor("XXX.A q").build(),
                     "Error in buffer structure (field description section)"},
        DamagedImage{"FieldHeaderTooLarge",
                     ImageBuilder()
                         .descriptor("XXX.ID i")
                         .descriptor("XXX.N 3")
                         .record({4, 4}, le32(1) + "abcd")
                         .build(),
                     "Field 'N' has wrong length 4 in record 1"},
        DamagedImage{"StringHeaderNotFour",
                     ImageBuilder().descriptor(kStringAndSmall).record({3}, "abc").build(),
                     "Field 'NAME' has wrong length 3 in record 1"},
        DamagedImage{"StringLengthOutOfRange",
                     ImageBuilder()
                         .descriptor("XXX.ID i")
                         .descriptor(kStringAndSmall)
                         .record({4, 0}, le32(1))
                         .record({0, 4}, le32(8192))
                         .build(),
                     "String field 'NAME' has wrong length 8192 in record 2"},
        DamagedImage{"NegativeBlobLength",
                     ImageBuilder().descriptor("XXX.PIC o").record({4}, le32(0xFFFFFFFF)).build(),
                     "BLOB field 'PIC' has wrong length -1 in record 1"},
        DamagedImage{"RecordCutInsideValue",
                     ImageBuilder().descriptor(kStringAndSmall).record({4}, le32(10) + "abc").build(),
                     "Number of records read (0) does not match declared record count (1)"},
        DamagedImage{"NotesLongerThanImage",
                     ImageBuilder().descriptor("XXX.A i").recordCount(0).build() + "*" + le16(50) + "short",
                     "Buffer structure corruption!"}),
    [](const auto& instance) { return std::string(instance.param.name); });

// Every prefix, from empty to one byte short, must fail with a non-empty message and no cursor.
// Only the complete image loads.
TEST(ImageFormat, TruncationAnywhereNeverCrashes) {
    const std::string bytes = ImageBuilder()
                                  .descriptor("XXX.ID a")
                                  .descriptor("XXX.NAME s40")
                                  .descriptor("XXX.MEMO m")
                                  .notes("notes")
                                  .record({4, 4, 4}, le32(1) + le32(3) + "abc" + le32(2) + "xy")
                                  .record({4, 0, 0}, le32(2))
                                  .build();
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        const auto result = loadBytes(bytes.substr(0, n));
        EXPECT_EQ(result.cursor, nullptr) << "length " << n;
        EXPECT_FALSE(result.message.empty());
    }
    EXPECT_NE(loadBytes(bytes).cursor, nullptr);
}

// Integer maps to 'i' and Word to 'l'. A String without a length gets a bare 's', which loads as
// 100. NAME of 35 is written with letter 'Z', while 36 stays "s36". The space in "LONG NAME"
// becomes an underscore.
TEST(ImageFormat, CreatedImageFollowsTheDefinitions) {
    const std::vector<FieldDef> defs = {{"N", DataType::Integer, 0, true},
                                        {"KOMENT", DataType::String, 0, true},
                                        {"NAME", DataType::String, 35},
                                        {"LONG NAME", DataType::String, 36},
                                        {"W", DataType::Word}};
    const std::string bytes = image::emptyImage(defs);
    const std::string section =
        "XXX.N i\x12XXX.KOMENT s\x12XXX.NAME Z\x12XXX.LONG_NAME s36\x12XXX.W l\x12\x14";
    // The header is the total size (section plus the 17 header bytes), 'S', a zero value, five
    // fields and the section size.
    EXPECT_EQ(bytes, le32(static_cast<std::uint32_t>(section.size() + 17)) + "S" + le32(0) + le32(5) +
                         le32(static_cast<std::uint32_t>(section.size())) + section);
    const auto cursor = loadBytes(bytes).cursor;
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->fields()[1].declaredLength, 100);  // the default string size
}

}  // namespace
}  // namespace torvix::storage
