#pragma once

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "core/data_module.h"
#include "test_ports.h"

// A program home for the orders archive's tests: a small catalogue, the
// protected orders table and the order comments, made through the engine,
// and the data module on it with the customer 12 of supplier 7 chosen.
namespace torvix::orders::test {

inline constexpr std::int64_t kSupplier = 7;
inline constexpr std::int64_t kCustomer = 12;

// Products 1 and 2 are in the general catalogue, 3 in OUTLET.
inline constexpr std::int64_t kFilter = 1;
inline constexpr std::int64_t kPlug = 2;
inline constexpr std::int64_t kOutletBrush = 3;
inline constexpr std::int64_t kUnknownProduct = 99;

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

// The stored values of a line, as the tests compare them.
struct StoredLine {
    std::int64_t code, idOrd, sost, data, vid, tip;
    double amount, price, sum;
    QString name, comment;
    bool operator==(const StoredLine&) const = default;
};
void PrintTo(const StoredLine& line, std::ostream* out);

class ArchiveHome {
public:
    ArchiveHome();

    // A stamp some seconds after 1 December 2026 10:00:00.
    static std::int64_t at(int seconds);

    void writeOrders(const std::vector<OrderLine>& lines);
    void writeComment(std::int64_t idOrd, const QString& comment);
    // Orders.d as it is on disk, in file order.
    std::vector<StoredLine> storedOrders() const;
    // The order comments' numbers on disk.
    std::vector<std::int64_t> commentedOrders() const;

    QTemporaryDir home;
    core::ProgramPaths paths;
    torvix::test::FixedClock clock{QDateTime(QDate(2026, 12, 1), QTime(12, 0))};
    torvix::test::RecordingDialogs dialogs;
    std::unique_ptr<core::TdmVelmar> dm;

private:
    QString dataFile(const char* name) const;
};

}  // namespace torvix::orders::test
