/*
 * Parses a WHERE-style list of comparisons joined by AND, then binds it to one record store and
 * tests records against it. ConditionParser walks the tokens from a start index into TStoreCField
 * entries and stops at the end of the tokens or at GROUP BY. ConditionList::prepare must run
 * before accepts: it resolves field names against a cursor, compiles LIKE masks and writes
 * constants into a record-shaped buffer. accepts then keeps a record only when every prepared
 * comparison holds.
 */
#include "storage/store_condition.h"

#include <algorithm>
#include <optional>

#include "storage/record_values.h"
#include "storage/store_error.h"
#include "storage/win1251_case.h"

namespace torvix::storage {
namespace {

// The one message for every parse failure, also thrown by prepare when LIKE is misused.
constexpr const char* kSyntaxError = "Error in comparison expression";

[[noreturn]] void syntaxError() {
    throw StoreError(kSyntaxError);
}

// Any comparison token other than the six listed maps to OuterJoin, so "*=" becomes OuterJoin; a
// non-comparison token other than LIKE gives nullopt.
std::optional<CompareOp> operatorOf(const Token& token) {
    if (token.kind == TokenKind::Keyword && token.text == "LIKE") return CompareOp::Like;
    if (token.kind != TokenKind::Comparison) return std::nullopt;
    if (token.text == "=") return CompareOp::Equal;
    if (token.text == ">") return CompareOp::Greater;
    if (token.text == "<") return CompareOp::Less;
    if (token.text == ">=") return CompareOp::GreaterOrEqual;
    if (token.text == "<=") return CompareOp::LessOrEqual;
    if (token.text == "<>") return CompareOp::NotEqual;
    return CompareOp::OuterJoin;
}

class ConditionParser {
public:
    ConditionParser(const std::vector<Token>& tokens, std::size_t start) : tokens_(tokens), pos_(start) {}

    // Each pass reads one comparison; after it only AND, the end of the tokens or GROUP BY may
    // follow.
    ParsedConditions run() {
        ParsedConditions result;
        while (true) {
            result.conditions.push_back(condition());
            if (pos_ >= tokens_.size()) return result;
            const Token& next = tokens_[pos_];
            if (next.kind == TokenKind::Logical && next.text == "AND") {
                ++pos_;
                continue;
            }
            // GROUP must be followed by BY; the index of GROUP is returned so the caller resumes
            // there, and neither token is consumed.
            if (next.kind == TokenKind::Keyword && next.text == "GROUP" && pos_ + 1 < tokens_.size() &&
                tokens_[pos_ + 1].kind == TokenKind::Keyword && tokens_[pos_ + 1].text == "BY") {
                result.groupPosition = pos_;
                return result;
            }
            // Any other token after a comparison, such as OR or a lone GROUP, is rejected.
            syntaxError();
        }
    }

private:
    // Reading past the last token means the comparison is cut short, so it is a syntax error
    // rather than an out-of-range access.
    const Token& take() {
        if (pos_ >= tokens_.size()) syntaxError();
        return tokens_[pos_++];
    }

    bool nextIs(TokenKind kind) const { return pos_ < tokens_.size() && tokens_[pos_].kind == kind; }

    // For "t.qty >= -5" this gives leftQualifier "t", leftName "qty", op GreaterOrEqual, rightText
    // "-5" and rightKind Number.
    TStoreCField condition() {
        TStoreCField c;
        const Token* left = &take();
        // An identifier followed by a dot is a qualifier; the dot is skipped and the field name is
        // read next.
        if (left->kind == TokenKind::Identifier && nextIs(TokenKind::Dot)) {
            c.leftQualifier = left->text;
            ++pos_;
            left = &take();
        }
        // The left side must name a field, written bare or quoted.
        if (left->kind != TokenKind::Identifier && left->kind != TokenKind::QuotedText) syntaxError();
        c.leftName = left->text;
        c.leftKind = left->kind;

        const auto op = operatorOf(take());
        if (!op) syntaxError();
        c.op = *op;

        const Token* right = &take();
        // A qualified right side must name a field; an unqualified one may also be a literal.
        if (right->kind == TokenKind::Identifier && nextIs(TokenKind::Dot)) {
            c.rightQualifier = right->text;
            ++pos_;
            right = &take();
            if (right->kind != TokenKind::Identifier && right->kind != TokenKind::QuotedText) syntaxError();
        }
        switch (right->kind) {
            case TokenKind::Identifier:
            case TokenKind::QuotedText:
            case TokenKind::Number:
            case TokenKind::Null:
            case TokenKind::True:
            case TokenKind::False:
                c.rightText = right->text;
                break;
            // Only a minus directly before a number is allowed; "+5" or "- x" fail.
            case TokenKind::Sign: {
                if (right->text != "-" || !nextIs(TokenKind::Number)) syntaxError();
                c.rightText = "-" + take().text;
                // Repointed at the number token so rightKind records Number, not Sign.
                right = &tokens_[pos_ - 1];
                break;
            }
            default:
                syntaxError();
        }
        c.rightKind = right->kind;
        return c;
    }

    const std::vector<Token>& tokens_;
    std::size_t pos_;
};

// r is a three-way result: negative, zero or positive. OuterJoin tests equality like Equal; Like
// never reaches here in accepts and yields false.
bool holds(CompareOp op, int r) {
    switch (op) {
        case CompareOp::Equal:
        case CompareOp::OuterJoin:
            return r == 0;
        case CompareOp::Greater:
            return r > 0;
        case CompareOp::Less:
            return r < 0;
        case CompareOp::GreaterOrEqual:
            return r >= 0;
        case CompareOp::LessOrEqual:
            return r <= 0;
        case CompareOp::NotEqual:
            return r != 0;
        case CompareOp::Like:
            break;
    }
    return false;
}

// Types compare within one family: Integer with Date, Time or AutoInc; Double with Currency or
// DateTime; SmallStr with String. Integer against Double is refused.
bool comparableFields(FieldType a, FieldType b) {
    if (a == b) return true;
    auto among = [](FieldType t, std::initializer_list<FieldType> set) {
        return std::find(set.begin(), set.end(), t) != set.end();
    };
    const std::initializer_list<FieldType> whole = {FieldType::Integer, FieldType::Date, FieldType::Time,
                                                    FieldType::AutoInc};
    const std::initializer_list<FieldType> fraction = {FieldType::Double, FieldType::Currency,
                                                       FieldType::DateTime};
    const std::initializer_list<FieldType> text = {FieldType::SmallStr, FieldType::String};
    return (among(a, whole) && among(b, whole)) || (among(a, fraction) && among(b, fraction)) ||
           (among(a, text) && among(b, text));
}

}  // namespace

// groupPosition stays 0 unless GROUP BY ended the list.
ParsedConditions parseConditions(const std::vector<Token>& tokens, std::size_t start) {
    return ConditionParser(tokens, start).run();
}

// One comparison bound to a cursor: exactly one of right, mask or constant is used, chosen by
// prepare.
struct ConditionList::Prepared {
    const TStoreField* left = nullptr;
    const TStoreField* right = nullptr;  // a field reference
    CompareOp op = CompareOp::Equal;
    std::unique_ptr<TStoreMask> mask;
    TStoreField constantField;            // the left field, to release the constant's bytes
    std::vector<unsigned char> constant;  // a record holding the constant in the left field's slot

    Prepared() = default;
    Prepared(Prepared&&) = default;
    Prepared& operator=(Prepared&&) = default;
    // The constant record may hold referenced bytes for the left field's slot; they are released
    // through a copy of that field, since the cursor's field may be gone.
    ~Prepared() {
        if (!constant.empty()) record::clearValue(constant.data(), constantField);
    }
};

ConditionList::ConditionList(std::vector<TStoreCField> conditions, bool caseInsensitive)
    : conditions_(std::move(conditions)), caseInsensitive_(caseInsensitive) {}

ConditionList::~ConditionList() = default;

// Rebuilds all bindings on each call, so the same list can be prepared again against another
// cursor.
void ConditionList::prepare(const TStoreCursor& cursor) {
    prepared_.clear();
    const auto& fields = cursor.fields();
    for (const TStoreCField& c : conditions_) {
        Prepared p;
        p.op = c.op;
        const int left = cursor.fieldIndex(c.leftName);
        if (left < 0) throw StoreError("Field " + c.leftName + " is not found");
        p.left = &fields[left];
        // A quoted name that matches no field is kept as a text constant; only a bare identifier
        // must resolve.
        if (c.rightNamesField()) {
            const int right = cursor.fieldIndex(c.rightText);
            if (right >= 0) {
                p.right = &fields[right];
            } else if (c.rightKind == TokenKind::Identifier) {
                throw StoreError("Field " + c.rightText + " is not found");
            }
        }
        if (c.op == CompareOp::Like) {
            // A LIKE pattern must be text, so a field on the right or a number is refused.
            if (p.right != nullptr || c.rightKind == TokenKind::Number) throw StoreError(kSyntaxError);
            p.mask = std::make_unique<TStoreMask>(c.rightText);
        } else if (p.right != nullptr) {
            if (!comparableFields(p.left->type, p.right->type)) {
                throw StoreError("Types of compared fields are not equal");
            }
        } else {
            // The constant is written into a zeroed record at the left field's offset, so compare
            // reads both values from the same slot; NULL leaves that slot zero.
            p.constantField = *p.left;
            p.constant.assign(cursor.recordSize(), 0);
            if (c.rightKind != TokenKind::Null)
                record::assignText(p.constant.data(), p.constantField, c.rightText);
        }
        prepared_.push_back(std::move(p));
    }
}

// Conditions are joined by AND: the first one that fails rejects the record, and an empty list
// accepts every record.
bool ConditionList::accepts(const unsigned char* record) const {
    for (const Prepared& p : prepared_) {
        const TStoreField& left = *p.left;
        if (p.mask) {
            // Text fields are matched on their stored bytes; other types on their display text, so
            // a mask can test numbers or dates as written.
            const bool text = isTextual(left.type);
            const bool matched = text ? p.mask->matches(record::bytesAt(record, left))
                                      : p.mask->matches(record::displayText(record, left));
            if (!matched) return false;
            continue;
        }
        const int r = p.right != nullptr
                          ? record::compareAcross(record, left, record, *p.right, caseInsensitive_)
                          : record::compare(record, p.constant.data(), left, caseInsensitive_);
        if (!holds(p.op, r)) return false;
    }
    return true;
}

}  // namespace torvix::storage
