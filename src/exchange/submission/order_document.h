#pragma once

#include <QString>
#include <vector>

namespace torvix::exchange {

// One unsent order line as it travels: the stored values in their plain
// text forms (numbers with the user's decimal separator), trimmed.
struct OrderDocumentLine {
    QString idd, productId, quantity, type, price;
    QString comment;
};

// The order document, one line of XML: "document" / "STRORDER" with an
// "ORDERSTR" per line. Well-formed whatever was typed: attribute values are
// escaped, a comment holding "]]>" is split across CDATA sections, and
// characters XML cannot carry are left out.
QString orderDocument(const std::vector<OrderDocumentLine>& lines);

}  // namespace torvix::exchange
