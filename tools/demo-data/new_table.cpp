/*
 * Wraps one storage table that the constructor opens empty. Callers append a record, set its
 * fields by name and post it, repeat that for each record, and then save once with saveAs. Texts
 * and notes pass through the Windows-1251 codec; setBytes stores its string unconverted.
 */
#include "new_table.h"

#include "core/win1251_codec.h"

namespace torvix::demo {

NewTable::NewTable(std::vector<storage::FieldDef> fields, const QString& password) {
    table_.fieldDefs = std::move(fields);
    if (!password.isEmpty()) table_.setPassword(password.toStdString());
    // The table is opened here, before any append, so a caller can add records straight after
    // construction.
    table_.open();
}

void NewTable::setText(const char* field, const QString& text) {
    table_.fieldByName(field).setString(core::win1251::fromQString(text));
}

void NewTable::setInteger(const char* field, std::int64_t value) {
    table_.fieldByName(field).setInteger(value);
}

void NewTable::setFloat(const char* field, double value) {
    table_.fieldByName(field).setFloat(value);
}

void NewTable::setBytes(const char* field, const std::string& bytes) {
    table_.fieldByName(field).setString(bytes);
}

void NewTable::setNotes(const QString& notes) {
    table_.setNotes(core::win1251::fromQString(notes));
}

void NewTable::saveAs(const QString& path) {
    table_.SaveToFile(path.toStdString());
}

}  // namespace torvix::demo
