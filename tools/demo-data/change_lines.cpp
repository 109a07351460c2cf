/*
 * Formats products as tab-joined change lines and builds the change feed with one merge walk over
 * two PRODUCTID-ascending lists. The walk depends on that order: unsorted input would pair the
 * wrong records.
 */
#include "change_lines.h"

namespace torvix::demo {

QString changeLine(const Product& p, bool withdrawn) {
    const QStringList fields = {
        QString::number(p.id),
        p.name,
        p.article,
        decimalText(p.price),
        p.availability,
        weightText(p.grams),
        QString::number(p.packSize),
        QString::number(p.wholePacks),
        p.group,
        p.brand,
        QString::number(p.marks),
        p.applicability,
        decimalText(p.special),
        decimalText(p.large),
        withdrawn ? QStringLiteral("1") : QStringLiteral("0"),
        p.comment,
        QString::number(p.brandId),
        QString::number(p.photoSize),
        p.flags,
    };
    return fields.join(QLatin1Char('\t'));
}

QStringList changeLines(const std::vector<Product>& older, const std::vector<Product>& current) {
    QStringList lines;
    auto old = older.begin();
    auto now = current.begin();
    while (old != older.end() || now != current.end()) {
        // An id only in older is written from the old record as withdrawn, and an id only in
        // current is written as new. Equal ids are written from current only when the records
        // differ. For example, older 1,2,4 and current 2,3,4 with 4 changed give lines for 1
        // (withdrawn), 3 and 4.
        if (now == current.end() || (old != older.end() && old->id < now->id)) {
            lines << changeLine(*old++, true);
        } else if (old == older.end() || now->id < old->id) {
            lines << changeLine(*now++, false);
        } else {
            if (!(*old == *now)) lines << changeLine(*now, false);
            ++old;
            ++now;
        }
    }
    return lines;
}

}  // namespace torvix::demo
