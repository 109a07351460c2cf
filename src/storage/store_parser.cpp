/*
 * Splits query text into typed tokens in one left-to-right pass. At each character it chooses, in
 * this order: skip blanks, handle an aggregate's argument, a quoted text, a number, an operator,
 * else a word. Reserved words are upper-cased and classed by kind, other words are checked as
 * identifiers. After the pass the count of left and right parenthesis tokens must agree.
 */
#include "storage/store_parser.h"

#include <algorithm>
#include <array>

#include "storage/store_error.h"
#include "storage/value_text.h"
#include "storage/win1251_case.h"

namespace torvix::storage {
namespace {

// isReservedWord compares exactly, so a word must be upper-cased before it is looked up here.
constexpr std::array<std::string_view, 22> kReservedWords = {
    "SELECT", "FROM",  "WHERE", "AS",  "AND", "OR",  "NOT", "NULL", "JOIN",  "LEFT",     "ON",
    "LIKE",   "GROUP", "BY",    "SUM", "MAX", "MIN", "AVG", "TRUE", "FALSE", "DISTINCT", "COUNT"};

bool isSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Characters that make tokens of their own and so end a word.
bool endsWord(char c) {
    return isSeparator(c) || c == '\'' || c == '"' ||
           std::string_view("=<>*()+-/,.").find(c) != std::string_view::npos;
}

bool isAggregate(std::string_view word) {
    return word == "SUM" || word == "MAX" || word == "MIN" || word == "AVG" || word == "COUNT";
}

class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text) {}

    std::vector<Token> run() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (isSeparator(c)) {
                ++pos_;
            } else if (inAggregate_ && c == ')') {
                inAggregate_ = false;  // closes the argument without a token of its own
                ++pos_;
            } else if (inAggregate_ && std::string_view("(*+,-/<=>").find(c) != std::string_view::npos) {
                throw StoreError("Symbol " + std::string(1, c) +
                                 " is not supported in aggregate function argument");
            } else if (c == '\'' || c == '"') {
                quoted(c);
            } else if (isDigit(c)) {
                number();
            } else if (!operatorToken()) {
                word();
            }
        }
        const auto opened = std::count_if(tokens_.begin(), tokens_.end(),
                                          [](const Token& t) { return t.kind == TokenKind::LeftParen; });
        const auto closed = std::count_if(tokens_.begin(), tokens_.end(),
                                          [](const Token& t) { return t.kind == TokenKind::RightParen; });
        // The counts are compared, not their order. An aggregate still open at the end of the text
        // fails here too.
        if (opened != closed || inAggregate_) throw StoreError("Unmatched parentheses");
        return std::move(tokens_);
    }

private:
    void add(std::string text, TokenKind kind) { tokens_.push_back({std::move(text), kind}); }

    // Either quote character opens a text, and only the same character closes it. A doubled quote
    // stands for one: 'it''s' gives it's.
    void quoted(char quote) {
        std::string text;
        ++pos_;
        while (true) {
            if (pos_ >= text_.size()) throw StoreError("Unmatched quote");
            const char c = text_[pos_++];
            if (c != quote) {
                text += c;
            } else if (pos_ < text_.size() && text_[pos_] == quote) {
                text += quote;
                ++pos_;
            } else {
                break;
            }
        }
        add(std::move(text), TokenKind::QuotedText);
    }

    void number() {
        // The separator comes from the format settings, so "1.5" is one Number only where '.' is
        // that separator; otherwise '.' becomes a Dot token. A '-' after the first digit stays in
        // the token: "10-5" is one Number. A leading '-' is a Sign, because a number starts only
        // at a digit.
        const char decimal = formatSettings().decimalSeparator;
        const std::size_t start = pos_++;
        while (pos_ < text_.size() && (isDigit(text_[pos_]) || text_[pos_] == '-' || text_[pos_] == decimal))
            ++pos_;
        add(std::string(text_.substr(start, pos_ - start)), TokenKind::Number);
    }

    bool operatorToken() {
        const char c = text_[pos_];
        const char next = pos_ + 1 < text_.size() ? text_[pos_ + 1] : '\0';
        // The two-character comparisons >=, <=, <> and *= are tried before their single-character
        // forms.
        if ((c == '>' && next == '=') || (c == '<' && (next == '=' || next == '>')) ||
            (c == '*' && next == '=')) {
            add(std::string{c, next}, TokenKind::Comparison);
            pos_ += 2;
            return true;
        }
        TokenKind kind;
        switch (c) {
            case '=':
            case '<':
            case '>':
                kind = TokenKind::Comparison;
                break;
            case '(':
                kind = TokenKind::LeftParen;
                break;
            case ')':
                kind = TokenKind::RightParen;
                break;
            case '*':
                kind = TokenKind::Star;
                break;
            case ',':
                kind = TokenKind::Comma;
                break;
            case '.':
                kind = TokenKind::Dot;
                break;
            case '+':
            case '-':
            case '/':
                kind = TokenKind::Sign;
                break;
            default:
                return false;
        }
        add(std::string(1, c), kind);
        ++pos_;
        return true;
    }

    void word() {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !endsWord(text_[pos_])) ++pos_;
        const std::string_view word = text_.substr(start, pos_ - start);
        // The word cannot be empty: every character that ends a word is consumed earlier by
        // separators, quotes or operatorToken.
        const bool plain = std::all_of(word.begin(), word.end(), [](char c) {
            return isAsciiLetter(c) || isDigit(c) || c == '_' || c == '$';
        });
        if (!plain) throw StoreError("Invalid symbol in parameter/identificator/reserved word");
        const std::string upper = win1251::upper(word);
        // Only a '(' placed directly after the word counts; any reserved word followed by it must
        // be an aggregate, whose '(' is consumed here.
        const bool openParen = pos_ < text_.size() && text_[pos_] == '(';
        if (TStoreParser::isReservedWord(upper)) {
            if (openParen) {
                if (!isAggregate(upper)) throw StoreError("Unsupported function " + upper + " in query");
                ++pos_;
                inAggregate_ = true;
                add(upper, TokenKind::Aggregate);
                return;
            }
            if (upper == "AND" || upper == "OR" || upper == "NOT") {
                add(upper, TokenKind::Logical);
            } else if (upper == "NULL") {
                add(upper, TokenKind::Null);
            } else if (upper == "TRUE") {
                add(upper, TokenKind::True);
            } else if (upper == "FALSE") {
                add(upper, TokenKind::False);
            } else {
                add(upper, TokenKind::Keyword);
            }
            return;
        }
        // A word may hold '$' and still fail here, since identifiers allow only letters, digits
        // and '_'. Identifiers keep their case, reserved words are stored upper-cased.
        if (!TStoreParser::isValidIdentifier(word))
            throw StoreError("Parameter " + std::string(word) + " is not valid identifier");
        add(std::string(word), TokenKind::Identifier);
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    bool inAggregate_ = false;
    std::vector<Token> tokens_;
};

}  // namespace

bool TStoreParser::isValidIdentifier(std::string_view word) {
    // Words starting with a digit are rejected: "_a1" is valid, "1a" and "" are not.
    if (word.empty() || !(isAsciiLetter(word[0]) || word[0] == '_')) return false;
    return std::all_of(word.begin(), word.end(),
                       [](char c) { return isAsciiLetter(c) || isDigit(c) || c == '_'; });
}

bool TStoreParser::isReservedWord(std::string_view upperWord) {
    return std::find(kReservedWords.begin(), kReservedWords.end(), upperWord) != kReservedWords.end();
}

std::vector<Token> TStoreParser::tokenize(std::string_view text) {
    return Lexer(trimBlanks(text)).run();
}

}  // namespace torvix::storage
