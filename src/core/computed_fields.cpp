/*
 * Pure functions that turn stored codes, stamps and prices into the text and numbers of the
 * computed fields. They read no dataset themselves; the data module's calculation handlers pass
 * field values in and write the results back.
 */
#include "core/computed_fields.h"

#include "core/product_marks.h"
#include "core/time_stamp.h"

namespace torvix::core {

double priceFor(int customerType, int saleType, const Prices& prices) {
    // Type 2 takes the wholesale price whatever the sale type is. Any other type follows saleType:
    // for example, type 3 with saleType 2 gets prices.large, and an unknown saleType falls back to
    // wholesale.
    if (customerType == static_cast<int>(CustomerType::Customer)) return prices.wholesale;
    switch (saleType) {
        case 1:
            return prices.special;
        case 2:
            return prices.large;
        default:
            return prices.wholesale;
    }
}

QString arrivalText(const QString& groupId, std::int64_t startStamp) {
    const std::int64_t arrival = GroupAttributes(groupId).arrivalStamp();
    // An arrival equal to the start stamp is still shown.
    return arrival < startStamp ? QString() : formatStamp(arrival);
}

QString stateText(std::int64_t sost) {
    switch (sost) {
        case 0:
            return QStringLiteral("Не отправлена");
        case 1:
            return QStringLiteral("Отправлена");
        case 2:
            return QStringLiteral("Получено");
        case 3:
            return QStringLiteral("Обработано");
        case 4:
            return QStringLiteral("Отказано");
        default:
            // Any code outside 0–4 reads as "Архив", including 5 and negative codes.
            return QStringLiteral("Архив");
    }
}

QString sendingText(std::int64_t dataOtpr, std::int64_t sost) {
    if (dataOtpr == 0 || sost == 5) return QStringLiteral("Не отправлен");
    return formatStamp(dataOtpr);
}

QString outletText(std::int64_t vid) {
    return vid == 0 ? QStringLiteral("Нет") : QStringLiteral("Да");
}

Settlement settlementOf(double closingBalance) {
    // For example, a balance of −150 gives debt 150 and overpayment 0, 80 gives overpayment 80,
    // and 0 gives neither.
    if (closingBalance >= 0) return {0, closingBalance};
    return {-closingBalance, 0};
}

}  // namespace torvix::core
