// Inputs the fuzz targets found to break the engine, each kept with the
// reason it broke it.
#include <gtest/gtest.h>

#include <filesystem>

#include "storage/store_database.h"
#include "storage/store_query.h"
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
        {"directory with the table extension", "select * from Archive", "Error opening file " + root + "Archive.d"},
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

}  // namespace
}  // namespace torvix::storage
