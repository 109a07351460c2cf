#pragma once

#include <QString>
#include <cstdint>

// The two current orders of a customer: the general one, made from the
// general price list, and the OUTLET one, made from the clearance list. An
// order line carries its kind in VID.
namespace torvix::orders {

enum class OrderKind : int { General = 0, Outlet = 1 };

// The main window's page indexes that decide a kind: order page 2 ("Заявка
// OUTLET") and catalogue page 2 ("OUTLET") are the OUTLET kind; every other
// page is the general kind.
OrderKind kindOfOrderPage(int orderPage);
OrderKind kindOfCataloguePage(int cataloguePage);

int vidOf(OrderKind kind);
// The kind a VID or an OUTLET value of 1 stands for; anything else is general.
OrderKind kindOfVid(std::int64_t vid);
// " OUTLET" or empty, as the line dialog's header shows it.
QString kindSuffix(OrderKind kind);
// "общей заявки" or "заявки OUTLET", as the bulk questions name the order.
QString kindText(OrderKind kind);

}  // namespace torvix::orders
