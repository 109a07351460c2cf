#pragma once

#include <memory>
#include <string>
#include <vector>

#include "storage/query_params.h"
#include "storage/store_dataset.h"

namespace torvix::storage {

// An open engine dataset used in place of a file for the source with this alias.
struct TQueryDataset {
    std::string alias;
    TStoreDataset* dataset = nullptr;
};

// A dataset whose records a SELECT statement computes from tables: named
// parameters, joins written as conditions, grouping and DISTINCT.
class TStoreQuery : public TStoreDataset {
public:
    TStoreQuery();
    ~TStoreQuery() override;

    // Assigning closes the query and rebuilds the parameters from the text,
    // keeping the values of parameters that keep their names.
    const std::string& sql() const { return sql_; }
    void setSQL(std::string sql);

    std::vector<TStoreParam>& params() { return params_; }
    TStoreParam& paramByName(std::string_view name);

    const std::string& password() const { return password_; }
    void setPassword(std::string password);

    // Throws "Circular reference in datasets collection" or
    // "Duplicate alias name in collection".
    void addQueryDataset(std::string alias, TStoreDataset* dataset);
    const std::vector<TQueryDataset>& queryDatasets() const { return queryDatasets_; }
    static std::string displayName(const TQueryDataset& item);

    const std::string& origin() const { return origin_; }
    void setOrigin(std::string origin) { origin_ = std::move(origin); }

    // Executes the statement again with the current parameter values.
    void refresh();

protected:
    std::shared_ptr<TStoreCursor> openCursor() override;

private:
    std::string sql_;
    ParsedParams parsed_;
    std::vector<TStoreParam> params_;
    std::string password_;
    std::vector<TQueryDataset> queryDatasets_;
    std::string origin_;
};

}  // namespace torvix::storage
