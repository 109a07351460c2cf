#pragma once

#include <QString>
#include <cstdint>

// What the catalogue's DELTAPRODUCT bits and GROUPID attribute characters say
// about a product.
namespace torvix::core {

// The kinds of marks; the codes are those of the mark pictures.
enum class MarkCode : int {
    Lowered = 0,       // "Снижена"
    Raised = 1,        // "Повышена"
    New = 2,           // "Новая"
    Changed = 3,       // "Изменена"
    SpecialOffer = 4,  // "Спецпредложение"
    Promotion = 5,     // "Акция"
    None = 255,
};

// The mark of a product: with several bits the first of 0x01, 0x02, 0x100,
// 0x40, 0x80 present wins.
MarkCode markCodeOf(std::int64_t deltaProduct);

// GROUPID read by its 1-based positions (of the trimmed value): 1–10 the
// photo's size on the server, 11 bestseller, 12 OUTLET, 14 remote-stock
// mark, 15 seasonal, 16–25 the expected arrival time stamp.
class GroupAttributes {
public:
    explicit GroupAttributes(const QString& groupId) : text_(groupId.trimmed()) {}

    std::int64_t photoSize() const;  // 0 when not a number
    bool bestseller() const { return at(11) == QLatin1Char('1'); }
    bool outlet() const { return at(12) == QLatin1Char('1'); }
    // Position 14, empty when the value is shorter.
    QString remoteStockMark() const;
    bool seasonal() const { return at(15) == QLatin1Char('1'); }
    std::int64_t arrivalStamp() const;  // 0 when absent or not a number

private:
    QChar at(int position) const;
    std::int64_t number(int from, int to) const;

    QString text_;
};

}  // namespace torvix::core
