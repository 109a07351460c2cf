/*
 * Parses a tokenized SELECT statement into a SelectStatement, moving one position forward through
 * the tokens. It reads an optional DISTINCT, the column list up to FROM, the source list, an
 * optional WHERE handed to parseConditions, and an optional GROUP BY that must end the tokens.
 * Each part leaves the position on the token after it, and errors are thrown as StoreError naming
 * the offending token. GROUP BY fields are checked against the parsed columns and turn matching
 * plain columns into group columns, so columns and sources must come first.
 */
#include "storage/select_statement.h"

#include "storage/store_error.h"
#include "storage/win1251_case.h"

namespace torvix::storage {
namespace {

bool isKeyword(const Token& t, const char* word) {
    return t.kind == TokenKind::Keyword && t.text == word;
}

class SelectParser {
public:
    explicit SelectParser(const std::vector<Token>& tokens) : tokens_(tokens) {}

    SelectStatement run() {
        if (tokens_.size() < 4) throw StoreError("Fewer than 4 tokens in Select statement");
        if (!isKeyword(tokens_[0], "SELECT")) throw StoreError("SELECT reserved word is not found");
        pos_ = 1;
        if (pos_ < tokens_.size() && isKeyword(tokens_[pos_], "DISTINCT")) {
            statement_.distinct = true;
            ++pos_;
        }
        columns();
        sources();
        // A FROM with nothing after it leaves no sources. This check comes before GROUP BY, so
        // effectiveAlias can rely on a first source.
        if (statement_.columns.empty() || statement_.sources.empty()) missingPart();
        if (pos_ < tokens_.size() && isKeyword(tokens_[pos_], "WHERE")) {
            ParsedConditions parsed = parseConditions(tokens_, pos_ + 1);
            statement_.conditions = std::move(parsed.conditions);
            // A group position of 0 means the conditions ran to the end of the tokens.
            pos_ = parsed.groupPosition == 0 ? tokens_.size() : parsed.groupPosition;
        }
        if (pos_ < tokens_.size() && isKeyword(tokens_[pos_], "GROUP")) groupBy();
        return std::move(statement_);
    }

private:
    [[noreturn]] static void missingPart() {
        throw StoreError("SELECT or FROM part of select statement is not found");
    }

    // Running out of tokens anywhere in the column list is reported as a missing part.
    const Token& at(std::size_t i) const {
        if (i >= tokens_.size()) missingPart();
        return tokens_[i];
    }

    void columns() {
        while (true) {
            const Token& first = at(pos_);
            // Only a FROM in first place counts as a missing part; a FROM right after a comma
            // reaches plainColumn and is an invalid column token.
            if (isKeyword(first, "FROM") && statement_.columns.empty()) missingPart();
            TStoreQColumn column;
            const Token& named =
                first.kind == TokenKind::Aggregate ? aggregateColumn(column) : plainColumn(column);
            ++pos_;
            takeResultName(column);
            statement_.columns.push_back(std::move(column));
            const Token& next = at(pos_);
            if (next.kind == TokenKind::Comma) {
                ++pos_;
                continue;
            }
            if (isKeyword(next, "FROM")) {
                ++pos_;
                return;
            }
            throw StoreError("After " + named.text + " , invalid token " + next.text + " is found");
        }
    }

    // The token at the position, or after "alias." the one that follows, the alias taken.
    const Token& qualifiedName(TStoreQColumn& column) {
        const Token& token = at(pos_);
        if (token.kind == TokenKind::Identifier && pos_ + 1 < tokens_.size() &&
            tokens_[pos_ + 1].kind == TokenKind::Dot) {
            column.tableAlias = token.text;
            pos_ += 2;
            return at(pos_);
        }
        return token;
    }

    // COUNT, SUM, MAX, MIN or AVG of a field; returns the field's token.
    const Token& aggregateColumn(TStoreQColumn& column) {
        column.kind = aggregateKind(at(pos_).text);
        ++pos_;
        const Token& named = qualifiedName(column);
        // The aggregated item must be a field name; a star or a number is rejected.
        if (named.kind != TokenKind::Identifier) invalidColumnToken(named);
        column.fieldName = named.text;
        return named;
    }

    // A field, "*", a quoted text or a number; returns its token.
    const Token& plainColumn(TStoreQColumn& column) {
        const Token& named = qualifiedName(column);
        column.kind = plainColumnKind(named);
        column.fieldName = named.text;
        return named;
    }

    // Any name other than the four checked maps to Avg.
    static ColumnKind aggregateKind(const std::string& name) {
        return name == "COUNT" ? ColumnKind::Count
               : name == "SUM" ? ColumnKind::Sum
               : name == "MAX" ? ColumnKind::Max
               : name == "MIN" ? ColumnKind::Min
                               : ColumnKind::Avg;
    }

    static ColumnKind plainColumnKind(const Token& token) {
        switch (token.kind) {
            case TokenKind::Identifier:
                return ColumnKind::Field;
            case TokenKind::QuotedText:
                return ColumnKind::QuotedText;
            case TokenKind::Number:
                return ColumnKind::Number;
            case TokenKind::Star:
                return ColumnKind::AllFields;
            default:
                invalidColumnToken(token);
        }
    }

    // "AS name" after a column.
    void takeResultName(TStoreQColumn& column) {
        if (!isKeyword(at(pos_), "AS")) return;
        const Token& name = at(++pos_);
        if (name.kind != TokenKind::Identifier && name.kind != TokenKind::QuotedText)
            invalidColumnToken(name);
        column.resultName = name.text;
        ++pos_;
    }

    [[noreturn]] static void invalidColumnToken(const Token& token) {
        throw StoreError("Invalid token " + token.text + " in column part of SELECT statement");
    }

    [[noreturn]] static void invalidSourceToken(const Token& token) {
        throw StoreError("Invalid token " + token.text + " in FROM part of SELECT statement");
    }

    void sources() {
        while (pos_ < tokens_.size()) {
            const Token& name = tokens_[pos_];
            if (isKeyword(name, "JOIN")) {  // explicit joins are not part of the language: the statement ends
                pos_ = tokens_.size();
                return;
            }
            if (name.kind != TokenKind::Identifier && name.kind != TokenKind::QuotedText)
                invalidSourceToken(name);
            TStoreQSource source{name.text, name.text};
            ++pos_;
            // An identifier right after a source name is its alias; without one, the name itself
            // serves as the alias.
            if (pos_ < tokens_.size() && tokens_[pos_].kind == TokenKind::Identifier) {
                source.alias = tokens_[pos_++].text;
            }
            statement_.sources.push_back(std::move(source));
            if (pos_ >= tokens_.size()) return;
            const Token& next = tokens_[pos_];
            if (next.kind == TokenKind::Comma) {
                if (++pos_ == tokens_.size()) invalidSourceToken(next);  // a comma names no source
                continue;
            }
            if (isKeyword(next, "WHERE") || isKeyword(next, "GROUP")) return;
            if (isKeyword(next, "JOIN")) {
                pos_ = tokens_.size();
                return;
            }
            invalidSourceToken(next);
        }
    }

    void groupBy() {
        // After GROUP BY come one or more identifiers, each optionally alias-qualified and
        // separated by commas, with nothing after the last one.
        const auto invalid = [] { throw StoreError("Invalid GROUP BY clause in SELECT statement"); };
        ++pos_;
        if (pos_ >= tokens_.size() || !isKeyword(tokens_[pos_], "BY")) invalid();
        ++pos_;
        while (true) {
            if (pos_ >= tokens_.size() || tokens_[pos_].kind != TokenKind::Identifier) invalid();
            GroupField field;
            if (pos_ + 1 < tokens_.size() && tokens_[pos_ + 1].kind == TokenKind::Dot) {
                field.tableAlias = tokens_[pos_].text;
                pos_ += 2;
                if (pos_ >= tokens_.size() || tokens_[pos_].kind != TokenKind::Identifier) invalid();
            }
            field.fieldName = tokens_[pos_++].text;
            markGroupColumn(field);
            statement_.groupFields.push_back(std::move(field));
            if (pos_ >= tokens_.size()) return;
            if (tokens_[pos_].kind != TokenKind::Comma) invalid();
            ++pos_;
        }
    }

    // A column or group field written without an alias belongs to the first source.
    std::string effectiveAlias(const std::string& alias) const {
        return alias.empty() ? statement_.sources.front().alias : alias;
    }

    // Marks the plain columns that a GROUP BY field names; an aggregate or no
    // column at all is an invalid group field.
    void markGroupColumn(const GroupField& field) {
        bool marked = false;
        for (TStoreQColumn& column : statement_.columns) {
            const bool plain = column.kind == ColumnKind::Field || column.kind == ColumnKind::GroupField;
            // Names match without case. A group field without an alias matches every plain column
            // of that name. With an alias, unqualified columns count as the first source's, so
            // with FROM Orders o, a column Id matches GROUP BY o.Id. Aggregates are never marked.
            if (!plain || !win1251::equalNoCase(column.fieldName, field.fieldName)) continue;
            if (!field.tableAlias.empty() &&
                !win1251::equalNoCase(effectiveAlias(column.tableAlias), effectiveAlias(field.tableAlias))) {
                continue;
            }
            column.kind = ColumnKind::GroupField;
            marked = true;
        }
        if (!marked) {
            const std::string shown =
                field.tableAlias.empty() ? field.fieldName : field.tableAlias + "." + field.fieldName;
            throw StoreError("Invalid field " + shown + " in GROUP BY clause");
        }
    }

    const std::vector<Token>& tokens_;
    std::size_t pos_ = 0;
    SelectStatement statement_;
};

}  // namespace

// Each call uses a fresh parser, which holds the tokens by reference only for the duration of the
// call.
SelectStatement parseSelect(const std::vector<Token>& tokens) {
    return SelectParser(tokens).run();
}

}  // namespace torvix::storage
