/*
 * Runs a SELECT text as a dataset. setSQL splits the text into parameter names and rebuilds the
 * parameter list, and callers fill values through params or paramByName. openCursor, the override
 * that supplies the dataset's cursor, renders each parameter as text, substitutes the texts,
 * tokenizes and parses the statement, then hands it to runSelect with the database path, the
 * password, the query datasets and the origin. Parameter names and dataset aliases are compared
 * without case through the Windows-1251 comparison. Password changes go through the process-wide
 * session so that its cache follows them.
 */
#include "storage/store_query.h"

#include <algorithm>

#include "storage/query_executor.h"
#include "storage/select_statement.h"
#include "storage/store_database.h"
#include "storage/store_error.h"
#include "storage/store_session.h"
#include "storage/win1251_case.h"

namespace torvix::storage {

TStoreQuery::TStoreQuery() = default;

TStoreQuery::~TStoreQuery() {
    close();
}

void TStoreQuery::setSQL(std::string sql) {
    // Closing first means an open cursor never outlives the text its parameters came from.
    close();
    sql_ = std::move(sql);
    // parsed_.names can repeat a name. Rebuilding walks them in order, so names X, Y, x yield the
    // two parameters X and Y.
    parsed_ = extractParams(sql_);
    std::vector<TStoreParam> rebuilt;
    for (const std::string& paramName : parsed_.names) {
        const bool listed = std::any_of(rebuilt.begin(), rebuilt.end(), [&](const TStoreParam& p) {
            return win1251::equalNoCase(p.name(), paramName);
        });
        if (listed) continue;
        // A parameter that keeps its name is copied with its value, and a new name gets a fresh
        // parameter. Replacing params_ at the end drops the parameters whose names left the text.
        const auto kept = std::find_if(params_.begin(), params_.end(), [&](const TStoreParam& p) {
            return win1251::equalNoCase(p.name(), paramName);
        });
        if (kept != params_.end()) {
            rebuilt.push_back(*kept);
        } else {
            rebuilt.emplace_back(paramName);
        }
    }
    params_ = std::move(rebuilt);
}

TStoreParam& TStoreQuery::paramByName(std::string_view paramName) {
    const auto it = std::find_if(params_.begin(), params_.end(), [&](const TStoreParam& p) {
        return win1251::equalNoCase(p.name(), paramName);
    });
    if (it == params_.end()) throw StoreError("Parameter " + std::string(paramName) + " not found");
    return *it;
}

void TStoreQuery::setPassword(std::string password) {
    // The session must see the old password before it is overwritten, because an empty new one
    // removes the old one from the cache.
    TStoreSession::instance().passwordAssigned(password_, password);
    password_ = std::move(password);
}

void TStoreQuery::addQueryDataset(std::string alias, TStoreDataset* dataset) {
    if (dataset == this) throw StoreError("Circular reference in datasets collection");
    // An empty alias with a null dataset stays empty, so a second such entry counts as a
    // duplicate.
    if (alias.empty() && dataset != nullptr) alias = dataset->name;
    const bool taken =
        std::any_of(queryDatasets_.begin(), queryDatasets_.end(),
                    [&](const TQueryDataset& item) { return win1251::equalNoCase(item.alias, alias); });
    if (taken) throw StoreError("Duplicate alias name in collection");
    queryDatasets_.push_back({std::move(alias), dataset});
}

std::string TStoreQuery::displayName(const TQueryDataset& item) {
    if (item.dataset == nullptr) return item.alias + " (not defined)";
    return item.alias + " (" + item.dataset->name + ")";
}

void TStoreQuery::refresh() {
    // Closing then opening makes openCursor run again, so the current parameter values are
    // substituted.
    close();
    open();
}

std::shared_ptr<TStoreCursor> TStoreQuery::openCursor() {
    if (sql_.find_first_not_of(" \t\r\n") == std::string::npos) throw StoreError("SQL statement is empty");
    // The format renders date parameter values, and it falls back to the default when the query
    // has no database.
    const std::string dateFormat =
        database() != nullptr ? database()->dateFormat() : std::string(kDefaultDateFormat);
    std::vector<std::string> texts;
    // There is one text per entry of parsed_.names, repeats included and in the same order, which
    // is how substituteParams pairs them.
    for (const std::string& paramName : parsed_.names)
        texts.push_back(paramByName(paramName).substitution(dateFormat));
    const SelectStatement statement = parseSelect(TStoreParser::tokenize(substituteParams(parsed_, texts)));
    QueryContext context;
    context.databasePath = database() != nullptr ? database()->databasePath() : std::string();
    context.password = password_;
    context.datasets = &queryDatasets_;
    context.origin = origin_;
    context.hasUniqueFields = !uniqueFieldNames.empty();
    return runSelect(statement, context);
}

}  // namespace torvix::storage
