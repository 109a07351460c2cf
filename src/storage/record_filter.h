#pragma once

#include <memory>
#include <string_view>

#include "storage/store_cursor.h"

namespace torvix::storage {

// A compiled filter condition list: prepared against a record store at every
// rebuild of a view, then evaluated per record without parsing.
class RecordFilter {
public:
    virtual ~RecordFilter() = default;
    virtual void prepare(const TStoreCursor& cursor) = 0;
    virtual bool accepts(const unsigned char* record) const = 0;
};

// Compiles a filter text; null for a blank text. Throws StoreError with the
// condition language's message when the text does not parse.
std::unique_ptr<RecordFilter> compileFilter(std::string_view text, bool caseInsensitive);

}  // namespace torvix::storage
