#pragma once

#include <QString>
#include <string>
#include <vector>

#include "storage/field_def.h"
#include "storage/store_table.h"

namespace torvix::demo {

// A table built in memory and saved once: values are set by field name,
// texts converted to Windows-1251 on the way in.
class NewTable {
public:
    // An empty password leaves the table unprotected.
    NewTable(std::vector<storage::FieldDef> fields, const QString& password = {});

    void append() { table_.append(); }
    void post() { table_.post(); }
    void setText(const char* field, const QString& text);
    void setInteger(const char* field, std::int64_t value);
    void setFloat(const char* field, double value);
    void setBytes(const char* field, const std::string& bytes);
    void setNotes(const QString& notes);
    // Throws storage::StoreError when the file cannot be written.
    void saveAs(const QString& path);

private:
    storage::TStoreTable table_;
};

}  // namespace torvix::demo
