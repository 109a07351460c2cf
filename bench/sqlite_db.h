#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

#include "catalogue_rows.h"

// Thin owners of SQLite handles and the SQLite side of the benchmarks: the
// same rows in an equivalent table, the first column as the primary key.
namespace torvix::bench::sqlite {

class Database {
public:
    enum class Mode { ReadOnly, ReadWrite, Create };
    Database(const std::string& path, Mode mode);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* handle() const { return db_; }
    void exec(const std::string& sql);
    // A page cache that holds the whole database, as the engine holds its table.
    void useLargeCache() { exec("PRAGMA cache_size = -262144"); }

private:
    sqlite3* db_ = nullptr;
};

class Statement {
public:
    Statement(const Database& db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* handle() const { return stmt_; }
    // True while a row is ready; throws on an error.
    bool step();
    void reset();
    void bind(int index, const Value& value);

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// CREATE TABLE with the columns' names and affinities; the first column is
// the INTEGER PRIMARY KEY.
void createTable(Database& db, const std::string& table, const std::vector<Column>& columns);
// Inserts all rows in one transaction with one prepared statement.
void insertRows(Database& db, const std::string& table, const std::vector<Column>& columns,
                const std::vector<Row>& rows);

// Copies the current row of a statement over all product columns (in
// productColumns() order) into a row.
ProductRow readProduct(sqlite3_stmt* stmt);

// A collation that orders Windows-1251 texts as the engine does without case.
void addWin1251NoCase(Database& db, const char* collationName);

}  // namespace torvix::bench::sqlite
