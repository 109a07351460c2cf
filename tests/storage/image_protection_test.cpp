// Protected tables: the key block, the enciphered region and where passwords come from.
#include <gtest/gtest.h>

#include <cstring>

#include "storage/crc16.h"
#include "storage/sapphire.h"
#include "storage/store_error.h"
#include "test_support.h"

namespace torvix::storage {
namespace {

using test::ScriptedPrompts;
using test::TempDir;

// Every refusal in these tests, a wrong password as much as a damaged key block, is reported with
// this one text.
constexpr const char* kInvalidPassword = "Error opening table: Invalid password. Table cannot be open";

// Fixture that writes small protected tables into a temporary directory of its own.
class ProtectedTable : public test::CleanSession {
protected:
    // A protected table of two order lines with notes.
    std::string makeTable(const std::string& name, const std::string& password) {
        TStoreTable table;
        table.fieldDefs = {{"IDD", DataType::Integer}, {"KOMENT", DataType::String, 200}};
        table.open();
        for (int i = 1; i <= 2; ++i) {
            table.append();
            table.fieldByName("IDD").setInteger(i);
            table.fieldByName("KOMENT").setString("line " + std::to_string(i));
            table.post();
        }
        // The notes are saved inside the enciphered region, where the first test finds them right
        // after the field section.
        table.setNotes("notes");
        // The password is set before SaveToFile, so this save writes the protected image.
        table.setPassword(password);
        const std::string file = dir.path(name);
        table.SaveToFile(file);
        // Setting a password also puts it into the session cache (see
        // PasswordOfAnotherTableIsTriedFromTheCache). Clearing it here makes each later open
        // depend on the password it is given or on a scripted prompt.
        TStoreSession::instance().clearPasswords();
        return file;
    }

    TempDir dir;
};

TEST_F(ProtectedTable, ImageKeepsHeaderPlainAndEnciphersTheRest) {
    const std::string file = makeTable("Orders.d", "wpkezmqtyrnxlb");
    const std::string bytes = test::readFile(file);
    // In a protected image byte 4 holds 'P'.
    ASSERT_EQ(bytes[4], 'P');
    // The field section of this table, separators included, stays in plain text.
    const std::string section = "XXX.IDD i\x12XXX.KOMENT s200\x12\x14";
    // Bytes 45..56 are three 32-bit little-endian values: 2, 2 (the table has two fields and two
    // records) and the section's length. The section itself starts at 57.
    EXPECT_EQ(bytes.substr(45, 12), test::le32(2) + test::le32(2) + test::le32(section.size()));
    EXPECT_EQ(bytes.substr(57, section.size()), section);
    // Neither record text nor the notes may appear as plain bytes anywhere in the file.
    EXPECT_EQ(bytes.find("line 1"), std::string::npos);
    EXPECT_EQ(bytes.find("notes"), std::string::npos);

    // Deciphered by hand, following the format: the data key from the key
    // block with the password, then the region with the data key.
    unsigned char key[38];
    // The key block is the 38 bytes from offset 5, enciphered with the password.
    std::memcpy(key, bytes.data() + 5, 38);
    TSapphire cipher;
    cipher.setKey("wpkezmqtyrnxlb");
    cipher.decipher(key, 38);
    // The CRC-16/Modbus of the 38 deciphered bytes followed by the two stored check bytes at
    // 43..44 comes out zero when those bytes are the key's own CRC. This is how a wrong password
    // is noticed.
    unsigned char check[40];
    std::memcpy(check, key, 38);
    std::memcpy(check + 38, bytes.data() + 43, 2);
    ASSERT_EQ(crc16Modbus(check, 40), 0);
    // A correctly deciphered key starts with '{'.
    ASSERT_EQ(key[0], '{');
    // Everything after the field section is the enciphered region. The whole 38-byte data key
    // deciphers it, not the password.
    std::string region = bytes.substr(57 + section.size());
    cipher.setKey(std::string_view(reinterpret_cast<const char*>(key), 38));
    cipher.decipher(reinterpret_cast<unsigned char*>(region.data()), region.size());
    // The region opens with the notes: a '*' byte, a 16-bit little-endian length of 5, then the
    // five letters, 8 bytes in all.
    EXPECT_EQ(region.substr(0, 8), "*" + test::le16(5) + "notes");
    EXPECT_NE(region.find("line 2"), std::string::npos);
}

// Saving the same table twice gives files of equal size whose key blocks, check bytes and region
// starts all differ, yet each opens with the same password.
TEST_F(ProtectedTable, TwoSavesDifferEverywhereButBothOpen) {
    TStoreTable table;
    test::openTable(table, makeTable("a.d", "pw"), "pw");
    const std::string first = dir.path("first.d");
    const std::string second = dir.path("second.d");
    table.SaveToFile(first);
    table.SaveToFile(second);
    const std::string a = test::readFile(first);
    const std::string b = test::readFile(second);
    ASSERT_EQ(a.size(), b.size());
    // Bytes 5..44: the key block and its two check bytes.
    EXPECT_NE(a.substr(5, 40), b.substr(5, 40));
    // The enciphered region starts at 57 plus the length of this table's field section.
    const std::size_t region = 57 + std::string("XXX.IDD i\x12XXX.KOMENT s200\x12\x14").size();
    EXPECT_NE(a.substr(region, 8), b.substr(region, 8));
    for (const auto& file : {first, second}) {
        TStoreTable reopened;
        test::openTable(reopened, file, "pw");
        EXPECT_EQ(reopened.recordCount(), 2);
        EXPECT_EQ(reopened.notes(), "notes");
    }
}

// A protected table with a field but no records still saves and opens with its password.
TEST_F(ProtectedTable, EmptyProtectedTableOpens) {
    TStoreTable table;
    table.fieldDefs = {{"ID", DataType::Integer}};
    table.open();
    table.setPassword("pw");
    const std::string file = dir.path("empty.d");
    table.SaveToFile(file);
    TStoreTable reopened;
    test::openTable(reopened, file, "pw");
    EXPECT_EQ(reopened.recordCount(), 0);
}

// Flipping one bit of either check byte makes the key check fail even with the right password. The
// open reports an invalid password and the table stays closed.
TEST_F(ProtectedTable, AlteredCheckBytesDefeatEveryPassword) {
    const std::string file = makeTable("a.d", "pw");
    for (std::size_t at : {43u, 44u}) {
        // The file is read anew on each pass, so each damaged copy differs from the saved image in
        // one byte only.
        std::string bytes = test::readFile(file);
        bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
        test::writeFile(dir.path("damaged.d"), bytes);
        TStoreTable table;
        try {
            test::openTable(table, dir.path("damaged.d"), "pw");
            ADD_FAILURE() << "opened with a damaged check byte at " << at;
        } catch (const StoreError& e) {
            EXPECT_STREQ(e.what(), kInvalidPassword);
        }
        EXPECT_FALSE(table.active());
    }
}

// With no scripted prompts in place, a wrong password passed to the open is refused with the
// invalid-password text.
TEST_F(ProtectedTable, WrongPasswordWithoutDialogFails) {
    const std::string file = makeTable("a.d", "right");
    TStoreTable table;
    try {
        test::openTable(table, file, "wrong");
        FAIL();
    } catch (const StoreError& e) {
        EXPECT_STREQ(e.what(), kInvalidPassword);
    }
}

// Both tables share one password, so the second open can succeed from the cache alone.
TEST_F(ProtectedTable, DialogGetsThreeAttemptsAndItsPasswordIsRemembered) {
    const std::string first = makeTable("a.d", "typed");
    const std::string second = makeTable("b.d", "typed");
    ScriptedPrompts prompts;
    // Answers are used in order: two wrong ones, then the right one on the third attempt.
    prompts.answers = {std::string("one"), std::string("two"), std::string("typed")};
    TStoreTable table;
    test::openTable(table, first);
    EXPECT_EQ(table.password(), "typed");
    // Each prompt shows the text typed before it, empty on the first. Each wrong answer is
    // followed by the retry message.
    EXPECT_EQ(prompts.previousShown, (std::vector<std::string>{"", "one", "two"}));
    EXPECT_EQ(prompts.messages,
              (std::vector<std::string>{"Password is invalid. Try again", "Password is invalid. Try again"}));

    // The next protected table opens silently with the remembered password.
    TStoreTable other;
    test::openTable(other, second);
    EXPECT_EQ(other.password(), "typed");
    // Still three prompts: the second table asked nothing.
    EXPECT_EQ(prompts.previousShown.size(), 3u);
}

// Cancelling (an empty answer) stops after one prompt, while three wrong answers use all three
// attempts. Either way the open throws, with one retry message fewer than prompts, since no
// message follows the last refusal.
TEST_F(ProtectedTable, CancelledOrExhaustedDialogFails) {
    const std::string file = makeTable("a.d", "secret");
    for (const auto& answers : std::vector<std::vector<std::optional<std::string>>>{
             {std::nullopt}, {std::string("x"), std::string("y"), std::string("z")}}) {
        ScriptedPrompts prompts;
        prompts.answers = answers;
        TStoreTable table;
        EXPECT_THROW(test::openTable(table, file), StoreError);
        EXPECT_EQ(prompts.previousShown.size(), answers.size());
        EXPECT_EQ(prompts.messages.size(), answers.size() - 1);
    }
}

// No dialog is scripted, so the open can only succeed from the cache that holder's password
// joined.
TEST_F(ProtectedTable, PasswordOfAnotherTableIsTriedFromTheCache) {
    const std::string file = makeTable("a.d", "shared");
    TStoreTable holder;
    holder.setPassword("shared");  // any table's password joins the cache
    TStoreTable table;
    test::openTable(table, file);
    EXPECT_EQ(table.password(), "shared");
    holder.setPassword("");  // and leaves it when cleared
    EXPECT_TRUE(TStoreSession::instance().passwords().empty());
}

// Changing the password counts as one change, and Save writes it into the same file. Afterwards
// the old password no longer opens it.
TEST_F(ProtectedTable, NewPasswordIsAChangeAndProtectsTheNextSave) {
    const std::string file = makeTable("a.d", "old");
    TStoreTable table;
    test::openTable(table, file, "old");
    EXPECT_EQ(table.changeCount(), 0);
    table.setPassword("new");
    EXPECT_EQ(table.changeCount(), 1);
    table.Save();
    table.close();
    // setPassword put the new password into the cache. Clearing it makes the next open depend on
    // the password passed in.
    TStoreSession::instance().clearPasswords();
    TStoreTable reopened;
    EXPECT_THROW(test::openTable(reopened, file, "old"), StoreError);
    // Cleared again so that the second attempt also starts from an empty cache.
    TStoreSession::instance().clearPasswords();
    test::openTable(reopened, file, "new");
    EXPECT_EQ(reopened.recordCount(), 2);
}

}  // namespace
}  // namespace torvix::storage
