#pragma once

#include <QString>
#include <cstdint>

#include "storage/store_dataset.h"

// The settings tables' values as the program's text: their bytes are
// Windows-1251.
namespace torvix::settings {

QString textField(const storage::TStoreDataset& dataset, const char* field);
void setTextField(storage::TStoreDataset& dataset, const char* field, const QString& value);
// A null value reads as 0.
std::int64_t integerField(const storage::TStoreDataset& dataset, const char* field);

}  // namespace torvix::settings
