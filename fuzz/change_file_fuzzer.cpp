// Feeds arbitrary bytes to the catalogue renewal's readers: the change file
// ("tmpdwnld.xml") and the forgiving XML tree that reads its tail, walked the
// way the renewal walks it. The bytes are also loaded as a tree whole, and
// with only the first tokens asked for.
#include <cstddef>
#include <cstdint>

#include "exchange/renewal/change_file.h"
#include "exchange/renewal/xml_tree.h"

namespace {

using torvix::exchange::TXMLNode;
using torvix::exchange::TXMLTree;

// Every child knows its parent, and the siblings follow each other in order.
void checkShape(const TXMLNode& node) {
    const auto& children = node.Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i]->Parent() != &node) __builtin_trap();
        const TXMLNode* next = children[i]->NextSibling();
        if (next != (i + 1 < children.size() ? children[i + 1].get() : nullptr)) __builtin_trap();
        checkShape(*children[i]);
    }
}

void walkLikeTheRenewal(const TXMLTree& tree) {
    for (const char* name : {"drprsr", "datatime", "manager", "tpname"}) {
        if (const TXMLNode* node = tree.FindNode(QString::fromLatin1(name))) {
            for (const char* attribute : {"DT", "PRSR", "BL"})
                node->Attribute(QString::fromLatin1(attribute));
            (void)node->Text().trimmed().toLongLong();
        }
    }
    for (const TXMLNode* row = tree.FindNode(QStringLiteral("MNGRSTR")); row; row = row->NextSibling())
        for (const char* attribute : {"KOD", "TIP", "EML", "TLF"})
            row->Attribute(QString::fromLatin1(attribute));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const torvix::exchange::ChangeFile file = torvix::exchange::parseChangeFile(bytes);
    for (const torvix::exchange::ChangeLine& line : file.lines)
        if (line.productId == 0) __builtin_trap();

    TXMLTree tree;
    tree.Load(file.tail);
    checkShape(tree);
    walkLikeTheRenewal(tree);

    tree.Load(bytes);
    checkShape(tree);
    walkLikeTheRenewal(tree);

    tree.Load(bytes, true);
    // The scan stops once more than four tokens are there; one step of it
    // may add a text and a tag.
    if (tree.Tokens.size() > 6) __builtin_trap();
    checkShape(tree);
    return 0;
}
