// Inputs the fuzz targets found to break the engine, each kept with the
// reason it broke it.
#include <gtest/gtest.h>

#include <filesystem>

#include "storage/store_database.h"
#include "storage/store_query.h"
#include "storage/store_table.h"
#include "test_support.h"

namespace torvix::storage {
namespace {

using test::errorOf;

// A source that names a directory used to be read as a table: the directory
// "opened", its size came out as the largest file offset, and the buffer for
// it threw std::bad_alloc instead of the engine's error. A zero byte in the
// name cuts it short to the database directory itself.
TEST(QueryFuzzRegressions, SourceThatIsADirectoryIsNoTable) {
    test::TempDir dir;
    std::filesystem::create_directory(dir.path("Archive.d"));
    TStoreDatabase database;
    database.setDatabasePath(dir.root().string());
    const std::string root = database.databasePath();
    struct Case {
        const char* name;
        std::string sql;
        std::string message;
    };
    const Case cases[] = {
        {"directory with the table extension", "select * from Archive",
         "Error opening file " + root + "Archive.d"},
        // The message is a C string: it ends at the zero byte too.
        {"zero byte in a quoted name", std::string("select * from '\0x'", 18), "Error opening file " + root},
        {"database directory itself", "select * from ''", "Error opening file " + root + ".d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TStoreQuery query;
        query.setDatabase(&database);
        query.setSQL(c.sql);
        EXPECT_EQ(errorOf([&] { query.open(); }), c.message);
        EXPECT_FALSE(query.active());
    }
}

// A condition refused while a source loads (a mask against a number, a mask
// of too many runs) was thrown out of the image reader between reading a record and
// handing it over, so that record and its texts leaked (a sanitizer build
// reports it). The statement fails with the condition's message, the
// same as before.
TEST(QueryFuzzRegressions, ConditionRefusedWhileLoadingLeavesNoRecordBehind) {
    test::TempDir dir;
    {
        TStoreTable table;
        table.fieldDefs = {
            {"ID", DataType::Integer}, {"CODE", DataType::String, 20}, {"NOTE", DataType::Memo}};
        table.open();
        for (int id = 1; id <= 3; ++id) {
            table.append();
            table.fieldByName("ID").setInteger(id);
            table.fieldByName("CODE").setString("code " + std::to_string(id));
            table.fieldByName("NOTE").setString("note");
            table.post();
        }
        table.SaveToFile(dir.path("Parts.d"));
    }
    TStoreDatabase database;
    database.setDatabasePath(dir.root().string());
    std::string manyRuns;  // one run of `%` more than a mask takes
    for (int i = 0; i < 31; ++i) manyRuns += "%a";
    struct Case {
        std::string sql;
        std::string message;
    };
    const Case cases[] = {
        {"select ID from Parts where CODE Like 7", "Error in comparison expression"},
        {"select ID from Parts where CODE Like '" + manyRuns + "'",
         "'" + manyRuns + "' is an invalid mask at (62)"},
        {"select ID from Parts where ID > 1 AND CODE = ID", "Types of compared fields are not equal"},
        {"select ID from Parts where ID = :Code", "no error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        TStoreQuery query;
        query.setDatabase(&database);
        query.setSQL(c.sql);
        EXPECT_EQ(errorOf([&] { query.open(); }), c.message);
    }
}

}  // namespace
}  // namespace torvix::storage
