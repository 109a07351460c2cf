// torvix-table as a user runs it: real table files made through the engine,
// the built binary, its standard output, standard error and exit code.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "storage/store_session.h"
#include "storage/store_table.h"

// The process environment, which environmentWith copies so the tool inherits the test's variables.
extern char** environ;

namespace {

using torvix::storage::DataType;
using torvix::storage::TStoreSession;
using torvix::storage::TStoreTable;

namespace fs = std::filesystem;

// The password that makeTable and makeShop set on the protected tables; tests hand it to the tool
// through --password.
constexpr const char* kPassword = "qz7-Lm";
// The exact standard-error text expected whenever a protected table is opened with no password, an
// empty one or a wrong one.
constexpr const char* kInvalidPassword = "Error opening table: Invalid password. Table cannot be open\n";

// Windows-1251 bytes: "Чай" and "Кофе".
const std::string kTea = "\xD7\xE0\xE9";
const std::string kCoffee = "\xCA\xEE\xF4\xE5";

// Reads the whole file as raw bytes with nothing translated; a file that cannot be opened yields
// an empty string, because the iterator pair meets end at once.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The first constructor argument is parenthesized alone and the second is built with empty
    // braces, so this is a range construction of the returned string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the file's contents with exactly these bytes, including any zero bytes, since the
// length comes from the std::string and not from a terminator.
void writeFile(const fs::path& path, const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before the caller goes on to run the tool.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The outcome of one run of the tool; without a terminal, out and err are the two redirected files
// read back after the child exits.
struct RunResult {
    // Stays -1 when no terminal could be opened or the spawn failed, so a test that checks 0, 1 or
    // 2 still fails.
    int exitCode = -1;
    std::string out;  // with a terminal: what it showed, standard error included
    std::string err;
};

// Where the tool runs: the locale it is given and whether its output and
// errors go to a terminal instead of files.
struct Console {
    std::string locale;  // LC_ALL; empty keeps the test's own environment
    bool terminal = false;
};

// The environment with LC_ALL set to the locale.
std::vector<std::string> environmentWith(const std::string& locale) {
    // Builds owned copies, because the environ strings must not be edited and the added LC_ALL
    // entry needs storage that outlives the spawn call.
    std::vector<std::string> variables;
    // When a locale is given, every existing LC_ALL entry is skipped so the child sees exactly
    // one; substr on a shorter entry just returns the whole entry, which cannot match.
    for (char** variable = environ; *variable; ++variable)
        if (locale.empty() || std::string_view(*variable).substr(0, 7) != "LC_ALL=")
            variables.emplace_back(*variable);
    if (!locale.empty()) variables.push_back("LC_ALL=" + locale);
    return variables;
}

// Produces the null-terminated char* array that posix_spawn wants for argv and envp; the pointers
// point into texts, so texts must stay alive and unchanged until the spawn returns.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    // Since C++17 data() on a non-const string gives a writable char*, which matches the char*
    // const[] parameter without a cast.
    for (std::string& text : texts) pointers.push_back(text.data());
    // The terminating null entry that marks the end of argv and envp.
    pointers.push_back(nullptr);
    return pointers;
}

// Everything a terminal's other end receives until the last writer closes it.
std::string readTerminal(int master) {
    std::string shown;
    char buffer[4096];
    // The loop ends on a return of zero or of -1, so an error that comes once every slave
    // descriptor is closed also ends the read instead of looping.
    for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;)
        shown.append(buffer, static_cast<std::size_t>(n));
    return shown;
}

// Each test gets a fresh private directory holding a plain table, a protected copy of it and a
// stock table; makeShop adds the shop tables only for the tests that call it.
class TableTool : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the trailing XXXXXX in place, so the pattern has to be a writable array
        // and not a string literal.
        char pattern[] = "/tmp/torvix-table-test-XXXXXX";
        // A fatal failure here stops SetUp, and gtest then skips the test body, so no test runs
        // without its directory.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        plain_ = (dir_ / "Goods.d").string();
        protected_ = (dir_ / "Secret.d").string();
        // Goods.d and Secret.d hold the same records, so a dump of the protected table must equal
        // the plain dump byte for byte, as DumpOfProtectedTableWithThePassword checks.
        makeTable(plain_, "");
        makeTable(protected_, kPassword);
        stock_ = (dir_ / "Stock.d").string();
        makeStock(stock_);
    }

    void TearDown() override {
        // The session is reset after every test, as the table builders also do after each save.
        TStoreSession::instance().clearPasswords();
        // The error_code overload makes remove_all report failure instead of throwing, which must
        // not happen in TearDown.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // Two goods: a name with a double quote in a String field, a code in a
    // SmallStr field, a price and a sale date (left empty on the second).
    static void makeTable(const std::string& file, const std::string& password) {
        TStoreTable table;
        // InfoListsKindCountsAndFieldsWithEngineTypes expects the 60-wide NAME to be listed as a
        // String and the 8-wide CODE as a SmallStr, although both are declared as DataType::String
        // here.
        table.fieldDefs = {{"NAME", DataType::String, 60},
                           {"CODE", DataType::String, 8},
                           {"PRICE", DataType::Float},
                           {"SOLD", DataType::Date},
                           {"PHOTO", DataType::Blob}};
        table.open();
        table.append();
        // The embedded double quote is there for the quoting tests, where the semicolon dump must
        // write it doubled.
        table.fieldByName("NAME").setString(kTea + " \"Green\"");
        table.fieldByName("CODE").setString("T-01");
        table.fieldByName("PRICE").setFloat(12.5);
        table.fieldByName("SOLD").setString("05.03.2024");
        // The length argument keeps the zero byte inside the literal; without it the string would
        // stop there. Dumps must leave this field out, so its bytes never show up in any expected
        // output.
        table.fieldByName("PHOTO").setString(std::string("\x89PNG\0\r\n", 7));
        table.post();
        // The second record gets no SOLD value, so its last dump column is empty, written as ""
        // with a quoting separator.
        table.append();
        table.fieldByName("NAME").setString(kCoffee);
        table.fieldByName("CODE").setString("C-02");
        table.fieldByName("PRICE").setFloat(0.75);
        table.post();
        // The note is 18 characters long, which is the "Notes length: 18" that info prints.
        table.setNotes("Shelf 4, upper row");
        // An empty password leaves the table plain, so the same builder makes both Goods.d and
        // Secret.d.
        if (!password.empty()) table.setPassword(password);
        table.SaveToFile(file);
        TStoreSession::instance().clearPasswords();
    }

    // Five parts whose names differ in letter case, so a sort with and
    // without case gives different orders.
    static void makeStock(const std::string& file) {
        TStoreTable table;
        // In the file the part names appear in this order: bolt, Axle, nut, Belt, axle cap. A
        // byte-order sort gives Axle, Belt, axle cap, bolt, nut, because capitals come before
        // lower-case letters; a sort that ignores case gives Axle, axle cap, Belt, bolt, nut.
        table.fieldDefs = {
            {"NAME", DataType::String, 20}, {"OUTLET", DataType::SmallInt}, {"PRICE", DataType::Float}};
        table.open();
        const struct {
            const char* name;
            int outlet;
            double price;
        } parts[] = {{"bolt", 0, 2.5}, {"Axle", 1, 40}, {"nut", 0, 0.5}, {"Belt", 0, 12}, {"axle cap", 1, 3}};
        for (const auto& part : parts) {
            table.append();
            table.fieldByName("NAME").setString(part.name);
            table.fieldByName("OUTLET").setInteger(part.outlet);
            table.fieldByName("PRICE").setFloat(part.price);
            table.post();
        }
        table.SaveToFile(file);
    }

    // A catalogue and the order lines of two customers of supplier 7, as
    // the program keeps them: product.d plain, Orders.d protected.
    void makeShop() const {
        {
            TStoreTable products;
            products.fieldDefs = {{"PRODUCTID", DataType::Integer}, {"NAMEPRODUCT", DataType::String, 40}};
            products.open();
            for (const auto& [id, name] :
                 std::vector<std::pair<int, std::string>>{{1, "Oil filter"}, {2, "Brake pads"}, {3, kTea}}) {
                products.append();
                products.fieldByName("PRODUCTID").setInteger(id);
                products.fieldByName("NAMEPRODUCT").setString(name);
                products.post();
            }
            products.SaveToFile((dir_ / "product.d").string());
        }
        TStoreTable orders;
        // SUMMA is a Currency field filled through setFloat; its sums print as plain decimals with
        // a comma, as in "3720,5".
        orders.fieldDefs = {{"IDD", DataType::Integer},       {"PRODUCTID", DataType::Integer},
                            {"AMOUNTORDER", DataType::Float}, {"ID_POST", DataType::Integer},
                            {"ID_POK", DataType::Integer},    {"ID_ORD", DataType::Integer},
                            {"SUMMA", DataType::Currency},    {"KOMENT", DataType::String, 40}};
        orders.open();
        const struct {
            int idd, productId;
            double amount;
            int idPok, idOrd;
            double summa;
            const char* koment;
        } lines[] = {
            {1, 1, 2, 12, 0, 241, "urgent"},
            {2, 3, 1.5, 12, 0, 30, "it's \"green\""},
            {3, 99, 5, 12, 0, 10, "not in the catalogue"},
            {4, 2, 1, -3, 0, 900, "another customer"},
            {5, 1, 1, 12, 501, 120.5, ""},
            {6, 2, 4, 12, 501, 3600, ""},
            {7, 2, 1, 12, 502, 900, ""},
        };
        for (const auto& l : lines) {
            orders.append();
            orders.fieldByName("IDD").setInteger(l.idd);
            orders.fieldByName("PRODUCTID").setInteger(l.productId);
            orders.fieldByName("AMOUNTORDER").setFloat(l.amount);
            // Every line gets supplier 7, so the IdPost=7 condition keeps them all and only ID_POK
            // and ID_ORD narrow the result.
            orders.fieldByName("ID_POST").setInteger(7);
            orders.fieldByName("ID_POK").setInteger(l.idPok);
            orders.fieldByName("ID_ORD").setInteger(l.idOrd);
            orders.fieldByName("SUMMA").setFloat(l.summa);
            orders.fieldByName("KOMENT").setString(l.koment);
            orders.post();
        }
        // Only Orders.d is protected; product.d stays plain. The select tests still pass
        // --password, which is what a join across the two tables needs.
        orders.setPassword(kPassword);
        orders.SaveToFile((dir_ / "Orders.d").string());
        TStoreSession::instance().clearPasswords();
    }

    // Runs the tool with the arguments, without a shell.
    RunResult run(const std::vector<std::string>& args, const Console& console = {}) const {
        // Both files sit in the test directory and are truncated on every run, so a case inside a
        // loop never reads what the case before it wrote.
        const fs::path outFile = dir_ / "stdout";
        const fs::path errFile = dir_ / "stderr";
        int master = -1;
        int slave = -1;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (console.terminal) {
            termios raw{};
            cfmakeraw(&raw);  // the bytes as written, no CR added before LF
            // The pseudo-terminal gets the raw settings at creation, so the tool's output comes
            // back exactly as written and can be compared byte for byte.
            if (openpty(&master, &slave, nullptr, &raw, nullptr) != 0) {
                ADD_FAILURE() << "no terminal to run in";
                return {};
            }
            // Standard output and standard error share the one slave, which is why out holds both
            // streams in terminal mode and err stays empty.
            posix_spawn_file_actions_adddup2(&actions, slave, 1);
            posix_spawn_file_actions_adddup2(&actions, slave, 2);
        } else {
            posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                             0600);
            posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                             0600);
        }
        // TORVIX_TABLE_TOOL is argv[0] and also the path that is run; posix_spawn does not search
        // PATH, so it has to be a usable path to the built binary.
        std::vector<std::string> storage{TORVIX_TABLE_TOOL};
        storage.insert(storage.end(), args.begin(), args.end());
        std::vector<char*> argv = pointersTo(storage);
        // An empty locale keeps the inherited LC_ALL as it is, so a Console built by default runs
        // the tool in the test's own locale.
        std::vector<std::string> variables = environmentWith(console.locale);
        std::vector<char*> envp = pointersTo(variables);
        pid_t pid = 0;
        // No spawn attributes are given; the child gets only the file actions above and the
        // environment built here. posix_spawn returns an error number and not -1.
        const int spawned = posix_spawn(&pid, TORVIX_TABLE_TOOL, &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        // The parent closes its copy of the slave at once; otherwise the master would never report
        // that every writer has gone, and readTerminal would block after the child exits.
        if (slave >= 0) close(slave);
        RunResult result;
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << TORVIX_TABLE_TOOL;
            if (master >= 0) close(master);
            return result;
        }
        // The terminal is drained before waitpid, so a child whose output fills the terminal
        // buffer is never left blocked while the parent waits for it.
        if (console.terminal) {
            result.out = readTerminal(master);
            close(master);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // A child killed by a signal is reported as 128 plus the signal number, the shell's
        // convention, so it never looks like the exit codes 0, 1 or 2 that the tests expect.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        // The files are read only after waitpid, once the child has exited and can no longer write
        // to them.
        if (!console.terminal) {
            result.out = readFile(outFile);
            result.err = readFile(errFile);
        }
        return result;
    }

    fs::path dir_;
    std::string plain_;
    std::string protected_;
    std::string stock_;
};

// --- info ------------------------------------------------------------------

TEST_F(TableTool, InfoListsKindCountsAndFieldsWithEngineTypes) {
    // A plain table whose fields are listed in definition order, with the type letter, the engine
    // type name and the stored size of each.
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
    // A table with no records that declares one field of each type listed in DataType.
    const std::string file = (dir_ / "AllTypes.d").string();
    {
        TStoreTable table;
        table.fieldDefs = {{"A", DataType::SmallInt}, {"B", DataType::Integer},    {"C", DataType::LargeInt},
                           {"D", DataType::Boolean},  {"E", DataType::Float},      {"F", DataType::Currency},
                           {"G", DataType::Date},     {"H", DataType::Time},       {"I", DataType::DateTime},
                           {"J", DataType::AutoInc},  {"K", DataType::String, 35}, {"L", DataType::String},
                           {"M", DataType::Blob},     {"N", DataType::Memo},       {"O", DataType::FmtMemo},
                           {"P", DataType::Graphic}};
        // CreateTable writes the empty table straight to the named file, so no append, post or
        // SaveToFile is needed here.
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
    // Only the part before "Fields:" is compared; it must read "protected" but keep the record
    // count and note length of the plain twin.
    EXPECT_EQ(with.out.substr(0, with.out.find("Fields:")),
              "Kind: protected\nRecords: 2\nNotes length: 18\n");
}

// --- dump ------------------------------------------------------------------

// The header of display labels, then one line per record; BLOB fields are
// not exported. Text is quoted (quotes doubled) with any separator but TAB.
const std::string kTabDump = "NAME\tCODE\tPRICE\tSOLD\r\n" + kTea + " \"Green\"\tT-01\t12,5\t05.03.2024\r\n" +
                             kCoffee + "\tC-02\t0,75\t\r\n";
// With a separator other than TAB every field and header label is quoted and an inner quote is
// doubled, so the tea name ends in three quote characters before the next separator.
const std::string kSemicolonDump = "\"NAME\";\"CODE\";\"PRICE\";\"SOLD\"\r\n\"" + kTea +
                                   " \"\"Green\"\"\";\"T-01\";\"12,5\";\"05.03.2024\"\r\n\"" + kCoffee +
                                   "\";\"C-02\";\"0,75\";\"\"\r\n";

struct DumpCase {
    const char* name;
    std::vector<std::string> options;
    const std::string* expected;
};

TEST_F(TableTool, DumpWritesTheEngineTextExportByteForByte) {
    // Four ways of asking for TAB must give the same bytes as giving no separator at all.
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
    // The dump has to match the engine's own exportText called inside this process on the same
    // file, for a comma separator.
    EXPECT_EQ(run({"dump", plain_, "--separator", ","}).out, table.exportText(','));
}

TEST_F(TableTool, DumpKeepsBytesTheTerminalWouldMangle) {
    const std::string file = (dir_ / "Bytes.d").string();
    // The length argument keeps the zero byte; the string holds 8 bytes in all, including a CR LF
    // pair inside the field.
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
    // With the TAB separator the field is written unquoted and unchanged, so its inner CR LF sits
    // just before the record's own CR LF.
    EXPECT_EQ(r.out, "T\r\n" + text + "\r\n");
}

TEST_F(TableTool, DumpOfProtectedTableWithThePassword) {
    const RunResult r = run({"dump", protected_, "--password", kPassword});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, kTabDump);
}

// --- dump with a view --------------------------------------------------------

std::string stockDump(const std::vector<std::string>& lines) {
    // The stock header; each expected line is one of the k* records below, followed by CR LF.
    std::string out = "NAME\tOUTLET\tPRICE\r\n";
    for (const std::string& line : lines) out += line + "\r\n";
    return out;
}

// One line per stock part as the dump writes it, with a decimal comma in prices such as 2,5.
const std::string kBolt = "bolt\t0\t2,5", kAxle = "Axle\t1\t40", kNut = "nut\t0\t0,5", kBelt = "Belt\t0\t12",
                  kAxleCap = "axle cap\t1\t3";

TEST_F(TableTool, DumpShowsTheFilteredAndSortedView) {
    struct Case {
        const char* name;
        std::vector<std::string> options;
        std::vector<std::string> lines;
    };
    // For instance, "two sort fields down" orders by OUTLET, then NAME, both descending: outlet 1
    // gives "axle cap" before "Axle" in byte order, then outlet 0 gives nut, bolt, Belt. "filter
    // and sort by number" drops Axle at 40 and orders the rest by price: 0,5; 2,5; 3; 12.
    const Case cases[] = {
        {"filter keeps file order", {"--filter", "OUTLET=0"}, {kBolt, kNut, kBelt}},
        {"conditions joined by AND", {"--filter=OUTLET=0 AND PRICE > 1"}, {kBolt, kBelt}},
        // Masks ignore case on their own.
        {"mask", {"--filter", "NAME LIKE 'a%'"}, {kAxle, kAxleCap}},
        {"nothing accepted", {"--filter", "NAME = 'AXLE'"}, {}},
        {"filter ignoring case", {"--filter", "NAME = 'AXLE'", "--case-insensitive"}, {kAxle}},
        {"empty filter", {"--filter", ""}, {kBolt, kAxle, kNut, kBelt, kAxleCap}},
        // Plain byte order puts capitals first.
        {"sort", {"--sort", "NAME"}, {kAxle, kBelt, kAxleCap, kBolt, kNut}},
        {"sort ignoring case", {"--sort=NAME", "--case-insensitive"}, {kAxle, kAxleCap, kBelt, kBolt, kNut}},
        {"sort down ignoring case",
         {"--sort", "NAME", "--descending", "--case-insensitive"},
         {kNut, kBolt, kBelt, kAxleCap, kAxle}},
        {"two sort fields down",
         {"--sort", "OUTLET;NAME", "--descending"},
         {kAxleCap, kAxle, kNut, kBolt, kBelt}},
        {"filter and sort", {"--filter", "OUTLET = 0", "--sort", "NAME"}, {kBelt, kBolt, kNut}},
        {"filter and sort by number",
         {"--sort", "PRICE", "--filter", "PRICE < 20"},
         {kNut, kBolt, kAxleCap, kBelt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"dump", stock_};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const RunResult r = run(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, stockDump(c.lines));
    }
}

TEST_F(TableTool, DumpViewWithQuotingSeparatorAndPassword) {
    // Password, separator, filter and sort together; only the coffee record has code C-02, so one
    // quoted line follows the header.
    const RunResult r = run({"dump", protected_, "--password", kPassword, "--separator", ";", "--filter",
                             "CODE = 'C-02'", "--sort", "NAME"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "\"NAME\";\"CODE\";\"PRICE\";\"SOLD\"\r\n\"" + kCoffee + "\";\"C-02\";\"0,75\";\"\"\r\n");
}

TEST_F(TableTool, DumpViewErrorsGiveTheEngineMessage) {
    struct Case {
        const char* name;
        std::vector<std::string> options;
        std::string message;
    };
    const Case cases[] = {
        // Only conjunctions are part of the condition language.
        {"OR", {"--filter", "A=1 OR B=2"}, "Error in comparison expression"},
        {"no operator", {"--filter", "OUTLET 0"}, "Error in comparison expression"},
        {"no value", {"--filter", "OUTLET ="}, "Error in comparison expression"},
        {"open quote", {"--filter", "NAME = 'bolt"}, "Unmatched quote"},
        {"parenthesis", {"--filter", "(OUTLET = 0"}, "Unmatched parentheses"},
        {"odd symbol",
         {"--filter", "NAME = b#lt"},
         "Invalid symbol in parameter/identificator/reserved word"},
        {"unknown field in filter", {"--filter", "COLOR = 'red'"}, "Field COLOR is not found"},
        {"field against field of another type",
         {"--filter", "NAME = PRICE"},
         "Types of compared fields are not equal"},
        {"unknown sort field", {"--sort", "NAME;COLOR"}, "Field COLOR is not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"dump", stock_};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const RunResult r = run(args);
        // Exit code 1 marks an error reported by the engine, unlike the 2 used for a bad command
        // line, and nothing may reach standard output.
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.message + "\n");
    }
    // A BLOB field cannot order records.
    const RunResult blob = run({"dump", plain_, "--sort", "PHOTO"});
    EXPECT_EQ(blob.exitCode, 1);
    EXPECT_EQ(blob.err, "There are calc or BLOB fields in list of key fields\n");
}

// --- select ----------------------------------------------------------------

const char* kCurrentOrder =
    "Select o.IDD, p.NAMEPRODUCT, o.AMOUNTORDER, o.KOMENT From :Prdct p, :Ordrs o "
    "Where o.PRODUCTID = p.PRODUCTID AND o.ID_ORD=0 AND o.ID_POST=:IdPost AND o.ID_POK=:IdPok";

TEST_F(TableTool, SelectJoinsTwoTablesWithParameters) {
    // Builds product.d and Orders.d next to the fixture's tables, so the one directory holds every
    // table that the statements name.
    makeShop();
    // The line of product 99 has no catalogue record; the inner join drops it.
    const std::string current =
        "IDD\tNAMEPRODUCT\tAMOUNTORDER\tKOMENT\r\n"
        "1\tOil filter\t2\turgent\r\n"
        "2\t" +
        kTea + "\t1,5\tit's \"green\"\r\n";
    struct Case {
        const char* name;
        std::string statement;
        std::vector<std::string> options;
        std::string out;
    };
    // In the first two cases the table names resolve with or without ".d" and in any letter case;
    // the second case picks customer -3, whose only line orders product 2, Brake pads.
    const Case cases[] = {
        {"table names as text, numbers as integers",
         kCurrentOrder,
         {"--param", "Prdct=product.d", "--param", "Ordrs=Orders", "--param", "IdPost=7", "--param=IdPok=12"},
         current},
        {"signed integers, names in other case",
         kCurrentOrder,
         {"--param", "prdct=product", "--param", "ORDRS=Orders.d", "--param", "IdPost=+7", "--param",
          "IdPok=-3"},
         "IDD\tNAMEPRODUCT\tAMOUNTORDER\tKOMENT\r\n4\tBrake pads\t1\tanother customer\r\n"},
        // A text value keeps its quotes: it is bound as text, not pasted into the statement.
        {"text value compared with a field",
         "select o.IDD, p.NAMEPRODUCT from Orders o, product p where p.PRODUCTID = o.PRODUCTID AND o.KOMENT "
         "= :Note",
         {"--param", "Note=it's \"green\""},
         "IDD\tNAMEPRODUCT\r\n2\t" + kTea + "\r\n"},
        // Only an optional sign and digits make an integer: "007" is the number 7.
        {"integers and texts as columns",
         "select p.PRODUCTID, :Code AS C, :Label AS L from product p where p.PRODUCTID = :Id",
         {"--param", "Code=007", "--param", "Label=7x", "--param", "Id=2"},
         "PRODUCTID\tC\tL\r\n2\t7\t7x\r\n"},
        {"quoting separator",
         kCurrentOrder,
         {"--separator", ";", "--param", "Prdct=product.d", "--param", "Ordrs=Orders", "--param", "IdPost=7",
          "--param", "IdPok=12"},
         "\"IDD\";\"NAMEPRODUCT\";\"AMOUNTORDER\";\"KOMENT\"\r\n\"1\";\"Oil "
         "filter\";\"2\";\"urgent\"\r\n\"2\";\"" +
             kTea + "\";\"1,5\";\"it's \"\"green\"\"\"\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The directory holds the tables named in the statement; the password is always given, and
        // the shop's plain product table still opens with it.
        std::vector<std::string> args{"select", dir_.string(), c.statement, "--password", kPassword};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const RunResult r = run(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, c.out);
    }
}

TEST_F(TableTool, SelectGroupsOrderLines) {
    makeShop();
    const RunResult r =
        run({"select", dir_.string(),
             "Select o.ID_ORD, COUNT(o.IDD) AS KOLR, SUM(o.SUMMA) AS SUMZ, MAX(o.AMOUNTORDER) AS TOP "
             "From Orders o Where o.ID_POK = :IdPok GROUP BY o.ID_ORD",
             "--param", "IdPok=12", "--password", kPassword});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "ID_ORD\tKOLR\tSUMZ\tTOP\r\n"
              "0\t3\t281\t5\r\n"
              "501\t2\t3720,5\t4\r\n"
              "502\t1\t900\t1\r\n");
}

TEST_F(TableTool, SelectFromProtectedTableNeedsThePassword) {
    const std::string statement = "select NAME, CODE from Secret where PRICE > 1";
    const RunResult without = run({"select", dir_.string(), statement});
    EXPECT_EQ(without.exitCode, 1);
    EXPECT_EQ(without.err, kInvalidPassword);
    EXPECT_EQ(without.out, "");

    // This password differs from kPassword only in letter case, and it must still be refused.
    const RunResult wrong = run({"select", dir_.string(), statement, "--password", "qz7-LM"});
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_EQ(wrong.err, kInvalidPassword);

    const RunResult with = run({"select", dir_.string(), statement, "--password", kPassword});
    EXPECT_EQ(with.exitCode, 0) << with.err;
    // PRICE > 1 drops the coffee record at 0,75, so only the tea line remains.
    EXPECT_EQ(with.out, "NAME\tCODE\r\n" + kTea + " \"Green\"\tT-01\r\n");
}

TEST_F(TableTool, SelectErrorsGiveTheEngineMessage) {
    makeShop();
    const std::string missing = (dir_ / "Missing.d").string();
    struct Case {
        const char* name;
        std::string statement;
        std::vector<std::string> options;
        std::string message;
    };
    // Each statement fails inside the engine, so the tool exits with 1 and prints the engine's
    // message, not the usage text.
    const Case cases[] = {
        {"too short", "select NAME from", {}, "Fewer than 4 tokens in Select statement"},
        {"not a select", "update product set NAME = 1", {}, "SELECT reserved word is not found"},
        {"unknown column", "select p.COLOR from product p", {}, "Field COLOR is not found in table product"},
        {"OR in the conditions",
         "select NAME from Goods where PRICE > 1 OR PRICE < 0",
         {},
         "Error in comparison expression"},
        {"missing table", "select NAME from Missing", {}, "Error opening file " + missing},
        {"parameter not in the statement",
         "select NAME from Goods where PRICE > :Low",
         {"--param", "High=5"},
         "Parameter High not found"},
        {"column outside GROUP BY",
         "select o.ID_ORD, o.IDD from Orders o group by o.ID_ORD",
         {"--password", kPassword},
         "Field o.IDD is not in GROUP BY clause or in aggregate function"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"select", dir_.string(), c.statement};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const RunResult r = run(args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.message + "\n");
    }
}

// --- check -----------------------------------------------------------------

TEST_F(TableTool, CheckReportsSoundTableWithItsRecordCount) {
    const RunResult r = run({"check", plain_});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "OK: 2 records\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(TableTool, CheckGivesTheEngineMessageForDamagedFiles) {
    // A byte image of a sound plain table, the base from which each damaged copy is made.
    const std::string image = readFile(plain_);
    std::string badKind = image;
    // Overwrites the byte at offset 4, the one the case name calls the kind byte; the engine must
    // then report a corrupted buffer.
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
        {"error image", std::string("\x10\0\0\0EDisk is full\0xy", 19),
         "Error opening table: Disk is full\n"},
        {"error image without text", std::string("\x06\0\0\0E\0", 6), "Error opening table: \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case writes to the same file name; writeFile truncates it, so no bytes from a
        // longer case before remain.
        const std::string file = (dir_ / "Damaged.d").string();
        writeFile(file, c.bytes);
        const RunResult r = run({"check", file});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, c.message);
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(TableTool, CheckOfMissingFileNamesTheFile) {
    // The message must name the exact path that was asked for.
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
    // The password given on its own and in the "--password=" form must both open the table; an
    // empty password is refused like a missing one.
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

// --- texts in the terminal's encoding -----------------------------------------

// A Linux terminal types UTF-8: the filter, the statement and its parameters
// reach the tables as Windows-1251, also in the plain C locale.
TEST_F(TableTool, TextsTypedInTheLocalesEncodingReachTheTablesInWindows1251) {
    // Makes product.d for the parameter case, which looks up a product by its Cyrillic name.
    makeShop();
    // Expected output of the Goods selects: the tea record only, with its Windows-1251 bytes.
    const std::string teaLine = "NAME\tCODE\r\n" + kTea + " \"Green\"\tT-01\r\n";
    struct Case {
        const char* name;
        std::string locale;
        std::vector<std::string> args;
        std::string out;
    };
    const Case cases[] = {
        {"filter",
         "C.UTF-8",
         {"dump", plain_, "--filter", "NAME LIKE '*ЧАЙ*'"},
         "NAME\tCODE\tPRICE\tSOLD\r\n" + kTea + " \"Green\"\tT-01\t12,5\t05.03.2024\r\n"},
        {"filter on the goods",
         "C.UTF-8",
         {"select", dir_.string(), "select NAME, CODE from Goods where NAME LIKE '*чай*'"},
         teaLine},
        {"C locale",
         "C",
         {"select", dir_.string(), "select NAME, CODE from Goods where NAME LIKE '*чай*'"},
         teaLine},
        {"parameter",
         "C.UTF-8",
         {"select", dir_.string(), "select PRODUCTID from product where NAMEPRODUCT = :Name", "--param",
          "Name=Чай"},
         "PRODUCTID\r\n3\r\n"},
        {"sort fields",
         "C.UTF-8",
         {"dump", stock_, "--sort", "NAME;PRICE", "--filter", "NAME = 'nut'"},
         stockDump({kNut})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets its own LC_ALL and writes to files, so the output is the tables' own
        // bytes whatever encoding was typed.
        const RunResult r = run(c.args, {c.locale});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, c.out);
    }
}

// A terminal shows UTF-8; a file or a pipe gets the tables' own bytes; the
// choice given wins over both. The engine's message goes the same way.
TEST_F(TableTool, PrintsUtf8ToATerminalAndWindows1251ElsewhereUnlessTold) {
    // The same two rows as UTF-8 text, which is what a terminal is expected to show.
    const std::string teaUtf8 = "Чай \"Green\"\tT-01\r\nКофе\tC-02\r\n";
    const std::string teaWindows1251 = kTea + " \"Green\"\tT-01\r\n" + kCoffee + "\tC-02\r\n";
    const std::string select = "select NAME, CODE from Goods";
    struct Case {
        const char* name;
        bool terminal;
        std::vector<std::string> options;
        std::string out;
    };
    const Case cases[] = {
        {"terminal", true, {}, "NAME\tCODE\r\n" + teaUtf8},
        {"terminal told cp1251", true, {"--encoding", "cp1251"}, "NAME\tCODE\r\n" + teaWindows1251},
        {"file", false, {}, "NAME\tCODE\r\n" + teaWindows1251},
        {"file told utf-8", false, {"--encoding=UTF-8"}, "NAME\tCODE\r\n" + teaUtf8},
        {"file told windows-1251", false, {"--encoding", "windows-1251"}, "NAME\tCODE\r\n" + teaWindows1251},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"select", dir_.string(), select};
        args.insert(args.end(), c.options.begin(), c.options.end());
        // The locale is C.UTF-8 in every case, so only whether a terminal is attached and the
        // --encoding option decide the output encoding.
        const RunResult r = run(args, {"C.UTF-8", c.terminal});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
    }

    // A sort field that the stock table lacks, so the engine's error repeats the typed Cyrillic
    // name back.
    const std::vector<std::string> unknownField{"dump", stock_, "--sort", "ЦВЕТ"};
    // On a terminal the message is shown in UTF-8 and arrives in out, because standard error
    // shares the terminal there.
    EXPECT_EQ(run(unknownField, {"C.UTF-8", true}).out, "Field ЦВЕТ is not found\n");
    // Written to a file, the same message keeps the name in the tables' Windows-1251 bytes.
    EXPECT_EQ(run(unknownField, {"C.UTF-8"}).err, "Field \xD6\xC2\xC5\xD2 is not found\n");
}

// After "--" a table file or a statement may begin with '-'.
TEST_F(TableTool, TwoDashesEndTheOptions) {
    // A copy of the goods table whose file name begins with a dash.
    fs::copy_file(plain_, dir_ / "-Goods.d");
    const fs::path before = fs::current_path();
    // The child inherits the working directory, so the relative name "-Goods.d" resolves inside
    // the test directory; the old directory is restored right after the run.
    fs::current_path(dir_);
    const RunResult checked = run({"check", "--", "-Goods.d"});
    fs::current_path(before);
    EXPECT_EQ(checked.exitCode, 0) << checked.err;
    EXPECT_EQ(checked.out, "OK: 2 records\n");

    // The statement is the engine's to judge, not taken for an option.
    const RunResult statement =
        run({"select", dir_.string(), "--separator", ";", "--", "-select NAME from Goods"});
    EXPECT_EQ(statement.exitCode, 1);
    // Only the absence of the usage text is checked: the statement reached the engine and failed
    // there, instead of being rejected as an option.
    EXPECT_EQ(statement.err.find("usage:"), std::string::npos) << statement.err;

    const RunResult options = run({"dump", "--", plain_, "--separator", ";"});
    // After "--" even "--separator" counts as a positional argument, which is one too many for
    // dump, so the tool exits with 2.
    EXPECT_EQ(options.exitCode, 2) << "an option after \"--\" is an argument too many";
}

// --- command line ----------------------------------------------------------

TEST_F(TableTool, WrongCommandLinesGiveUsageAndExitTwo) {
    // Each line breaks one rule: an unknown command, a missing or extra argument, a missing option
    // value, a separator other than one character, an option given twice or unused by its command,
    // a parameter without a name or a value, a value one past the largest 64-bit signed integer,
    // parameter names that match when case is ignored, an unsupported encoding, or text that
    // cannot be converted.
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
        {"info", plain_, "--filter", "OUTLET=0"},
        {"check", plain_, "--sort", "NAME"},
        {"dump", plain_, "--filter"},
        {"dump", plain_, "--filter", "A=1", "--filter", "B=2"},
        {"dump", plain_, "--sort", ""},
        {"dump", plain_, "--descending"},
        {"dump", plain_, "--case-insensitive"},
        {"dump", plain_, "--param", "A=1"},
        {"select"},
        {"select", dir_.string()},
        {"select", dir_.string(), "select * from Goods", "extra"},
        {"select", "", "select * from Goods"},
        {"select", dir_.string(), "select * from Goods", "--sort", "NAME"},
        {"select", dir_.string(), "select * from Goods", "--filter", "A=1"},
        {"select", dir_.string(), "select * from Goods", "--param"},
        {"select", dir_.string(), "select * from Goods", "--param", "NoValue"},
        {"select", dir_.string(), "select * from Goods", "--param", "=5"},
        {"select", dir_.string(), "select * from Goods", "--param", "Big=9223372036854775808"},
        {"select", dir_.string(), "select * from Goods", "--param", "A=1", "--param", "a=2"},
        {"dump", plain_, "--encoding", "koi8-r"},
        {"dump", plain_, "--encoding", "utf-8", "--encoding", "cp1251"},
        {"dump", plain_, "--encoding"},
        // A character that Windows-1251 lacks, and bytes that are not UTF-8.
        {"dump", plain_, "--filter", "NAME LIKE '*\u2713*'"},
        {"dump", plain_, "--filter", "NAME LIKE '*\xD7\xE0\xE9*'"},
        {"select", dir_.string(), "select NAME from Goods where NAME = '\xFF'"},
    };
    for (const auto& args : cases) {
        std::string shown;
        // Each argument is bracketed so that empty arguments still show in the failure trace.
        for (const auto& a : args) shown += "[" + a + "] ";
        SCOPED_TRACE(shown);
        const RunResult r = run(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        // Only the presence of the usage line is checked, so the rest of the usage text can change
        // without breaking the test.
        EXPECT_NE(r.err.find("usage: torvix-table"), std::string::npos) << r.err;
    }
}

}  // namespace
