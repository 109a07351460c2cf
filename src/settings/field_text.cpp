/*
 * Converts between the settings tables' Windows-1251 field bytes and QString through the win1251
 * codec, and reads integer fields. Each call looks the field up by name.
 */
#include "settings/field_text.h"

#include "core/win1251_codec.h"

namespace torvix::settings {

QString textField(const storage::TStoreDataset& dataset, const char* field) {
    return core::win1251::toQString(dataset.fieldByName(field).asString());
}

void setTextField(storage::TStoreDataset& dataset, const char* field, const QString& value) {
    dataset.fieldByName(field).setString(core::win1251::fromQString(value));
}

std::int64_t integerField(const storage::TStoreDataset& dataset, const char* field) {
    return dataset.fieldByName(field).asInteger();
}

}  // namespace torvix::settings
