/*
 * Splits a "Name <mail>" text into a name and an e-mail address.
 */
#include "core/person_text.h"

namespace torvix::core {

PersonText splitManager(const QString& text) {
    const QString trimmed = text.trimmed();
    const qsizetype open = trimmed.indexOf(QLatin1Char('<'));
    if (open < 0) return {trimmed, {}};
    const qsizetype close = trimmed.indexOf(QLatin1Char('>'), open + 1);
    // Without a closing ">", length -1 makes mid take the rest: "Ann <a@b" gives "Ann" and "a@b".
    const qsizetype length = close < 0 ? -1 : close - open - 1;
    return {trimmed.left(open).trimmed(), trimmed.mid(open + 1, length)};
}

}  // namespace torvix::core
