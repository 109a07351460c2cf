/*
 * Builds a node tree from the tokens of xml_tokens. Load joins the lines with CR LF, brings the
 * text to single-byte characters and tokenizes it. It then walks the tokens with a current node:
 * opening tags descend into a new child and closing tags climb back out. Each node owns its
 * children through unique_ptr and keeps its index among its parent's children for NextSibling. The
 * tree object is itself the root node and is renamed "root" on each load.
 */
#include "exchange/renewal/xml_tree.h"

#include <algorithm>

#include "core/win1251_codec.h"
#include "exchange/renewal/text_lines.h"
#include "exchange/renewal/xml_tokens.h"

namespace torvix::exchange {
namespace {

const QByteArray kSingleByteDeclaration = QByteArrayLiteral("encoding=\"windows-1251\"");

// The text as the program holds it: single-byte characters only.
QString programText(const QByteArray& text) {
    // Only an exact match of the declaration, quotes and letter case included, keeps the bytes as
    // they are; any other text is converted from UTF-8 first.
    if (text.contains(kSingleByteDeclaration)) return core::win1251::toQString(text.toStdString());
    const std::string singleByte =
        core::win1251::fromUtf8(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    return core::win1251::toQString(singleByte) + QLatin1Char('@');
}

}  // namespace

TXMLNode::TXMLNode(QString name, TXMLNode* parent, QString value)
    : Name(std::move(name)), Value(std::move(value)), parent_(parent) {}

TXMLNode::~TXMLNode() = default;

void TXMLNode::clear() {
    children_.clear();
    attributes_.clear();
}

TXMLNode* TXMLNode::FindNode(const QString& name) const {
    for (const auto& child : children_) {
        // A child is tested before its own subtree, and the subtree before later siblings, which
        // gives depth-first document order.
        if (child->Name.compare(name, Qt::CaseInsensitive) == 0) return child.get();
        if (TXMLNode* found = child->FindNode(name)) return found;
    }
    return nullptr;
}

const TXMLAttribute* TXMLNode::Attribute(const QString& name) const {
    const auto it = std::find_if(attributes_.begin(), attributes_.end(),
                                 [&](const TXMLAttribute& attribute) { return attribute.Name == name; });
    return it == attributes_.end() ? nullptr : &*it;
}

TXMLNode* TXMLNode::NextSibling() const {
    // A tree made with a parent is not among that parent's children.
    if (parent_ == nullptr || place_ + 1 >= parent_->children_.size() ||
        parent_->children_[place_].get() != this)
        return nullptr;
    return parent_->children_[place_ + 1].get();
}

TXMLNode* TXMLNode::addChildFromTag(const QString& tag) {
    // The name ends at the first blank only; tabs and CR LF have already become blanks in cleaned.
    const qsizetype blank = tag.indexOf(QLatin1Char(' '));
    auto* node =
        children_.emplace_back(std::make_unique<TXMLNode>(blank < 0 ? tag : tag.left(blank), this, QString()))
            .get();
    // Set right after the append, so place_ is the child's index as long as children are only
    // appended.
    node->place_ = children_.size() - 1;
    if (blank < 0) return node;
    // Each attribute name is what lies between the previous value's closing quote and the "=",
    // trimmed; "a x=\"1\" y=\"2\"" gives x=1 then y=2. The first pair missing an "=" or a quote
    // ends the list.
    for (qsizetype position = blank; position < tag.size();) {
        const qsizetype equals = tag.indexOf(QLatin1Char('='), position);
        if (equals < 0) break;
        const qsizetype open = tag.indexOf(QLatin1Char('"'), equals + 1);
        if (open < 0) break;
        const qsizetype close = tag.indexOf(QLatin1Char('"'), open + 1);
        if (close < 0) break;
        node->attributes_.push_back(
            {tag.mid(position, equals - position).trimmed(), tag.mid(open + 1, close - open - 1)});
        position = close + 1;
    }
    return node;
}

TXMLTree::TXMLTree(QString name, TXMLNode* parent, QString value)
    : TXMLNode(std::move(name), parent, std::move(value)) {}

void TXMLTree::Load(const QByteArray& text, bool firstTokensOnly) {
    clear();
    Value.clear();
    // Value and IsCData of the root are reset here because clear() drops only children and
    // attributes.
    IsCData = 0;
    QByteArray joined;
    // Splitting and rejoining turns every CR, LF or CR LF into CR LF, which cleaned and escaped
    // recognise; the text also gains a trailing CR LF.
    for (const QByteArray& line : splitLines(text)) joined += line + "\r\n";
    Tokens = xml_tokens::tokenize(programText(joined), firstTokensOnly);

    OpenCount = 0;
    Name = QStringLiteral("root");
    TXMLNode* current = this;
    for (const QString& token : Tokens) {
        const QStringView kind = QStringView(token).left(3);
        const QString content = token.mid(3);
        if (kind == u"OT:") {
            current = current->addChildFromTag(content);
            ++OpenCount;
        } else if (kind == u"CT:") {
            // A closing tag never climbs above the root, so surplus closing tags change nothing.
            if (current->Parent() != nullptr && current != this) current = current->Parent();
        } else if (kind == u"ET:") {
            // The node takes the tag text up to its first blank as its name, so "<b/>" gives a
            // child named "b/", while "<b x=\"1\"/>" gives "b".
            current->addChildFromTag(content);
        } else {
            // Text goes to the open node, and a later text replaces an earlier one:
            // "<a>x<b/>y</a>" leaves "y" in a.
            current->Value = content;
            current->IsCData = kind == u"CD:" ? 1 : 0;
        }
    }
}

}  // namespace torvix::exchange
