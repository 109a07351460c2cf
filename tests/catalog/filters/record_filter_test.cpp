// The attribute and group filter run by a real catalogue dataset, together
// with its filter text, over a photo folder and a comments table made here.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "catalog/filters/record_filter_hook.h"
#include "core/table_schemas.h"
#include "core/win1251_codec.h"
#include "storage/store_error.h"
#include "storage/store_table.h"

namespace torvix::catalog {
namespace {

using Ids = std::vector<std::int64_t>;

// Converts a UTF-8 literal to the Windows-1251 bytes the catalogue stores.
std::string cp(const char* utf8) {
    return core::win1251::fromQString(QString::fromUtf8(utf8));
}

// Indexes the value-initialised array by each enum's value, and leaves every box that is not
// listed false.
BoxStates boxes(std::initializer_list<AttributeBox> ticked) {
    BoxStates states{};
    for (AttributeBox box : ticked) states[static_cast<int>(box)] = true;
    return states;
}

class RecordFilter : public ::testing::Test {
protected:
    // The data files are written first. Then an empty F8.jpg is made, so product 8 alone has a
    // photo. The catalogue is opened from its file and the hook is installed. The text OUTLET=0
    // keeps row 10 out of every case.
    void SetUp() override {
        writeCatalogue();
        writeComments();
        QFile photo(dir.filePath("FOTO/F8.jpg"));
        // A failed ASSERT here ends SetUp early, so a test never runs without the photo folder.
        ASSERT_TRUE(QDir(dir.path()).mkpath("FOTO") && photo.open(QIODevice::WriteOnly));
        photos.setDirectory(dir.filePath("FOTO"));

        catalogue.setTableName(dir.filePath("product.d").toStdString());
        catalogue.open();
        // The hook reads the fixture's filter, photos and descriptions. Changes made to filter
        // later in a test decide the next shown() without reinstalling the hook.
        installRecordFilter(catalogue, filter, photos, descriptions);
        catalogue.setFilter("OUTLET=0");
    }

    void writeCatalogue() {
        storage::TStoreTable table;
        table.setTableName(dir.filePath("product.d").toStdString());
        table.fieldDefs = core::schemas::catalogue();
        table.CreateTable();
        table.open();
        const std::tuple<int, int, const char*, const char*, int> rows[] = {
            {1, 0x80, "", "Фильтры", 0},                 // price lowered
            {2, 0x40, "", "Фильтры", 0},                 // price raised
            {3, 0x02, "", "Свечи", 0},                   // product of the month
            {4, 0x100, "", "Свечи", 0},                  // promotion
            {5, 0x01, "", "Масла", 0},                   // new
            {6, 0, "  000000000000001 ", "Масла", 0},    // seasonal: "1" at position 15
            {7, 0, "00000000000001", "  Щётки ", 0},     // "1" at position 14 only
            {8, 0, "", "Свечи", 0},                      // has a photo
            {9, 0, "", "Масла", 0},                      // has a description
            {10, 0x1C3, "000000000000001", "Свечи", 1},  // everything, but on the OUTLET page
        };
        for (const auto& [id, delta, groupId, group, outlet] : rows) {
            table.append();
            // The field names are separated by semicolons, and the values follow in the same order
            // as the names.
            table.SetFields("PRODUCTID;DELTAPRODUCT;GROUPID;SNAMEGROUP;OUTLET",
                            {storage::Value{std::int64_t{id}}, storage::Value{std::int64_t{delta}},
                             storage::Value{cp(groupId)}, storage::Value{cp(group)},
                             storage::Value{std::int64_t{outlet}}});
            table.post();
        }
        table.Save();
    }

    // Product 9 gets a real comment. Product 1 gets only blanks, so it counts as having no
    // description. The table is saved and closed after writing.
    void writeComments() {
        comments.setTableName(dir.filePath("Comments.d").toStdString());
        comments.fieldDefs = core::schemas::comments();
        comments.CreateTable();
        comments.open();
        for (const auto& [id, text] : {std::pair{9, "Синтетика 5W-40"}, std::pair{1, "  "}}) {
            comments.append();
            comments.SetFields("PRODUCTID;COMMENT",
                               {storage::Value{std::int64_t{id}}, storage::Value{cp(text)}});
            comments.post();
        }
        comments.Save();
        comments.close();
    }

    // setFiltered(true) is called on each pass, and the hook then decides which records of the
    // OUTLET=0 text are kept.
    Ids shown() {
        catalogue.setFiltered(true);
        Ids ids;
        for (catalogue.first(); !catalogue.eof(); catalogue.next())
            ids.push_back(catalogue.fieldByName("PRODUCTID").asInteger());
        return ids;
    }

    QTemporaryDir dir;
    storage::TStoreTable catalogue;
    storage::TStoreTable comments;
    AttributeFilter filter;
    PhotoDirectory photos;
    // descriptions is declared after comments because it is built from comments, and members are
    // initialised in declaration order.
    DescriptionIndex descriptions{comments};
};

// Chosen boxes admit a record that has any one of them, and a chosen group admits its records as
// well. For example, "a group and new products" gives 5 from the box plus 3, 4 and 8 from "Свечи".
// Row 7's stored "  Щётки " still matches "Щётки".
TEST_F(RecordFilter, ChosenAttributesAreAlternativesAndGroupsAdmitInAddition) {
    struct Case {
        const char* what;
        BoxStates boxes;
        QStringList groups;
        Ids ids;
    };
    const std::vector<Case> cases = {
        {"nothing chosen", {}, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"price lowered", boxes({AttributeBox::PriceLowered}), {}, {1}},
        {"price raised", boxes({AttributeBox::PriceRaised}), {}, {2}},
        {"product of the month", boxes({AttributeBox::ProductOfTheMonth}), {}, {3}},
        {"promotion", boxes({AttributeBox::Promotion}), {}, {4}},
        {"photo", boxes({AttributeBox::HasPhoto}), {}, {8}},
        {"description", boxes({AttributeBox::HasDescription}), {}, {9}},
        {"new", boxes({AttributeBox::NewProduct}), {}, {5}},
        {"seasonal", boxes({AttributeBox::Seasonal}), {}, {6}},
        {"lowered or promotion", boxes({AttributeBox::PriceLowered, AttributeBox::Promotion}), {}, {1, 4}},
        {"photo or description", boxes({AttributeBox::HasPhoto, AttributeBox::HasDescription}), {}, {8, 9}},
        {"one group", {}, {QStringLiteral("Свечи")}, {3, 4, 8}},
        {"a group stored with blanks", {}, {QStringLiteral("Щётки")}, {7}},
        {"two groups", {}, {QStringLiteral("Масла"), QStringLiteral("Фильтры")}, {1, 2, 5, 6, 9}},
        {"a group and new products",
         boxes({AttributeBox::NewProduct}),
         {QStringLiteral("Свечи")},
         {3, 4, 5, 8}},
        {"a group unknown to the catalogue", {}, {QStringLiteral("Шины")}, {}},
    };
    // Boxes and groups are both set again for each case, so no choice carries over from the
    // previous one.
    for (const Case& c : cases) {
        filter.applyBoxes(c.boxes);
        filter.setGroups(c.groups);
        EXPECT_EQ(shown(), c.ids) << c.what;
    }
}

TEST_F(RecordFilter, PhotosAndDescriptionsAreAskedOnlyWhenChosen) {
    // Without its file the comments table cannot open: only the description
    // filter notices, and finds no product with a description.
    QFile::remove(dir.filePath("Comments.d"));
    // Counts each report of the unavailable comments table.
    int told = 0;
    descriptions.unavailable = [&](const QString&) { ++told; };
    filter.applyBoxes(boxes({AttributeBox::PriceLowered, AttributeBox::HasPhoto}));
    // Photo and price boxes never touch the missing comments table, so nothing is reported.
    EXPECT_EQ(shown(), (Ids{1, 8}));
    EXPECT_EQ(told, 0);
    filter.applyBoxes(boxes({AttributeBox::HasDescription}));
    EXPECT_EQ(shown(), Ids{});
    EXPECT_EQ(told, 1);
}

// After the hook is removed, the Promotion box still set no longer matters, and all nine OUTLET=0
// rows show.
TEST_F(RecordFilter, RemovedTheFilterTextAloneDecides) {
    filter.applyBoxes(boxes({AttributeBox::Promotion}));
    EXPECT_EQ(shown(), (Ids{4}));
    removeRecordFilter(catalogue);
    EXPECT_EQ(shown(), (Ids{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

}  // namespace
}  // namespace torvix::catalog
