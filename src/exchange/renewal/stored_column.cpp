/*
 * One column of an open table, resolved once to its store field and size, then read and written
 * directly in record buffers without going through the table's field objects.
 */
#include "exchange/renewal/stored_column.h"

#include "exchange/renewal/text_lines.h"
#include "storage/record_values.h"
#include "storage/store_table.h"

namespace torvix::exchange {

StoredColumn::StoredColumn(const storage::TStoreTable& table, std::string_view name) {
    const storage::Field& field = table.fieldByName(name);
    // storeIndex picks the field description within the cursor's record layout.
    field_ = &table.cursor().fields()[static_cast<std::size_t>(field.storeIndex())];
    size_ = static_cast<std::size_t>(field.size());
}

double StoredColumn::number(const unsigned char* record) const {
    return storage::toFloat(storage::record::valueAt(record, *field_));
}

std::int64_t StoredColumn::integer(const unsigned char* record) const {
    return storage::toInteger(storage::record::valueAt(record, *field_));
}

bool StoredColumn::holds(const unsigned char* record, std::string_view text) const {
    // The text is cut the way the field stores it: with size 5, "abcdefg" is compared as "abcde";
    // size 0 cuts nothing.
    if (size_ > 0 && text.size() > size_) text = text.substr(0, size_);
    // Text fields are compared from their stored bytes; other kinds are converted to text first.
    if (storage::isTextKind(field_->type))
        return trimmedText(storage::record::bytesAt(record, *field_)) == text;
    return trimmedText(storage::toText(storage::record::valueAt(record, *field_))) == text;
}

void StoredColumn::write(unsigned char* record, const storage::Value& value) const {
    storage::record::assign(record, *field_, value);
}

void StoredColumn::writeText(unsigned char* record, std::string_view text) const {
    // A text field stores the text cut to its size: the same bytes need no new block.
    if (storage::isTextKind(field_->type) && size_ > 0 &&
        storage::record::bytesAt(record, *field_) == text.substr(0, size_))
        return;
    storage::record::assignText(record, *field_, text);
}

}  // namespace torvix::exchange
