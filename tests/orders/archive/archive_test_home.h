#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "orders_test_home.h"

// The orders' test home as the archive's tests use it: their own small
// catalogue, order comments, archived lines described briefly, and the data
// module with the customer 12 of supplier 7 chosen. The supplier is not 1,
// so that nothing can pass by taking a fixed supplier.
namespace torvix::orders::test {

inline constexpr std::int64_t kSupplier = 7;
inline constexpr std::int64_t kCustomer = 12;

// Products 1 and 2 are in the general catalogue, 3 in OUTLET.
inline constexpr std::int64_t kFilter = 1;
inline constexpr std::int64_t kPlug = 2;
inline constexpr std::int64_t kOutletBrush = 3;
inline constexpr std::int64_t kUnknownProduct = 99;

// A line of Orders.d: a draft of the customer unless a case says otherwise.
struct OrderLine {
    std::int64_t idd = 0;
    std::int64_t code = kFilter;
    double amount = 1;
    std::int64_t idOrd = 0;
    std::int64_t sost = 5;
    std::int64_t data = 0;
    std::int64_t vid = 0;
    std::int64_t supplier = kSupplier;
    std::int64_t customer = kCustomer;
    QString comment = {};
    std::int64_t tip = 0;
    double price = 10;
    std::optional<double> shipped = {};  // KOL
    std::int64_t dataOtpr = 0;
};

class ArchiveHome : public OrdersHome {
public:
    ArchiveHome();
    ~ArchiveHome();

    // A stamp some seconds after 1 December 2026 10:00:00.
    static std::int64_t at(int seconds);

    // Orders.d with these lines, named "Товар <code>", weighing 0.25 each.
    void writeOrders(const std::vector<OrderLine>& lines);
    void writeComment(std::int64_t idOrd, const QString& comment);
    // The order numbers of the comments on disk.
    std::vector<std::int64_t> commentedOrders() const;

    torvix::test::FixedClock clock{QDateTime(QDate(2026, 12, 1), QTime(12, 0))};
    torvix::test::RecordingDialogs dialogs;
    std::unique_ptr<core::TdmVelmar> dm;

private:
    QString propertiesFile() const { return paths.dataDirectory + QStringLiteral("ordrprpts.d"); }
};

}  // namespace torvix::orders::test
