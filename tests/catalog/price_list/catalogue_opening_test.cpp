// A price list's table taking one catalogue file after another.
#include "catalog/price_list/catalogue_opening.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "catalog/filters/record_filter_hook.h"
#include "core/table_schemas.h"
#include "core/win1251_codec.h"
#include "storage/store_error.h"

namespace torvix::catalog {
namespace {

using Names = std::vector<std::string>;

// Converts a UTF-8 literal to Windows-1251 bytes, the form NAMEPRODUCT holds, so expected names
// compare byte for byte with what asString() returns.
std::string cp(const char* utf8) {
    return core::win1251::fromQString(QString::fromUtf8(utf8));
}

// Creates a catalogue-schema table at the file in the temporary folder, appends one record per
// name and saves it; the returned path is what openCatalogueFile is given.
std::string writeCatalogue(const QTemporaryDir& dir, const char* file,
                           const std::vector<const char*>& names) {
    const std::string path = dir.filePath(file).toStdString();
    storage::TStoreTable table;
    table.setTableName(path);
    table.fieldDefs = core::schemas::catalogue();
    table.CreateTable();
    table.open();
    std::int64_t code = 0;
    for (const char* name : names) {
        table.append();
        table.SetFields("PRODUCTID;NAMEPRODUCT;OUTLET",
                        {storage::Value{++code}, storage::Value{cp(name)}, storage::Value{code % 2}});
        table.post();
    }
    table.Save();
    return path;
}

// Walks from first() to eof(), so only the records that the filter text and the installed record
// test let through are collected.
Names shownNames(storage::TStoreTable& table) {
    Names names;
    for (table.first(); !table.eof(); table.next())
        names.push_back(table.fieldByName("NAMEPRODUCT").asString());
    return names;
}

TEST(CatalogueOpening, TheNextFileIsShownWholeByNameWithNothingLeftOfThePreviousOne) {
    QTemporaryDir dir;
    const std::string first = writeCatalogue(dir, "first.d", {"Свеча", "амортизатор"});
    const std::string second =
        writeCatalogue(dir, "second.d", {"фильтр", "Амортизатор", "ВАЗ колодки", "аккумулятор"});
    storage::TStoreTable table;
    openCatalogueFile(table, first);

    // The previous file shown through a filter text and an attribute filter
    // that no record passes.
    AttributeFilter attributes;
    BoxStates newOnly{};
    newOnly[static_cast<int>(AttributeBox::NewProduct)] = true;
    attributes.applyBoxes(newOnly);
    PhotoDirectory photos;
    storage::TStoreTable comments;
    DescriptionIndex descriptions{comments};
    installRecordFilter(table, attributes, photos, descriptions);
    // The filter text alone would keep "Свеча" (PRODUCTID 1, OUTLET 1), so the empty result below
    // also depends on the attribute test being applied.
    table.setFilter("OUTLET=1");
    table.setFiltered(true);
    ASSERT_TRUE(shownNames(table).empty());

    // Opening the next file on the same table must drop both the previous filter text and the
    // record test installed on it.
    openCatalogueFile(table, second);
    EXPECT_EQ(table.fileName(), second);
    EXPECT_FALSE(table.filtered());
    EXPECT_EQ(table.filter(), "");
    table.setFiltered(true);  // no record test is left to refuse a record either
    // The expected order is by name ignoring case: lower-case "аккумулятор" comes before
    // capitalised "Амортизатор".
    EXPECT_EQ(shownNames(table),
              (Names{cp("аккумулятор"), cp("Амортизатор"), cp("ВАЗ колодки"), cp("фильтр")}));
}

// A good file is opened first, so the check shows that a failed open does not leave the earlier
// file active.
TEST(CatalogueOpening, AFileThatCannotBeReadLeavesTheTableClosed) {
    QTemporaryDir dir;
    storage::TStoreTable table;
    openCatalogueFile(table, writeCatalogue(dir, "product.d", {"Свеча"}));
    QFile broken(dir.filePath("broken.d"));
    // The bytes are plain text with no table structure, so the store cannot read them.
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly) && broken.write("not a table") > 0);
    broken.close();

    EXPECT_THROW(openCatalogueFile(table, dir.filePath("broken.d").toStdString()), storage::StoreError);
    EXPECT_FALSE(table.active());
}

}  // namespace
}  // namespace torvix::catalog
