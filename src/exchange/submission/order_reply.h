#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace pugi {
class xml_document;
}

namespace torvix::exchange {

// What the order server answered to an order.
struct OrderReply {
    std::int64_t orderId = 0;  // "ORDID"; 0: the order was not taken
    QString rejectedText;      // "ERRIDD" as it came
    std::vector<std::int64_t> rejectedLines;
};

// The children of the document element, in order: "ORDID" and "ERRIDD".
OrderReply readOrderReply(const pugi::xml_document& document);

// "ERRIDD": line numbers split at commas; empty pieces are skipped, a piece
// that is not a number counts as 0.
std::vector<std::int64_t> rejectedLinesOf(const QString& text);

}  // namespace torvix::exchange
