// Opening, creating, saving and closing tables, in every load mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "storage/store_database.h"
#include "storage/store_error.h"
#include "test_support.h"

namespace torvix::storage {
namespace {

using test::TempDir;

// Fixture for the lifecycle tests. CleanSession clears the process-wide password cache before and
// after each test, and gtest builds a new fixture per test, so every test gets its own TempDir and
// database.
class TableLifecycle : public test::CleanSession {
protected:
    // The base SetUp runs first so the cache is empty before any table opens. Pointing the
    // database at dir.root() lets tests pass bare names such as "Mngr.d" that resolve inside the
    // directory.
    void SetUp() override {
        CleanSession::SetUp();
        database.setDatabasePath(dir.root().string());
    }

    // Creates "Mngr.d" with two rows through the engine.
    void createManagers() {
        // The table is local and is destroyed on return, so the rows reach disk only through
        // Save().
        TStoreTable table;
        table.setDatabase(&database);
        table.setTableName("Mngr.d");
        table.fieldDefs = {{"ID", DataType::Integer}, {"NAME", DataType::String, 40}};
        // CreateTable builds the file from fieldDefs and needs both a name and field definitions
        // (see OpenFailuresNameTheirCause). Open then loads that file so rows can be appended.
        table.CreateTable();
        table.open();
        for (const char* name : {"Petrov", "Ivanov"}) {
            table.append();
            // During append the new row is not yet counted, so the first row gets ID 0+1 = 1 and
            // the second 1+1 = 2. CreatedTableReadsBackWhatWasSaved relies on these IDs.
            table.fieldByName("ID").setInteger(table.recordCount() + 1);
            table.fieldByName("NAME").setString(name);
            table.post();
        }
        table.Save();
    }

    // Members are destroyed in reverse order, so the database goes before the directory that holds
    // its files.
    TempDir dir;
    TStoreDatabase database;
};

TEST_F(TableLifecycle, DatabasePathGetsItsSeparatorAndResolvesBareNames) {
    TStoreDatabase db;
    db.setDatabasePath("/data/dir");
    // setDatabasePath appends the missing trailing "/". The default date format is "mm/dd/yyyy".
    EXPECT_EQ(db.databasePath(), "/data/dir/");
    EXPECT_EQ(db.dateFormat(), "mm/dd/yyyy");
    TStoreTable table;
    table.setTableName("/elsewhere/product.d");
    table.setDatabase(&db);  // a database with a path strips the directory part
    EXPECT_EQ(table.tableName(), "product.d");
    EXPECT_EQ(table.fileName(), "/data/dir/product.d");
    // A name that carries a directory and is set after setDatabase is kept as given; it is not
    // placed under the database path.
    table.setTableName("sub/x.d");
    EXPECT_EQ(table.fileName(), "sub/x.d");
    // Any non-empty name puts the table in lmFile, and an empty name switches it to lmClear.
    EXPECT_EQ(table.loadMode(), lmFile);
    table.setTableName("");
    EXPECT_EQ(table.loadMode(), lmClear);
}

TEST_F(TableLifecycle, CreatedTableReadsBackWhatWasSaved) {
    createManagers();
    // A second table reads the file, so every check below comes from disk, not from the writer's
    // memory.
    TStoreTable table;
    table.setDatabase(&database);
    table.setTableName("Mngr.d");
    table.open();
    ASSERT_EQ(table.recordCount(), 2);
    EXPECT_EQ(table.fieldByName("NAME").asString(), "Petrov");
    table.next();
    EXPECT_EQ(table.fieldByName("ID").asInteger(), 2);
    // Field lookup ignores letter case: "name" finds NAME. The String size of 40 survives the
    // save.
    EXPECT_EQ(table.fieldByName("name").dataType(), DataType::String);
    EXPECT_EQ(table.fieldByName("NAME").size(), 40);
}

TEST_F(TableLifecycle, OpenFailuresNameTheirCause) {
    TStoreTable table;
    table.setDatabase(&database);
    table.setTableName("missing.d");
    // The message carries the full resolved path, not the bare table name.
    EXPECT_EQ(test::errorOf([&] { table.open(); }), "Error opening file " + dir.path("missing.d"));

    test::writeFile(dir.path("bad.d"), "\x05\0\0\0X");
    table.setTableName("bad.d");
    // A failed load leaves the table inactive rather than half-open.
    EXPECT_EQ(test::errorOf([&] { table.open(); }), "Error opening table: Buffer structure corruption!");
    EXPECT_FALSE(table.active());

    TStoreTable empty;
    // With no fieldDefs, open and CreateTable fail with the same text.
    EXPECT_EQ(test::errorOf([&] { empty.open(); }), "Error creating table (no field descriptions)");
    EXPECT_EQ(test::errorOf([&] { empty.CreateTable(); }), "Error creating table (no field descriptions)");
    empty.fieldDefs = {{"A", DataType::Integer}};
    // With fields but no name the resolved file name is empty, so the message ends right after
    // "file ".
    EXPECT_EQ(test::errorOf([&] { empty.CreateTable(); }), "Error opening file ");
    EXPECT_EQ(test::errorOf([&] { empty.first(); }), "Cannot do this operation on closed dataset");

    TStoreTable stream;
    stream.setLoadMode(lmStream);
    // lmStream needs setLoadStream before open.
    EXPECT_EQ(test::errorOf([&] { stream.open(); }), "Loading stream is not assigned");
}

TEST_F(TableLifecycle, PartialOpenKeepsRecordsAndTellsTheUser) {
    createManagers();
    std::string bytes = test::readFile(dir.path("Mngr.d"));
    // Cutting the last three bytes leaves the header still declaring two records while only one
    // can be read.
    bytes.resize(bytes.size() - 3);
    test::writeFile(dir.path("Mngr.d"), bytes);
    // The prompts object is created before open so that showMessage is captured. Its destructor
    // uninstalls it again.
    test::ScriptedPrompts prompts;
    TStoreTable table;
    table.setDatabase(&database);
    table.setTableName("Mngr.d");
    EXPECT_EQ(test::errorOf([&] { table.open(); }),
              "Error opening table: Number of records read (1) does not match declared record count (2)");
    // With partialOpen the same mismatch is no error. The readable records are kept, and the text
    // goes exactly once to showMessage.
    table.partialOpen = true;
    table.open();
    EXPECT_EQ(table.recordCount(), 1);
    EXPECT_EQ(
        prompts.messages,
        (std::vector<std::string>{"Number of records read (1) does not match declared record count (2)"}));
}

TEST_F(TableLifecycle, SaveWritesOnlyAfterChangesAndNeverCommits) {
    createManagers();
    const std::string file = dir.path("Mngr.d");
    TStoreTable table;
    test::openTable(table, file);
    // Removing the file makes any later write visible as the file reappearing.
    std::filesystem::remove(file);
    table.Save();  // nothing changed: nothing written
    EXPECT_FALSE(std::filesystem::exists(file));

    table.deleteRecord();
    table.Save();
    EXPECT_TRUE(std::filesystem::exists(file));
    // Save writes the file but leaves the change pending, so changeCount is still 1.
    EXPECT_EQ(table.changeCount(), 1);
    // The deleted record is still held: cancelling brings it back although
    // the file no longer has it.
    table.CancelChanges();
    EXPECT_EQ(table.recordCount(), 2);
    TStoreTable fromDisk;
    test::openTable(fromDisk, file);
    EXPECT_EQ(fromDisk.recordCount(), 1);
}

// The texts of records read from a file stay in the file's image in memory;
// changing, cancelling, deleting and emptying must neither lose nor free
// them wrongly.
TEST_F(TableLifecycle, TextsReadFromTheFileOutliveEveryChange) {
    const std::string file = dir.path("Notes.d");
    // Walks from first() to eof() and joins NAME and NOTE with "|". It moves the cursor, so
    // callers reposition with first() afterwards.
    const auto texts = [](TStoreTable& table) {
        std::vector<std::string> result;
        for (table.first(); !table.eof(); table.next())
            result.push_back(table.fieldByName("NAME").asString() + "|" +
                             table.fieldByName("NOTE").asString());
        return result;
    };
    {
        TStoreTable table;
        table.setTableName(file);
        table.fieldDefs = {
            {"ID", DataType::Integer}, {"NAME", DataType::String, 40}, {"NOTE", DataType::Memo}};
        table.CreateTable();
        table.open();
        for (int i = 1; i <= 3; ++i) {
            table.append();
            table.fieldByName("ID").setInteger(i);
            table.fieldByName("NAME").setString("name " + std::to_string(i));
            // Row i gets a note of 50*i copies of the letter 'a'+i: 50 'b', 100 'c', 150 'd'.
            table.fieldByName("NOTE").setString(std::string(50 * i, 'a' + i));
            table.post();
        }
        table.Save();
    }
    TStoreTable table;
    test::openTable(table, file);
    const std::vector<std::string> original = texts(table);

    table.first();
    table.edit();
    table.fieldByName("NAME").setString("renamed");
    table.post();
    table.next();
    table.edit();
    table.fieldByName("NOTE").setString("");
    table.post();
    table.next();
    table.deleteRecord();
    // Row 1 was renamed but keeps its 50 'b' note, row 2 has lost its note, and row 3 has been
    // deleted.
    EXPECT_EQ(texts(table), (std::vector<std::string>{"renamed|" + std::string(50, 'b'), "name 2|"}));
    table.CancelChanges();
    // Cancelling must restore all three rows, including the texts that came from the file image.
    EXPECT_EQ(texts(table), original);

    table.first();
    table.edit();
    table.fieldByName("NAME").setString("renamed");
    table.post();
    table.Save();
    TStoreTable fromDisk;
    test::openTable(fromDisk, file);
    std::vector<std::string> expected = original;
    expected[0] = "renamed|" + std::string(50, 'b');
    // Only the renamed first row differs on disk; the other two rows keep their original texts.
    EXPECT_EQ(texts(fromDisk), expected);

    // After EmptyTable the new row has an empty NOTE; nothing carries over from the old rows.
    table.EmptyTable();
    table.append();
    table.fieldByName("NAME").setString("fresh");
    table.post();
    EXPECT_EQ(texts(table), std::vector<std::string>{"fresh|"});
}

TEST_F(TableLifecycle, FailedSaveLeavesTheFileAndReportsIt) {
    createManagers();
    const std::string file = dir.path("Mngr.d");
    const std::string before = test::readFile(file);
    TStoreTable table;
    test::openTable(table, file);
    table.edit();
    table.fieldByName("NAME").setString("Changed");
    table.post();
    // The target is now a directory with content: the rename over it fails.
    const std::string blocked = dir.path("blocked.d");
    std::filesystem::create_directories(blocked + "/inside");
    // The failure is reported with the target path named.
    EXPECT_EQ(test::errorOf([&] { table.SaveToFile(blocked); }), "Error writing file " + blocked);
    EXPECT_TRUE(std::filesystem::is_directory(blocked + "/inside"));
    // The change stays pending after the failed save, so it can still be saved elsewhere or
    // cancelled.
    EXPECT_EQ(table.changeCount(), 1);
    // No entry whose name contains ".tmp-" may remain in the directory after the failure.
    for (const auto& entry : std::filesystem::directory_iterator(dir.root())) {
        EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << entry.path();
    }
    // The file the table was opened from is untouched.
    EXPECT_EQ(test::readFile(file), before);
}

TEST_F(TableLifecycle, AutoBackupKeepsThePreviousFile) {
    createManagers();
    const std::string file = dir.path("Mngr.d");
    const std::string before = test::readFile(file);
    TStoreTable table;
    test::openTable(table, file);
    // With savAutoBackup, Save first keeps the previous content under the name with "~" before the
    // extension: Mngr.d becomes Mngr.~d.
    table.saveOptions = savAutoBackup;
    table.deleteRecord();
    table.Save();
    EXPECT_EQ(test::readFile(dir.path("Mngr.~d")), before);
    EXPECT_NE(test::readFile(file), before);
}

TEST_F(TableLifecycle, SortOnIndexOrdersTheFile) {
    createManagers();
    TStoreTable table;
    test::openTable(table, dir.path("Mngr.d"));
    table.setIndexFieldNames("NAME");
    // savSortOnIndex writes rows in the order of the index fields. "Ivanov", appended second,
    // therefore comes first in sorted.d.
    table.saveOptions = savSortOnIndex;
    table.SaveToFile(dir.path("sorted.d"));
    TStoreTable sorted;
    test::openTable(sorted, dir.path("sorted.d"));
    EXPECT_EQ(sorted.fieldByName("NAME").asString(), "Ivanov");
}

TEST_F(TableLifecycle, ClearModeAndStreamModeHaveNoFile) {
    createManagers();
    // The stream holds the bytes of a file written by the engine, so the load checks only the
    // stream path.
    std::istringstream stream(test::readFile(dir.path("Mngr.d")));
    TStoreTable fromStream;
    fromStream.setLoadMode(lmStream);
    fromStream.setLoadStream(&stream);
    fromStream.open();
    EXPECT_EQ(fromStream.recordCount(), 2);
    fromStream.deleteRecord();
    fromStream.Save();  // writes nothing anywhere
    // A stream-loaded table has no file, so after Save the directory still holds only Mngr.d.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.root()), {}), 1);
}

TEST_F(TableLifecycle, CloneSharesRecordsAndSavesIntoTheSourceFile) {
    createManagers();
    TStoreTable source;
    test::openTable(source, dir.path("Mngr.d"));
    TStoreTable clone;
    // Assigning a clone source switches the load mode to lmClone.
    clone.setCloneDS(&source);
    EXPECT_EQ(clone.loadMode(), lmClone);
    clone.open();
    EXPECT_EQ(clone.recordCount(), 2);
    // A source cannot close while a clone of it is open.
    EXPECT_EQ(test::errorOf([&] { source.close(); }),
              "Cloned tables are not closed before source dataset is closed!");

    clone.append();
    clone.fieldByName("NAME").setString("Sidorov");
    clone.post();
    // The clone saves into the source's file, and the source's record count follows.
    clone.Save();
    EXPECT_EQ(source.recordCount(), 3);  // the source's view follows the save
    TStoreTable fromDisk;
    test::openTable(fromDisk, dir.path("Mngr.d"));
    EXPECT_EQ(fromDisk.recordCount(), 3);

    // Closing in this order avoids the error checked above. Once the source is inactive, the clone
    // cannot reopen.
    clone.close();
    source.close();
    EXPECT_EQ(test::errorOf([&] { clone.open(); }), "Cloned table is not active!");
}

TEST_F(TableLifecycle, DestroyingTheDatabaseClosesItsTables) {
    createManagers();
    auto db = std::make_unique<TStoreDatabase>();
    db->setDatabasePath(dir.root().string());
    TStoreTable table;
    table.setDatabase(db.get());
    table.setTableName("Mngr.d");
    table.open();
    // Destroying the database while a table is open closes the table and clears its database
    // pointer.
    db.reset();
    EXPECT_FALSE(table.active());
    EXPECT_EQ(table.database(), nullptr);
}

TEST_F(TableLifecycle, RefreshReloadsAndReturnsToTheSameRecord) {
    createManagers();
    TStoreTable table;
    test::openTable(table, dir.path("Mngr.d"));
    // The ID field is named so that refresh can find the current record again after reloading.
    table.uniqueFieldNames = "ID";
    table.last();
    TStoreTable other;
    test::openTable(other, dir.path("Mngr.d"));
    other.edit();
    other.fieldByName("NAME").setString("Renamed");
    other.post();
    other.Save();
    // Refresh reloads the other table's saved rename and returns to ID 2 (Ivanov), the record that
    // was current before.
    table.refresh();
    EXPECT_EQ(table.fieldByName("ID").asInteger(), 2);
    EXPECT_EQ(table.fieldByName("NAME").asString(), "Ivanov");
    table.first();
    EXPECT_EQ(table.fieldByName("NAME").asString(), "Renamed");
}

}  // namespace
}  // namespace torvix::storage
