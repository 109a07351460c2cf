// The condition language of filters: lexer, grammar, preparation, masks and evaluation.
#include <gtest/gtest.h>

#include "storage/store_condition.h"
#include "storage/store_error.h"
#include "storage/store_mask.h"
#include "test_support.h"

namespace torvix::storage {
namespace {

using test::cp1251;
using test::errorOf;

struct LexerCase {
    const char* text;
    const char* message;
};

// Each malformed text must fail inside tokenize itself, before any grammar runs. The messages show
// that quote pairing, the characters allowed in names, what may follow `$`, the function name, the
// symbols inside an aggregate's argument and parenthesis balance are all checked while tokenizing.
TEST(FilterLexer, RefusesWhatItCannotRead) {
    const LexerCase cases[] = {
        {"NAME = 'abc", "Unmatched quote"},
        {"NAME = \"abc'", "Unmatched quote"},
        {"NAME = \xE2\xE0\xE7", "Invalid symbol in parameter/identificator/reserved word"},
        {"NAME = :param", "Invalid symbol in parameter/identificator/reserved word"},
        {"[NAME] = 1", "Invalid symbol in parameter/identificator/reserved word"},
        {"$NAME = 1", "Parameter $NAME is not valid identifier"},
        {"x = LIKE(NAME)", "Unsupported function LIKE in query"},
        {"select COUNT(*) from t", "Symbol * is not supported in aggregate function argument"},
        {"select SUM(a+b) from t", "Symbol + is not supported in aggregate function argument"},
        {"(a = 1", "Unmatched parentheses"},
    };
    for (const LexerCase& c : cases) {
        // errorOf runs the lambda and returns the thrown message, or "no error" when nothing
        // throws. Streaming c.text names the failing input in the report.
        EXPECT_EQ(errorOf([&] { TStoreParser::tokenize(c.text); }), c.message) << c.text;
    }
}

// Keywords, aggregate names, logical words and NULL/TRUE/FALSE come back upper-cased, while
// identifiers keep their case. A doubled quote inside quoted text collapses to one. "1,5" stays a
// single Number token. A leading minus is its own Sign token. Leading blanks and the trailing
// CR/LF yield no tokens.
TEST(FilterLexer, ReadsTokensOfEveryKind) {
    const auto tokens = TStoreParser::tokenize(
        "  select Count(o.IDD) AS n, 'it''s' from t where a>=1,5 and b<>-2 AND c *= d.e OR null TRUE false "
        "\r\n");
    std::vector<std::pair<std::string, TokenKind>> got;
    for (const auto& t : tokens) got.emplace_back(t.text, t.kind);
    const std::vector<std::pair<std::string, TokenKind>> expected = {
        {"SELECT", TokenKind::Keyword}, {"COUNT", TokenKind::Aggregate}, {"o", TokenKind::Identifier},
        {".", TokenKind::Dot},          {"IDD", TokenKind::Identifier},  {"AS", TokenKind::Keyword},
        {"n", TokenKind::Identifier},   {",", TokenKind::Comma},         {"it's", TokenKind::QuotedText},
        {"FROM", TokenKind::Keyword},   {"t", TokenKind::Identifier},    {"WHERE", TokenKind::Keyword},
        {"a", TokenKind::Identifier},   {">=", TokenKind::Comparison},   {"1,5", TokenKind::Number},
        {"AND", TokenKind::Logical},    {"b", TokenKind::Identifier},    {"<>", TokenKind::Comparison},
        {"-", TokenKind::Sign},         {"2", TokenKind::Number},        {"AND", TokenKind::Logical},
        {"c", TokenKind::Identifier},   {"*=", TokenKind::Comparison},   {"d", TokenKind::Identifier},
        {".", TokenKind::Dot},          {"e", TokenKind::Identifier},    {"OR", TokenKind::Logical},
        {"NULL", TokenKind::Null},      {"TRUE", TokenKind::True},       {"FALSE", TokenKind::False}};
    EXPECT_EQ(got, expected);
    // With a comma as decimal separator a point splits a number.
    EXPECT_EQ(TStoreParser::tokenize("1.5").size(), 3u);
}

// Only comparisons joined by AND pass. OR, NOT, parentheses, a dangling AND, a missing or
// unary-plus operand, a literal on the left, two comparisons without AND, GROUP BY and a stray
// keyword all end in the same generic message.
TEST(FilterGrammar, AcceptsOnlyAPlainConjunction) {
    const char* refused[] = {"A = 1 OR B = 2",   "NOT A = 1", "(A = 1)", "A = 1 AND",   "A 1",
                             "A = +1",           "A LIKE",    "= 1",     "A = 1 B = 2", "1 = A",
                             "A = 1 GROUP BY A", "A SELECT 1"};
    for (const char* text : refused) {
        EXPECT_EQ(errorOf([&] { compileFilter(text, false); }), "Error in comparison expression") << text;
    }
    // The qualifier before a dot goes into its own field. The sign and the number are joined into
    // rightText "-5". A quoted left side becomes a plain leftName without its quotes. The
    // mixed-case "AnD" still counts as AND.
    const auto parsed =
        parseConditions(TStoreParser::tokenize("o.A = -5 and 'B C' LIKE 'x%' AnD D <> p.E"), 0);
    ASSERT_EQ(parsed.conditions.size(), 3u);
    EXPECT_EQ(parsed.conditions[0].leftQualifier, "o");
    EXPECT_EQ(parsed.conditions[0].rightText, "-5");
    EXPECT_EQ(parsed.conditions[1].leftName, "B C");
    EXPECT_EQ(parsed.conditions[1].op, CompareOp::Like);
    EXPECT_EQ(parsed.conditions[2].rightQualifier, "p");
    EXPECT_EQ(parsed.conditions[2].op, CompareOp::NotEqual);
    // Parsing stops at GROUP and reports its token index: A, =, 1 take 0 to 2, so GROUP sits at 3.
    EXPECT_EQ(parseConditions(TStoreParser::tokenize("A = 1 GROUP BY A"), 0).groupPosition, 3u);
}

// `?` and `_` match one character, and `*` and `%` match any run. The pattern must cover the whole
// text, so "1?5" fails on "125,5". Letters compare without case, as "%ab%" against "xAb" shows.
// "%aab%" against "xaaab" needs a retry after a partial match of "aa" fails.
TEST(FilterMask, MatchesTheWholeTextWithoutCase) {
    struct Case {
        const char* pattern;
        std::string text;
        bool matches;
    };
    const Case cases[] = {{"1?5", "125", true},
                          {"1?5", "125,5", false},
                          {"%abc%", "xxABCyy", true},
                          {"*abc", "abcabc", true},
                          {"a_c", "abc", true},
                          {"a*b*c", "aXbYbZc", true},
                          {"a*b*c", "aXbYbZ", false},
                          {"", "", true},
                          {"*", "", true},
                          {"%ab%", "a", false},
                          {"%aab%", "xaaab", true},
                          {"%ab%", "xAb", true},
                          {"??????????1?*", "00000012341X", true},
                          {"??????????1?*", "0000001234", false},
                          {"%\xE2\xE0\xE7%", cp1251("Колодки ВАЗ 2108"), true}};
    for (const Case& c : cases) {
        EXPECT_EQ(TStoreMask(c.pattern).matches(c.text), c.matches) << c.pattern << " ~ " << c.text;
    }
}

// Thirty "*a" pairs (60 characters) are the most accepted. Appending "**b" goes past the limit,
// and the reported position 63 equals the pattern's length here.
TEST(FilterMask, RefusesMoreThanThirtyRuns) {
    std::string pattern;
    for (int i = 0; i < 30; ++i) pattern += "*a";
    EXPECT_NO_THROW(TStoreMask{pattern});
    pattern += "**b";
    EXPECT_EQ(errorOf([&] { TStoreMask{pattern}; }), "'" + pattern + "' is an invalid mask at (63)");
}

TEST(FilterMask, BacktrackingStaysFast) {
    // Many runs against a long text that never matches must not explode.
    std::string pattern;
    for (int i = 0; i < 30; ++i) pattern += "*a";
    pattern += "b";
    // The text holds no 'b', so the final literal can never match and the result must be false.
    EXPECT_FALSE(TStoreMask(pattern).matches(std::string(20000, 'a')));
}

// A catalogue where never-stored values, Booleans, currencies and texts meet filters.
class Filter : public test::CleanSession {
protected:
    // Each of the three records exercises one filter case. OUTLET is 0, 1 and -1. PRICE is 125,
    // 125.5 and 10. OTHER is "OUTLET", empty, and the same text as NAME in record 3.
    void SetUp() override {
        CleanSession::SetUp();
        table.fieldDefs = {{"ID", DataType::Integer},         {"NAME", DataType::String, 60},
                           {"GROUPID", DataType::String, 63}, {"OUTLET", DataType::SmallInt},
                           {"PRICE", DataType::Currency},     {"SPECIAL", DataType::Boolean},
                           {"OTHER", DataType::String, 60},   {"DELTA", DataType::SmallInt}};
        table.open();
        add(1, cp1251("Колодки ВАЗ 2108"), "000000123410", 0, 125, true, "OUTLET", 0);
        add(2, cp1251("Фильтр масляный"), "0000001234", 1, 125.5, false, "", -5);
        add(3, cp1251("Свеча зажигания ваз"), "000000000001", -1, 10, false, cp1251("Свеча зажигания ваз"),
            7);
        table.fieldByName("OUTLET");  // the first record stored no OUTLET at all: 0 is no bytes
    }

    // The names in the SetFields string are separated by semicolons and must follow the order of
    // the values. post() stores the appended record.
    void add(int id, const std::string& name, const char* group, int outlet, double price, bool special,
             const std::string& other, int delta) {
        table.append();
        table.SetFields(
            "ID;NAME;GROUPID;OUTLET;PRICE;SPECIAL;OTHER;DELTA",
            {Value{std::int64_t{id}}, Value{name}, Value{std::string(group)}, Value{std::int64_t{outlet}},
             Value{price}, Value{special}, Value{other}, Value{std::int64_t{delta}}});
        table.post();
    }

    // Setting the filter before enabling filtering means the view is built with the new
    // conditions. IDs are collected in view order from first() until eof().
    std::vector<std::int64_t> idsFor(const std::string& filter) {
        table.setFilter(filter);
        table.setFiltered(true);
        std::vector<std::int64_t> ids;
        for (table.first(); !table.eof(); table.next()) ids.push_back(table.fieldByName("ID").asInteger());
        return ids;
    }

    TStoreTable table;
};

// Currency 125 displays as "125" and fits "1?5", while 125,5 does not. Three-letter groups of
// "000000123410" fit the mask only for record 1, because record 2's group text is too short.
TEST_F(Filter, KeepsTheRecordsThatSatisfyEveryCondition) {
    using Ids = std::vector<std::int64_t>;
    EXPECT_EQ(idsFor("OUTLET=0"), Ids({1}));
    EXPECT_EQ(idsFor("OUTLET = 0 and PRICE >= 100"), Ids({1}));
    EXPECT_EQ(idsFor("GROUPID Like '??????????1?*'"), Ids({1}));
    EXPECT_EQ(idsFor("PRICE LIKE '1?5'"), Ids({1}));
    EXPECT_EQ(idsFor("NAME LIKE '%\xE2\xE0\xE7%'"), Ids({1, 3}));
    EXPECT_EQ(idsFor("SPECIAL = TRUE"), Ids({1}));
    EXPECT_EQ(idsFor("SPECIAL = FALSE"), Ids({2, 3}));
    EXPECT_EQ(idsFor("DELTA = -5"), Ids({2}));
    EXPECT_EQ(idsFor("OUTLET < 0"), Ids({3}));
    // The comma is the decimal separator, so only 125.5 exceeds 125.4.
    EXPECT_EQ(idsFor("PRICE > 125,4"), Ids({2}));
    // Record 2 stored OTHER as "", and an empty text compares equal to NULL.
    EXPECT_EQ(idsFor("OTHER = NULL"), Ids({2}));
    EXPECT_EQ(idsFor("ID <> 2 AND ID <= 3"), Ids({1, 3}));
    // A quoted right side that names a field compares with that field.
    EXPECT_EQ(idsFor("NAME = 'OTHER'"), Ids({3}));
    // OTHER is a String and OUTLET a SmallInt, so the field-to-field comparison is refused.
    EXPECT_EQ(errorOf([&] { idsFor("OTHER = \"OUTLET\""); }), "Types of compared fields are not equal");
    EXPECT_EQ(idsFor("\"NAME\" = OTHER"), Ids({3}));
}

// By default text equality is case-sensitive, so the lower-case text misses record 2. The option
// applies when the next filter is set.
TEST_F(Filter, TextComparisonFollowsTheCaseOption) {
    EXPECT_TRUE(idsFor("NAME = '" + cp1251("фильтр масляный") + "'").empty());
    table.setFilterCaseInsensitive(true);
    EXPECT_EQ(idsFor("NAME = '" + cp1251("фильтр масляный") + "'"), std::vector<std::int64_t>({2}));
}

// A grammar error throws before anything is replaced, so both the filter text and the one-record
// view remain.
TEST_F(Filter, FailedAssignmentKeepsThePreviousFilter) {
    EXPECT_EQ(idsFor("OUTLET=1"), std::vector<std::int64_t>({2}));
    EXPECT_EQ(errorOf([&] { table.setFilter("OUTLET=1 OR OUTLET=0"); }), "Error in comparison expression");
    EXPECT_EQ(table.filter(), "OUTLET=1");
    EXPECT_EQ(table.recordCount(), 1);
}

TEST_F(Filter, FieldErrorsComeWithTheRebuild) {
    EXPECT_EQ(idsFor("OUTLET=1"), std::vector<std::int64_t>({2}));
    // It parses; the name is checked against the table when the view is rebuilt.
    EXPECT_EQ(errorOf([&] { table.setFilter("NOPE = 1"); }), "Field NOPE is not found");
    EXPECT_EQ(table.recordCount(), 1) << "the view stays as it was";
    table.setFiltered(false);
    EXPECT_EQ(errorOf([&] { table.setFiltered(true); }), "Field NOPE is not found");
    table.setFiltered(false);
    // With filtering off nothing is rebuilt, so an unknown name on the right is accepted until
    // filtering is switched on.
    table.setFilter("ID = NOPE");
    EXPECT_EQ(errorOf([&] { table.setFiltered(true); }), "Field NOPE is not found");
    table.setFiltered(false);
    // ID is an Integer and NAME a String, so the rebuild refuses to compare them.
    table.setFilter("ID = NAME");
    EXPECT_EQ(errorOf([&] { table.setFiltered(true); }), "Types of compared fields are not equal");
}

}  // namespace
}  // namespace torvix::storage
