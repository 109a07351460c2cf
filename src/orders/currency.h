#pragma once

#include <QString>

// Money as the order lines keep and show it.
namespace torvix::orders {

// A currency value keeps four decimals: prices and line sums are rounded so
// before they are stored or shown.
double toCurrency(double value);

// The look of the line dialog's price and sum: thousands grouped, two
// decimals, the user's separators (",0.00;-,0.00").
QString moneyText(double value);

}  // namespace torvix::orders
