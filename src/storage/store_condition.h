#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "storage/record_filter.h"
#include "storage/store_mask.h"
#include "storage/store_parser.h"

namespace torvix::storage {

enum class CompareOp : std::uint8_t {
    Equal = 1,
    Greater = 2,
    Less = 3,
    GreaterOrEqual = 4,
    LessOrEqual = 5,
    NotEqual = 6,
    Like = 7,
    OuterJoin = 8,  // "*=": meaningful only between two tables of a query
};

// One comparison of a condition list: a field against a constant or another field.
struct TStoreCField {
    std::string leftQualifier;
    std::string leftName;
    TokenKind leftKind = TokenKind::Identifier;
    std::string rightQualifier;
    std::string rightText;  // "-" prefixed for a negative number
    TokenKind rightKind = TokenKind::Identifier;
    CompareOp op = CompareOp::Equal;

    bool rightNamesField() const {
        return rightKind == TokenKind::Identifier || rightKind == TokenKind::QuotedText;
    }
};

struct ParsedConditions {
    std::vector<TStoreCField> conditions;
    std::size_t groupPosition = 0;  // index of a GROUP token that ended the list; 0 when the tokens ran out
};

// Parses "cond AND cond ..." from `start`. Throws "Error in comparison expression".
ParsedConditions parseConditions(const std::vector<Token>& tokens, std::size_t start);

// A condition list prepared against one record store and evaluated per record.
class ConditionList : public RecordFilter {
public:
    ConditionList(std::vector<TStoreCField> conditions, bool caseInsensitive);
    ~ConditionList() override;

    // Resolves field names, converts constants and compiles masks; throws
    // "Field %s is not found", "Types of compared fields are not equal" and
    // mask errors.
    void prepare(const TStoreCursor& cursor) override;
    bool accepts(const unsigned char* record) const override;

    const std::vector<TStoreCField>& conditions() const { return conditions_; }

private:
    struct Prepared;

    std::vector<TStoreCField> conditions_;
    bool caseInsensitive_;
    std::vector<Prepared> prepared_;
};

}  // namespace torvix::storage
