#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

// The program's own small XML reader for the change file's XML tail. It is
// forgiving, not conforming: entities are not decoded, closing tags are not
// matched against their opening tags, and declarations and comments are
// read as ordinary opening tags.
namespace torvix::exchange {

struct TXMLAttribute {
    QString Name;
    QString Value;
};

class TXMLNode {
public:
    TXMLNode(QString name, TXMLNode* parent, QString value);
    virtual ~TXMLNode();
    TXMLNode(const TXMLNode&) = delete;
    TXMLNode& operator=(const TXMLNode&) = delete;

    QString Name;
    QString Value;             // the node's text; empty when none was met
    std::uint8_t IsCData = 0;  // 1 when Value came from a CDATA section

    TXMLNode* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<TXMLNode>>& Children() const { return children_; }
    const std::vector<TXMLAttribute>& Attributes() const { return attributes_; }

    // The first node of that name below this one, letter case aside, depth
    // first in document order; this node itself is not tested.
    TXMLNode* FindNode(const QString& name) const;
    // The first attribute of exactly that name.
    const TXMLAttribute* Attribute(const QString& name) const;
    // The node after this one among its parent's children, whatever its name.
    TXMLNode* NextSibling() const;
    const QString& Text() const { return Value; }

    // A child made from a tag's text: its name up to the first blank, then
    // the name="value" attributes after it.
    TXMLNode* addChildFromTag(const QString& tag);

protected:
    void clear();

private:
    TXMLNode* parent_;
    std::size_t place_ = 0;  // among the parent's children, which are only ever appended
    std::vector<std::unique_ptr<TXMLNode>> children_;
    std::vector<TXMLAttribute> attributes_;
};

class TXMLTree : public TXMLNode {
public:
    explicit TXMLTree(QString name = {}, TXMLNode* parent = nullptr, QString value = {});

    // Replaces the whole tree by the text's: a text without the declaration
    // encoding="windows-1251" is taken as UTF-8, brought into the program's
    // code page and followed by "@", as the reader always did. With
    // firstTokensOnly only the first few tokens are read.
    void Load(const QByteArray& text, bool firstTokensOnly = false);

    QStringList Tokens;  // one token a line, as the last load found them
    int OpenCount = 0;   // opening tags met in the last load
};

}  // namespace torvix::exchange
