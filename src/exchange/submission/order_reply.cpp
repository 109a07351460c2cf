#include "exchange/submission/order_reply.h"

#include <QStringList>
#include <pugixml.hpp>

namespace torvix::exchange {
namespace {

QString trimmedText(const pugi::xml_node& node) {
    return QString::fromUtf8(node.child_value()).trimmed();
}

}  // namespace

std::vector<std::int64_t> rejectedLinesOf(const QString& text) {
    std::vector<std::int64_t> lines;
    for (const QString& piece : text.split(QLatin1Char(','))) {
        if (piece.trimmed().isEmpty()) continue;
        lines.push_back(piece.trimmed().toLongLong());
    }
    return lines;
}

OrderReply readOrderReply(const pugi::xml_document& document) {
    OrderReply reply;
    for (const pugi::xml_node& child : document.document_element().children()) {
        const std::string_view name = child.name();
        if (name == "ORDID") {
            reply.orderId = trimmedText(child).toLongLong();
        } else if (name == "ERRIDD") {
            reply.rejectedText = trimmedText(child);
            reply.rejectedLines = rejectedLinesOf(reply.rejectedText);
        }
    }
    return reply;
}

}  // namespace torvix::exchange
