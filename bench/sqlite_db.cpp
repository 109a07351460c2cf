#include "sqlite_db.h"

#include <stdexcept>

#include "storage/win1251_case.h"

namespace torvix::bench::sqlite {
namespace {

[[noreturn]] void fail(sqlite3* db, const std::string& what) {
    throw std::runtime_error(what + ": " + (db != nullptr ? sqlite3_errmsg(db) : "out of memory"));
}

const char* affinity(DataType type) {
    switch (type) {
        case DataType::String:
            return "TEXT";
        case DataType::Float:
        case DataType::Currency:
            return "REAL";
        default:
            return "INTEGER";
    }
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text == nullptr ? std::string()
                           : std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

}  // namespace

Database::Database(const std::string& path, Mode mode) {
    const int flags = mode == Mode::ReadOnly    ? SQLITE_OPEN_READONLY
                      : mode == Mode::ReadWrite ? SQLITE_OPEN_READWRITE
                                                : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open " + path + ": " + message);
    }
}

Database::~Database() {
    sqlite3_close(db_);
}

void Database::exec(const std::string& sql) {
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) fail(db_, sql);
}

Statement::Statement(const Database& db, std::string_view sql) {
    if (sqlite3_prepare_v2(db.handle(), sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
        SQLITE_OK) {
        fail(db.handle(), std::string(sql));
    }
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail(sqlite3_db_handle(stmt_), "step");
}

void Statement::reset() {
    sqlite3_reset(stmt_);
}

void Statement::bind(int index, const Value& value) {
    int rc = SQLITE_OK;
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
        rc = sqlite3_bind_int64(stmt_, index, *i);
    } else if (const auto* d = std::get_if<double>(&value)) {
        rc = sqlite3_bind_double(stmt_, index, *d);
    } else if (const auto* s = std::get_if<std::string>(&value)) {
        // Windows-1251 bytes kept as they are: SQLite does not check text.
        rc = sqlite3_bind_text(stmt_, index, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
    } else if (const auto* b = std::get_if<bool>(&value)) {
        rc = sqlite3_bind_int(stmt_, index, *b ? 1 : 0);
    } else {
        rc = sqlite3_bind_null(stmt_, index);
    }
    if (rc != SQLITE_OK) fail(sqlite3_db_handle(stmt_), "bind");
}

void createTable(Database& db, const std::string& table, const std::vector<Column>& columns) {
    std::string sql = "CREATE TABLE " + table + " (";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) sql += ", ";
        sql += columns[i].name;
        sql += ' ';
        sql += i == 0 ? "INTEGER PRIMARY KEY" : affinity(columns[i].type);
    }
    db.exec(sql + ")");
}

void insertRows(Database& db, const std::string& table, const std::vector<Column>& columns,
                const std::vector<Row>& rows) {
    std::string sql = "INSERT INTO " + table + " VALUES (";
    for (std::size_t i = 0; i < columns.size(); ++i) sql += i == 0 ? "?" : ", ?";
    sql += ")";
    db.exec("BEGIN");
    {
        Statement insert(db, sql);
        for (const Row& row : rows) {
            for (std::size_t i = 0; i < row.size(); ++i) insert.bind(static_cast<int>(i + 1), row[i]);
            insert.step();
            insert.reset();
        }
    }
    db.exec("COMMIT");
}

ProductRow readProduct(sqlite3_stmt* stmt) {
    ProductRow row;
    row.productId = sqlite3_column_int(stmt, 0);
    row.gost = columnText(stmt, 1);
    row.countryId = sqlite3_column_int(stmt, 2);
    row.groupId = columnText(stmt, 3);
    row.name = columnText(stmt, 4);
    row.price = sqlite3_column_double(stmt, 5);
    row.memberPrice = sqlite3_column_double(stmt, 6);
    row.lowPrice = sqlite3_column_double(stmt, 7);
    row.have = columnText(stmt, 8);
    row.weight = sqlite3_column_double(stmt, 9);
    row.boxAmount = sqlite3_column_int(stmt, 10);
    row.canSplit = static_cast<std::int16_t>(sqlite3_column_int(stmt, 11));
    row.groupName = columnText(stmt, 12);
    row.countryName = columnText(stmt, 13);
    row.delta = static_cast<std::int16_t>(sqlite3_column_int(stmt, 14));
    row.fits = columnText(stmt, 15);
    row.outlet = static_cast<std::int16_t>(sqlite3_column_int(stmt, 16));
    return row;
}

void addWin1251NoCase(Database& db, const char* collationName) {
    const auto compare = [](void*, int lengthA, const void* a, int lengthB, const void* b) {
        return storage::win1251::compare(
            std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(lengthA)),
            std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(lengthB)), true);
    };
    if (sqlite3_create_collation_v2(db.handle(), collationName, SQLITE_UTF8, nullptr, compare, nullptr) !=
        SQLITE_OK) {
        fail(db.handle(), "collation");
    }
}

}  // namespace torvix::bench::sqlite
