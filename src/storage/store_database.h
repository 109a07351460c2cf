#pragma once

#include <string>
#include <vector>

namespace torvix::storage {

class TStoreDataset;

// The date format of queries whose database sets none.
inline constexpr const char* kDefaultDateFormat = "mm/dd/yyyy";

// A directory of table files and the date format of its queries. Datasets
// that use it register themselves; destroying it closes them.
class TStoreDatabase {
public:
    TStoreDatabase() = default;
    ~TStoreDatabase();
    TStoreDatabase(const TStoreDatabase&) = delete;
    TStoreDatabase& operator=(const TStoreDatabase&) = delete;

    const std::string& databasePath() const { return databasePath_; }
    // A trailing separator is appended when missing.
    void setDatabasePath(std::string path);

    const std::string& dateFormat() const { return dateFormat_; }
    void setDateFormat(std::string format) { dateFormat_ = std::move(format); }

    void registerDataset(TStoreDataset* dataset);
    void unregisterDataset(TStoreDataset* dataset);

private:
    std::string databasePath_;
    std::string dateFormat_{kDefaultDateFormat};
    std::vector<TStoreDataset*> datasets_;
};

}  // namespace torvix::storage
