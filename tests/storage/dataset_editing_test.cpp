// Editing records: states, the change counter, keys, defaults and refusals.
#include <gtest/gtest.h>

#include "storage/date_time.h"
#include "storage/record_values.h"
#include "storage/store_error.h"
#include "test_support.h"

namespace torvix::storage {
namespace {

// An in-memory orders table with three lines: IDD 1..3.
class Editing : public test::CleanSession {
protected:
    void SetUp() override {
        CleanSession::SetUp();
        table.fieldDefs = {
            {"IDD", DataType::Integer}, {"NAME", DataType::String, 10}, {"SUMMA", DataType::Currency}};
        table.open();
        for (int i = 1; i <= 3; ++i) add(i, "line" + std::to_string(i));
        table.CommitChanges();
        table.first();
    }

    void add(int idd, const std::string& name) {
        table.append();
        table.fieldByName("IDD").setInteger(idd);
        table.fieldByName("NAME").setString(name);
        table.post();
    }

    std::vector<std::int64_t> ids() {
        std::vector<std::int64_t> result;
        for (table.first(); !table.eof(); table.next())
            result.push_back(table.fieldByName("IDD").asInteger());
        return result;
    }

    TStoreTable table;
};

TEST_F(Editing, CancelChangesRestoresEveryKindOfChange) {
    table.edit();
    table.fieldByName("NAME").setString("edited");
    table.post();
    table.next();
    table.deleteRecord();
    add(4, "new");
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 3, 4}));
    table.CancelChanges();
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 2, 3}));
    table.first();
    EXPECT_EQ(table.fieldByName("NAME").asString(), "line1");
    EXPECT_EQ(table.changeCount(), 0);
}

TEST_F(Editing, CommitChangesMakesThemPermanent) {
    table.edit();
    table.fieldByName("NAME").setString("edited");
    table.post();
    table.last();
    table.deleteRecord();
    table.CommitChanges();
    table.CancelChanges();
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 2}));
    table.first();
    EXPECT_EQ(table.fieldByName("NAME").asString(), "edited");
}

TEST_F(Editing, DeletedInsertIsGoneForGood) {
    add(4, "temp");
    table.deleteRecord();
    table.CancelChanges();
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 2, 3}));
    add(5, "temp");
    table.deleteRecord();
    EXPECT_EQ(table.exportText('\t').find("temp"), std::string::npos);
}

TEST_F(Editing, ChangeCounterCallsForASaveOnceWhenLeavingZero) {
    int calls = 0;
    table.OnNeedToSaveChange = [&](TStoreDataset&) { ++calls; };
    table.edit();
    table.post();
    table.append();
    table.cancel();
    table.deleteRecord();
    EXPECT_EQ(table.changeCount(), 3);
    EXPECT_EQ(calls, 1);
    table.setNotes("text");
    EXPECT_EQ(table.changeCount(), 4);
    table.CommitChanges();
    EXPECT_EQ(table.changeCount(), 0);
    EXPECT_EQ(calls, 2);  // committing tells the listener too
}

TEST_F(Editing, TextsAreCutToTheirField) {
    table.edit();
    table.fieldByName("NAME").setString("0123456789ABCDEF");
    table.post();
    EXPECT_EQ(table.fieldByName("NAME").asString(), "0123456789");
}

TEST_F(Editing, RefusalsCarryTheirTexts) {
    EXPECT_EQ(test::errorOf([&] { table.fieldByName("NAME").setString("x"); }),
              "Table is not in edit or insert mode");
    EXPECT_EQ(test::errorOf([&] { table.SetFields("NAME", {Value{std::string("x")}}); }),
              "Table is not in edit or insert mode");
    table.fieldByName("SUMMA").properties().readOnly = true;
    table.fieldByName("SUMMA").properties().displayLabel = "Sum";
    table.edit();
    EXPECT_EQ(test::errorOf([&] { table.fieldByName("SUMMA").setFloat(1); }), "Field 'Sum' is read only!");
    table.cancel();

    table.readOnly = true;
    EXPECT_EQ(test::errorOf([&] { table.append(); }), "You have read only access, you can not add records!");
    EXPECT_EQ(test::errorOf([&] { table.edit(); }), "Read-only record cannot be changed");
    EXPECT_EQ(test::errorOf([&] { table.deleteRecord(); }), "Read-only record cannot be deleted");
    table.readOnly = false;

    table.EmptyTable();
    EXPECT_EQ(test::errorOf([&] { table.edit(); }), "Number of records is equal to 0");
}

TEST_F(Editing, KeyViolationsAreCheckedOnPost) {
    table.uniqueFieldNames = "IDD";
    table.checkKeyViolation = true;
    table.append();
    table.fieldByName("IDD").setInteger(2);
    EXPECT_EQ(test::errorOf([&] { table.post(); }), "Error saving new record: Key violation");
    EXPECT_EQ(table.state(), DatasetState::Insert);  // the record stays in insert mode
    table.cancel();

    table.first();
    table.edit();
    table.fieldByName("NAME").setString("same key");
    table.post();  // its own key is no violation
    table.edit();
    table.fieldByName("IDD").setInteger(3);
    EXPECT_EQ(test::errorOf([&] { table.post(); }), "Error saving record: Key violation");
    table.cancel();
}

TEST_F(Editing, PostingAChangedCloneRecordFails) {
    TStoreTable clone;
    clone.setCloneDS(&table);
    clone.open();
    table.first();
    table.edit();
    clone.first();
    clone.deleteRecord();
    EXPECT_EQ(test::errorOf([&] { table.post(); }), "Error saving record: Record has been deleted");
    table.cancel();
    EXPECT_EQ(test::errorOf([&] { table.deleteRecord(); }), "Error deleting record: Record has been deleted");
    clone.close();
}

TEST_F(Editing, SetFieldsAssignsSeveralFieldsAtOnce) {
    table.append();
    table.SetFields("IDD;NAME;SUMMA", {Value{std::int64_t{9}}, Value{std::string("nine")}, Value{9.5}});
    table.post();
    EXPECT_EQ(table.fieldByName("NAME").asString(), "nine");
    EXPECT_DOUBLE_EQ(table.fieldByName("SUMMA").asFloat(), 9.5);
}

TEST_F(Editing, StoredRecordsChangedThroughTheStore) {
    table.setIndexFieldNames("NAME");
    table.changeStoredRecords([&](TStoreCursor& store) {
        RecordEntry* second = store.records()[1];
        store.beginEdit(second);
        for (const char* name : {"z edited", "a edited again"}) {
            store.modify(second,
                         [&](unsigned char* values) { record::setBytes(values, store.fields()[1], name); });
        }
        store.remove(store.records()[2]);
        add(4, "dropped");
        store.remove(store.records().back());
        add(5, "line5");
    });
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{2, 1, 5})) << "the view is built anew, in its order";
    EXPECT_GT(table.changeCount(), 0);
    table.CancelChanges();
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 2, 3})) << "the values before the first change come back";
    EXPECT_EQ(table.Lookup("IDD", {Value{std::int64_t{2}}}, "NAME"),
              std::vector<Value>{Value{std::string("line2")}});

    table.changeStoredRecords([](TStoreCursor&) {});
    EXPECT_EQ(table.changeCount(), 0) << "records left as they were are no change";

    const auto failing = [](TStoreCursor& store) {
        store.remove(store.records()[0]);
        throw StoreError("stopped");
    };
    EXPECT_THROW(table.changeStoredRecords(failing), StoreError);
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{2, 3})) << "what was done before the failure shows";
    EXPECT_GT(table.changeCount(), 0);
}

TEST(EditingDefaults, NewRecordsTakeTheirDefaults) {
    test::TempDir dir;
    const std::string file = dir.path("d.d");
    test::writeFile(file, test::ImageBuilder()
                              .descriptor("XXX.DAY d~TODAY~")
                              .descriptor("XXX.STAMP t~NOW~")
                              .descriptor("XXX.CODE s20~UNICOD~")
                              .descriptor("XXX.QTY f~2,5~")
                              .descriptor("XXX.ID a")
                              .build());
    TStoreTable table;
    test::openTable(table, file);
    table.fieldByName("QTY").properties().defaultExpression = "";
    const CivilDateTime now = localNow();
    table.append();
    table.fieldByName("ID").setInteger(77);  // ignored: AutoInc hands out its own
    table.post();
    table.append();
    table.post();
    table.first();
    EXPECT_EQ(table.fieldByName("ID").asInteger(), 1);
    EXPECT_EQ(storedDateFromDateTime(table.fieldByName("DAY").asDateTime()),
              dayNumberFromCivil(now.year, now.month, now.day));
    EXPECT_NEAR(table.fieldByName("STAMP").asDateTime(), table.fieldByName("DAY").asDateTime(), 1.0);
    EXPECT_DOUBLE_EQ(table.fieldByName("QTY").asFloat(), 2.5);
    const std::string code = table.fieldByName("CODE").asString();
    ASSERT_EQ(code.size(), 8u);
    EXPECT_EQ(code.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"),
              std::string::npos);
    table.next();
    EXPECT_EQ(table.fieldByName("ID").asInteger(), 2);
    EXPECT_NE(table.fieldByName("CODE").asString(), code);  // the counter moves on
}

TEST(EditingAutoInc, ChangingStoredValuesKeepsTheNumber) {
    TStoreTable table;
    table.fieldDefs = {{"ID", DataType::AutoInc}, {"NAME", DataType::String, 10}};
    table.open();
    table.append();
    table.post();
    table.changeStoredRecords([](TStoreCursor& store) {
        store.modify(store.records()[0], [&](unsigned char* values) {
            record::setInteger(values, store.fields()[0], 77);
            record::setBytes(values, store.fields()[1], "renamed");
        });
    });
    table.first();
    EXPECT_EQ(table.fieldByName("ID").asInteger(), 1);
    EXPECT_EQ(table.fieldByName("NAME").asString(), "renamed");
}

TEST(EditingCalculated, CalcFieldsFollowTheCurrentRecord) {
    TStoreTable table;
    table.fieldDefs = {{"QTY", DataType::Float}, {"PRICE", DataType::Float}};
    table.addCalculatedField({"TOTAL", DataType::Float});
    table.OnCalcFields = [](TStoreDataset& ds) {
        ds.fieldByName("TOTAL").setFloat(ds.fieldByName("QTY").asFloat() * ds.fieldByName("PRICE").asFloat());
    };
    table.open();
    table.append();
    table.fieldByName("QTY").setFloat(3);
    table.fieldByName("PRICE").setFloat(2.5);
    EXPECT_DOUBLE_EQ(table.fieldByName("TOTAL").asFloat(), 7.5);  // recalculated while typing
    table.post();
    table.append();
    table.fieldByName("QTY").setFloat(1);
    table.post();
    table.first();
    EXPECT_DOUBLE_EQ(table.fieldByName("TOTAL").asFloat(), 7.5);
    table.OnCalcFields = [](TStoreDataset& ds) { ds.fieldByName("QTY").setFloat(0); };
    EXPECT_EQ(test::errorOf([&] { table.next(); }), "Cannot edit CalcFields");
}

}  // namespace
}  // namespace torvix::storage
