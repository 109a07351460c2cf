/*
 * Compiles filter text into a ConditionList; blank text yields null, and a nonzero groupPosition
 * after parsing from token 0 is reported as a comparison-expression error.
 */
#include "storage/record_filter.h"

#include "storage/store_condition.h"
#include "storage/store_error.h"
#include "storage/value_text.h"

namespace torvix::storage {

std::unique_ptr<RecordFilter> compileFilter(std::string_view text, bool caseInsensitive) {
    if (trimBlanks(text).empty()) return nullptr;
    const std::vector<Token> tokens = TStoreParser::tokenize(text);
    ParsedConditions parsed = parseConditions(tokens, 0);
    if (parsed.groupPosition != 0) throw StoreError("Error in comparison expression");
    return std::make_unique<ConditionList>(std::move(parsed.conditions), caseInsensitive);
}

}  // namespace torvix::storage
