#include "exchange/renewal/xml_tree.h"

#include <gtest/gtest.h>

#include "core/win1251_codec.h"

namespace torvix::exchange::test {
namespace {

QByteArray utf8(const char* text) {
    return QByteArray(text);
}

struct TokenCase {
    const char* name;
    const char* text;
    bool firstOnly;
    QStringList tokens;
};

class XmlTokens : public ::testing::TestWithParam<TokenCase> {};

TEST_P(XmlTokens, CutsTheTextIntoTokens) {
    TXMLTree tree;
    tree.Load(utf8(GetParam().text), GetParam().firstOnly);
    EXPECT_EQ(tree.Tokens, GetParam().tokens);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XmlTokens,
    ::testing::Values(
        TokenCase{"declaration_and_empty_tag",
                  "<?xml version=\"1.0\"?><a x=\"1\"/>",
                  false,
                  {"OT:?xml version=\"1.0\"?", "ET:a x=\"1\"/", "TX:@"}},
        TokenCase{"text_is_cleaned", "<a>\t one\r\ntwo </a>", false, {"OT:a", "TX:one two", "CT:a", "TX:@"}},
        TokenCase{"cdata_is_escaped_not_trimmed",
                  "<a><![cdata[ x\r\ny\tz ]]></a>",
                  false,
                  {"OT:a", "CD: x\\n y\\t z ", "CT:a", "TX:@"}},
        TokenCase{"unclosed_cdata_takes_the_rest", "<a><![CDATA[open", false, {"OT:a", "CD:open\\n @"}},
        TokenCase{"a_lone_angle_bracket_is_skipped", "<b>x < y", false, {"OT:b", "TX:x", "TX:y @"}},
        TokenCase{"empty_tag_writes_nothing", "<><a>", false, {"OT:a", "TX:@"}},
        TokenCase{
            "first_tokens_only", "<a><b><c><d><e><f><g>", true, {"OT:a", "OT:b", "OT:c", "OT:d", "OT:e"}},
        TokenCase{"empty_text", "", false, {"TX:@"}}),
    [](const ::testing::TestParamInfo<TokenCase>& instance) { return instance.param.name; });

TEST(XmlTree, DeclarationStaysOpenAndHoldsTheEmptyElement) {
    TXMLTree tree;
    tree.Load(utf8("<?xml version=\"1.0\"?><a x=\"1\"/>"));
    EXPECT_EQ(tree.Name, "root");
    EXPECT_EQ(tree.OpenCount, 1);
    ASSERT_EQ(tree.Children().size(), 1u);
    const TXMLNode& declaration = *tree.Children()[0];
    EXPECT_EQ(declaration.Name, "?xml");
    ASSERT_EQ(declaration.Children().size(), 1u);
    const TXMLNode& a = *declaration.Children()[0];
    EXPECT_EQ(a.Name, "a");
    ASSERT_NE(a.Attribute("x"), nullptr);
    EXPECT_EQ(a.Attribute("x")->Value, "1");
    // The "@" after the converted text is the text of the node open at the end.
    EXPECT_EQ(declaration.Text(), "@");
}

TEST(XmlTree, EmptyElementWithoutAttributesKeepsItsSlash) {
    TXMLTree tree;
    tree.Load(utf8("<br/>"));
    ASSERT_EQ(tree.Children().size(), 1u);
    EXPECT_EQ(tree.Children()[0]->Name, "br/");
}

TEST(XmlTree, CDataValueIsMarkedAndEscaped) {
    TXMLTree tree;
    tree.Load(utf8("<a><![CDATA[line\r\nnext]]></a>"));
    const TXMLNode* a = tree.FindNode("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Value, "line\\n next");
    EXPECT_EQ(a->IsCData, 1);
}

TEST(XmlTree, FindsNamesWithoutCaseButAttributesWithCase) {
    TXMLTree tree;
    tree.Load(utf8("<document><x><mngrstr KOD=\"5\" TIP='2'>A</mngrstr></x><MNGRSTR KOD=\"6\"/></document>"));
    const TXMLNode* first = tree.FindNode("MNGRSTR");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name, "mngrstr");
    EXPECT_EQ(first->Text(), "A");
    ASSERT_NE(first->Attribute("KOD"), nullptr);
    EXPECT_EQ(first->Attribute("KOD")->Value, "5");
    EXPECT_EQ(first->Attribute("kod"), nullptr);
    EXPECT_EQ(first->Attribute("TIP"), nullptr) << "single quotes are not read";
    EXPECT_EQ(first->NextSibling(), nullptr);
    EXPECT_EQ(tree.NextSibling(), nullptr);
}

TEST(XmlTree, NextSiblingWhateverItsNameAndClosingTagsNotMatched) {
    TXMLTree tree;
    tree.Load(utf8("<d><m K=\"1\">a</m><other/><m K=\"2\">b</x></d>"));
    const TXMLNode* m = tree.FindNode("m");
    ASSERT_NE(m, nullptr);
    const TXMLNode* other = m->NextSibling();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->Name, "other/");
    const TXMLNode* second = other->NextSibling();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Attribute("K")->Value, "2");
    EXPECT_EQ(second->Text(), "b");
    EXPECT_EQ(second->NextSibling(), nullptr);
}

TEST(XmlTree, CodePage) {
    TXMLTree tree;
    // UTF-8 text is brought into the code page; a character it lacks is lost.
    tree.Load(utf8("<a>Привет €\xE2\x98\x83</a>"));
    EXPECT_EQ(tree.FindNode("a")->Text(), QStringLiteral("Привет €?"));

    const std::string singleByte = "<?xml version=\"1.0\" encoding=\"windows-1251\"?><a>" +
                                   core::win1251::fromQString(QStringLiteral("Привет")) + "</a>";
    tree.Load(QByteArray::fromStdString(singleByte));
    EXPECT_EQ(tree.FindNode("a")->Text(), QStringLiteral("Привет"));
    EXPECT_EQ(tree.Tokens.last(), "CT:a") << "no \"@\" after a single-byte text";
}

TEST(XmlTree, LoadReplacesTheTree) {
    TXMLTree tree;
    tree.Load(utf8("<a/><b/>"));
    tree.Load(utf8("<c/>"));
    ASSERT_EQ(tree.Children().size(), 1u);
    EXPECT_EQ(tree.Children()[0]->Name, "c/");
    EXPECT_EQ(tree.FindNode("a/"), nullptr);
    EXPECT_EQ(tree.OpenCount, 0);
}

TEST(XmlTree, ATreeMadeUnderANodeHasNoSiblings) {
    TXMLNode holder(QStringLiteral("holder"), nullptr, {});
    TXMLTree tree(QStringLiteral("t"), &holder, {});
    tree.Load(utf8("<a/>"));
    EXPECT_EQ(tree.Parent(), &holder);
    EXPECT_EQ(tree.NextSibling(), nullptr);
}

TEST(XmlTree, ClosingTagAtTheRootStaysThere) {
    TXMLTree tree;
    tree.Load(utf8("</x></y><a>t</a>"));
    ASSERT_EQ(tree.Children().size(), 1u);
    EXPECT_EQ(tree.Children()[0]->Text(), "t");
}

}  // namespace
}  // namespace torvix::exchange::test
