/*
 * Builds the text forms of product fields: GROUPID as the ten-digit photo size followed by the
 * flags, the outlet bit, and decimal texts of kopeck and gram amounts.
 */
#include "product.h"

namespace torvix::demo {

QString Product::groupId() const {
    return QStringLiteral("%1").arg(photoSize, 10, 10, QLatin1Char('0')) + flags;
}

int Product::outlet() const {
    return flags.size() >= 2 && flags[1] == QLatin1Char('1') ? 1 : 0;
}

QString decimalText(std::int64_t hundredths) {
    // The sign is written separately from the digits: -5 kopecks gives magnitude 5 and so "-0.05",
    // not "0.-5".
    const std::int64_t magnitude = hundredths < 0 ? -hundredths : hundredths;
    return QStringLiteral("%1%2.%3")
        .arg(hundredths < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString weightText(int grams) {
    return QStringLiteral("%1.%2").arg(grams / 1000).arg(grams % 1000, 3, 10, QLatin1Char('0'));
}

}  // namespace torvix::demo
