#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torvix::storage {

enum class TokenKind {
    Identifier,
    QuotedText,  // without its quotes
    Keyword,     // a reserved word other than those below, upper-cased
    Number,
    Star,
    Sign,        // + - /
    Logical,     // AND OR NOT
    Comparison,  // = > < >= <= <> *=
    LeftParen,
    RightParen,
    Comma,
    Dot,
    Null,
    True,
    False,
    Aggregate,  // COUNT SUM MAX MIN AVG directly followed by "(", which it takes
};

struct Token {
    std::string text;
    TokenKind kind;
};

// The lexer of filter conditions and SELECT statements. Throws StoreError
// with the lexer's messages.
class TStoreParser {
public:
    static std::vector<Token> tokenize(std::string_view text);
    static bool isReservedWord(std::string_view upperWord);
    // A letter or "_", then letters, digits or "_".
    static bool isValidIdentifier(std::string_view word);
};

}  // namespace torvix::storage
