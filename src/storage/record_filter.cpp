#include "storage/record_filter.h"

#include "storage/store_error.h"
#include "storage/value_text.h"

namespace torvix::storage {

std::unique_ptr<RecordFilter> compileFilter(std::string_view text) {
    if (trimBlanks(text).empty()) return nullptr;
    // The condition language is not part of the engine yet; refusing the text
    // keeps the previous filter in force, as any failed assignment does.
    throw StoreError("Filter conditions are not supported by this engine version");
}

}  // namespace torvix::storage
