/*
 * Rounds money to four decimals (1.23456 becomes 1.2346, since std::round sends halves away from
 * zero) and formats it for display.
 */
#include "orders/currency.h"

#include <cmath>

#include "core/win1251_codec.h"
#include "storage/value_text.h"

namespace torvix::orders {

double toCurrency(double value) {
    return std::round(value * 10000.0) / 10000.0;
}

QString moneyText(double value) {
    return core::win1251::toQString(storage::formatFloatPattern(value, ",0.00"));
}

}  // namespace torvix::orders
