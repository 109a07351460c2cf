/*
 * Reads product marks: markCodeOf picks one code from the DELTAPRODUCT bit flags, and
 * GroupAttributes reads fixed 1-based positions of the trimmed GROUPID text, answering a null
 * character or 0 for positions past its end.
 */
#include "core/product_marks.h"

namespace torvix::core {

MarkCode markCodeOf(std::int64_t deltaProduct) {
    struct Bit {
        std::int64_t bit;
        MarkCode code;
    };
    // Checked in this order, not by bit value: 0x141 gives New and 0x1C0 gives Promotion.
    // MarkCode::Changed is never returned here.
    static constexpr Bit kOrder[] = {{0x01, MarkCode::New},
                                     {0x02, MarkCode::SpecialOffer},
                                     {0x100, MarkCode::Promotion},
                                     {0x40, MarkCode::Raised},
                                     {0x80, MarkCode::Lowered}};
    for (const Bit& b : kOrder) {
        if ((deltaProduct & b.bit) != 0) return b.code;
    }
    return MarkCode::None;
}

QChar GroupAttributes::at(int position) const {
    return position >= 1 && position <= text_.size() ? text_.at(position - 1) : QChar();
}

std::int64_t GroupAttributes::number(int from, int to) const {
    // A value that covers only part of the range is still read: "123" gives photoSize 123, while a
    // 12-character text gives arrivalStamp 0.
    if (text_.size() < from) return 0;
    bool ok = false;
    // Spaces around the digits are trimmed; any other non-digit makes the result 0.
    const std::int64_t value = text_.mid(from - 1, to - from + 1).trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

std::int64_t GroupAttributes::photoSize() const {
    return number(1, 10);
}

QString GroupAttributes::remoteStockMark() const {
    const QChar c = at(14);
    return c.isNull() ? QString() : QString(c);
}

std::int64_t GroupAttributes::arrivalStamp() const {
    return number(16, 25);
}

}  // namespace torvix::core
