// torvix-table as a user runs it: real table files made through the engine,
// the built binary, its standard output, standard error and exit code.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "storage/store_session.h"
#include "storage/store_table.h"

extern char** environ;

namespace {

using torvix::storage::DataType;
using torvix::storage::TStoreSession;
using torvix::storage::TStoreTable;

namespace fs = std::filesystem;

constexpr const char* kPassword = "qz7-Lm";
constexpr const char* kInvalidPassword = "Error opening table: Invalid password. Table cannot be open\n";

// Windows-1251 bytes: "Чай" and "Кофе".
const std::string kTea = "\xD7\xE0\xE9";
const std::string kCoffee = "\xCA\xEE\xF4\xE5";

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class TableTool : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/torvix-table-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        plain_ = (dir_ / "Goods.d").string();
        protected_ = (dir_ / "Secret.d").string();
        makeTable(plain_, "");
        makeTable(protected_, kPassword);
    }

    void TearDown() override {
        TStoreSession::instance().clearPasswords();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // Two goods: a name with a double quote in a String field, a code in a
    // SmallStr field, a price and a sale date (left empty on the second).
    static void makeTable(const std::string& file, const std::string& password) {
        TStoreTable table;
        table.fieldDefs = {{"NAME", DataType::String, 60},
                           {"CODE", DataType::String, 8},
                           {"PRICE", DataType::Float},
                           {"SOLD", DataType::Date},
                           {"PHOTO", DataType::Blob}};
        table.open();
        table.append();
        table.fieldByName("NAME").setString(kTea + " \"Green\"");
        table.fieldByName("CODE").setString("T-01");
        table.fieldByName("PRICE").setFloat(12.5);
        table.fieldByName("SOLD").setString("05.03.2024");
        table.fieldByName("PHOTO").setString(std::string("\x89PNG\0\r\n", 7));
        table.post();
        table.append();
        table.fieldByName("NAME").setString(kCoffee);
        table.fieldByName("CODE").setString("C-02");
        table.fieldByName("PRICE").setFloat(0.75);
        table.post();
        table.setNotes("Shelf 4, upper row");
        if (!password.empty()) table.setPassword(password);
        table.SaveToFile(file);
        TStoreSession::instance().clearPasswords();
    }

    // Runs the tool with the arguments, without a shell.
    RunResult run(const std::vector<std::string>& args) const {
        const fs::path outFile = dir_ / "stdout";
        const fs::path errFile = dir_ / "stderr";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<std::string> storage{TORVIX_TABLE_TOOL};
        storage.insert(storage.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& arg : storage) argv.push_back(arg.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, TORVIX_TABLE_TOOL, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        RunResult result;
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << TORVIX_TABLE_TOOL;
            return result;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        result.out = readFile(outFile);
        result.err = readFile(errFile);
        return result;
    }

    fs::path dir_;
    std::string plain_;
    std::string protected_;
};

// --- info ------------------------------------------------------------------

TEST_F(TableTool, InfoListsKindCountsAndFieldsWithEngineTypes) {
    const RunResult r = run({"info", plain_});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "Kind: plain\n"
              "Records: 2\n"
              "Notes length: 18\n"
              "Fields: 5\n"
              "  Name   Char  Type      Size\n"
              "  NAME   s60   String    60\n"
              "  CODE   8     SmallStr  8\n"
              "  PRICE  f     Double    8\n"
              "  SOLD   d     Date      4\n"
              "  PHOTO  o     BLOB      0\n");
}

TEST_F(TableTool, InfoShowsEveryEngineTypeWithItsCharacterAndSize) {
    const std::string file = (dir_ / "AllTypes.d").string();
    {
        TStoreTable table;
        table.fieldDefs = {{"A", DataType::SmallInt}, {"B", DataType::Integer},  {"C", DataType::LargeInt},
                           {"D", DataType::Boolean},  {"E", DataType::Float},    {"F", DataType::Currency},
                           {"G", DataType::Date},     {"H", DataType::Time},     {"I", DataType::DateTime},
                           {"J", DataType::AutoInc},  {"K", DataType::String, 35}, {"L", DataType::String},
                           {"M", DataType::Blob},     {"N", DataType::Memo},     {"O", DataType::FmtMemo},
                           {"P", DataType::Graphic}};
        table.setTableName(file);
        table.CreateTable();
    }
    const RunResult r = run({"info", file});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "Kind: plain\n"
              "Records: 0\n"
              "Notes length: 0\n"
              "Fields: 16\n"
              "  Name  Char  Type      Size\n"
              "  A     l     SmallInt  2\n"
              "  B     i     Integer   4\n"
              "  C     e     Int64     8\n"
              "  D     b     Boolean   2\n"
              "  E     f     Double    8\n"
              "  F     c     Currency  8\n"
              "  G     d     Date      4\n"
              "  H     v     Time      4\n"
              "  I     t     DateTime  8\n"
              "  J     a     AutoInc   4\n"
              "  K     Z     SmallStr  35\n"
              "  L     s100  String    100\n"
              "  M     o     BLOB      0\n"
              "  N     m     Memo      0\n"
              "  O     r     FmtMemo   0\n"
              "  P     g     Graphic   0\n");
}

TEST_F(TableTool, InfoOnProtectedTableNeedsThePassword) {
    const RunResult without = run({"info", protected_});
    EXPECT_EQ(without.exitCode, 1);
    EXPECT_EQ(without.err, kInvalidPassword);
    EXPECT_EQ(without.out, "");

    const RunResult with = run({"info", protected_, "--password", kPassword});
    EXPECT_EQ(with.exitCode, 0) << with.err;
    EXPECT_EQ(with.out.substr(0, with.out.find("Fields:")),
              "Kind: protected\nRecords: 2\nNotes length: 18\n");
}

// --- dump ------------------------------------------------------------------

// The header of display labels, then one line per record; BLOB fields are
// not exported. Text is quoted (quotes doubled) with any separator but TAB.
const std::string kTabDump = "NAME\tCODE\tPRICE\tSOLD\r\n" + kTea + " \"Green\"\tT-01\t12,5\t05.03.2024\r\n" +
                             kCoffee + "\tC-02\t0,75\t\r\n";
const std::string kSemicolonDump = "\"NAME\";\"CODE\";\"PRICE\";\"SOLD\"\r\n\"" + kTea +
                                   " \"\"Green\"\"\";\"T-01\";\"12,5\";\"05.03.2024\"\r\n\"" + kCoffee +
                                   "\";\"C-02\";\"0,75\";\"\"\r\n";

struct DumpCase {
    const char* name;
    std::vector<std::string> options;
    const std::string* expected;
};

TEST_F(TableTool, DumpWritesTheEngineTextExportByteForByte) {
    const DumpCase cases[] = {
        {"default separator", {}, &kTabDump},
        {"escaped tab", {"--separator", "\\t"}, &kTabDump},
        {"tab by name", {"--separator=tab"}, &kTabDump},
        {"literal tab", {"--separator", "\t"}, &kTabDump},
        {"semicolon", {"--separator", ";"}, &kSemicolonDump},
    };
    for (const DumpCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"dump", plain_};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const RunResult r = run(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, *c.expected);
    }
}

TEST_F(TableTool, DumpMatchesExportTextOfTheSameTable) {
    TStoreTable table;
    table.setTableName(plain_);
    table.open();
    EXPECT_EQ(run({"dump", plain_, "--separator", ","}).out, table.exportText(','));
}

TEST_F(TableTool, DumpKeepsBytesTheTerminalWouldMangle) {
    const std::string file = (dir_ / "Bytes.d").string();
    const std::string text("x\0\x01\x1A\xFF\r\ny", 8);  // a NUL and control bytes
    {
        TStoreTable table;
        table.fieldDefs = {{"T", DataType::String, 100}};
        table.open();
        table.append();
        table.fieldByName("T").setString(text);
        table.post();
        table.SaveToFile(file);
    }
    const RunResult r = run({"dump", file});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "T\r\n" + text + "\r\n");
}

TEST_F(TableTool, DumpOfProtectedTableWithThePassword) {
    const RunResult r = run({"dump", protected_, "--password", kPassword});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, kTabDump);
}

// --- check -----------------------------------------------------------------

TEST_F(TableTool, CheckReportsSoundTableWithItsRecordCount) {
    const RunResult r = run({"check", plain_});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "OK: 2 records\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(TableTool, CheckGivesTheEngineMessageForDamagedFiles) {
    const std::string image = readFile(plain_);
    std::string badKind = image;
    badKind[4] = 'X';
    struct Case {
        const char* name;
        std::string bytes;
        std::string message;
    };
    const Case cases[] = {
        // The second record loses its last bytes: one of two records read.
        {"truncated in the last record", image.substr(0, image.size() - 3),
         "Error opening table: Number of records read (1) does not match declared record count (2)\n"},
        {"cut inside the header", image.substr(0, 10), "Error opening table: Buffer structure corruption!\n"},
        {"unknown kind byte", badKind, "Error opening table: Buffer structure corruption!\n"},
        // An error image carries a message instead of a table, up to a zero byte.
        {"error image", std::string("\x10\0\0\0EDisk is full\0xy", 19), "Error opening table: Disk is full\n"},
        {"error image without text", std::string("\x06\0\0\0E\0", 6), "Error opening table: \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = (dir_ / "Damaged.d").string();
        writeFile(file, c.bytes);
        const RunResult r = run({"check", file});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, c.message);
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(TableTool, CheckOfMissingFileNamesTheFile) {
    const std::string file = (dir_ / "Missing.d").string();
    const RunResult r = run({"check", file});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "Error opening file " + file + "\n");
}

TEST_F(TableTool, ProtectedTableOpensOnlyWithTheRightPassword) {
    struct Case {
        const char* name;
        std::vector<std::string> options;
        int exitCode;
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        {"no password", {}, 1, "", kInvalidPassword},
        {"empty password", {"--password", ""}, 1, "", kInvalidPassword},
        {"wrong password", {"--password", "qz7-LM"}, 1, "", kInvalidPassword},
        {"right password", {"--password", kPassword}, 0, "OK: 2 records\n", ""},
        {"right password joined", {std::string("--password=") + kPassword}, 0, "OK: 2 records\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"check", protected_};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const RunResult r = run(args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
}

// --- command line ----------------------------------------------------------

TEST_F(TableTool, WrongCommandLinesGiveUsageAndExitTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"list", plain_},
        {"check"},
        {"check", plain_, plain_},
        {"check", plain_, "--verbose"},
        {"check", plain_, "--password"},
        {"dump", plain_, "--separator"},
        {"dump", plain_, "--separator", ";;"},
        {"dump", plain_, "--separator", ""},
        {"dump", plain_, "--separator", ";", "--separator", ","},
        {"info", plain_, "--separator", ";"},
    };
    for (const auto& args : cases) {
        std::string shown;
        for (const auto& a : args) shown += "[" + a + "] ";
        SCOPED_TRACE(shown);
        const RunResult r = run(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("usage: torvix-table"), std::string::npos) << r.err;
    }
}

}  // namespace
