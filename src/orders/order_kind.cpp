/*
 * Maps page indexes and VID values to the two order kinds, and gives the texts that name them.
 */
#include "orders/order_kind.h"

namespace torvix::orders {
namespace {

// The same index 2 marks OUTLET for both the order page control and the catalogue page control.
constexpr int kOutletPage = 2;

}  // namespace

OrderKind kindOfOrderPage(int orderPage) {
    return orderPage == kOutletPage ? OrderKind::Outlet : OrderKind::General;
}

OrderKind kindOfCataloguePage(int cataloguePage) {
    return cataloguePage == kOutletPage ? OrderKind::Outlet : OrderKind::General;
}

// The enum's value is the VID stored: General 0, Outlet 1.
int vidOf(OrderKind kind) {
    return static_cast<int>(kind);
}

// Any VID other than 1, such as 2 or -1, reads as general.
OrderKind kindOfVid(std::int64_t vid) {
    return vid == vidOf(OrderKind::Outlet) ? OrderKind::Outlet : OrderKind::General;
}

QString kindSuffix(OrderKind kind) {
    return kind == OrderKind::Outlet ? QStringLiteral(" OUTLET") : QString();
}

QString kindText(OrderKind kind) {
    return kind == OrderKind::Outlet ? QStringLiteral("заявки OUTLET") : QStringLiteral("общей заявки");
}

}  // namespace torvix::orders
