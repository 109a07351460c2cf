#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/data_module.h"
#include "orders/order_kind.h"
#include "test_ports.h"

// A program home made in the test for the orders: a small catalogue in
// DATA/product.d, the protected Orders.d, and a data module on them with a
// customer chosen (supplier 1, customer 5).
namespace torvix::orders::test {

struct Product {
    std::int64_t id = 0;
    QString name;
    double price = 0;  // PRICEPRODUCT; MPRICEPRODUCT and LPRICEPRODUCT are 90 % and 80 % of it
    QString availability;
    double weight = 0;
    int pack = 0;
    int wholePacks = 0;  // CANSPLITPRODUCT
    int outlet = 0;
    int brand = 1;  // COUNTRYID
};

// Every stored field of an order line.
struct Line {
    std::int64_t idd = 0;
    std::int64_t productId = 0;
    QString name;
    double quantity = 0;
    std::int64_t tip = 0;
    std::int64_t idPost = 1;
    std::int64_t idPok = 5;
    std::int64_t idOrd = 0;
    std::int64_t sost = 0;
    std::int64_t data = 0;
    double cena = 0;
    double summa = 0;
    std::int64_t dataOtpr = 0;
    double ves = 0;
    QString comment;
    std::int64_t vid = 0;

    bool operator==(const Line&) const = default;
};

// 101 in packs of 6, 102 of brand 368 delivered to order, 103 in packs of 6
// sold singly, 201 on the OUTLET list.
std::vector<Product> defaultProducts();

class OrdersHome {
public:
    OrdersHome();

    QString dataDirectory() const { return paths.dataDirectory; }
    QString ordersFile() const { return paths.dataDirectory + QStringLiteral("Orders.d"); }
    QString password() const;

    void writeProducts(const std::vector<Product>& products) const;
    // Orders.d of the current layout with these lines.
    void writeLines(const std::vector<Line>& lines) const;
    // Every line of Orders.d in file order.
    std::vector<Line> readLines() const;

    QTemporaryDir home;
    core::ProgramPaths paths;
};

// A clock that moves on by `step` each time it is read.
class SteppingClock : public core::Clock {
public:
    SteppingClock(QDateTime start, int stepMs) : next_(std::move(start)), stepMs_(stepMs) {}
    QDateTime now() const override {
        const QDateTime now = next_;
        next_ = next_.addMSecs(stepMs_);
        return now;
    }

private:
    mutable QDateTime next_;
    int stepMs_;
};

// The home, the test ports and the data module with the customer chosen.
class OrdersFixture : public ::testing::Test {
protected:
    OrdersFixture();
    ~OrdersFixture() override;

    // The orders table opened for an order page as the main window opens it.
    void showOrder(OrderKind kind);

    OrdersHome home;
    torvix::test::FixedClock clock{QDateTime(QDate(2026, 12, 1), QTime(12, 0))};
    torvix::test::RecordingDialogs dialogs;
    std::unique_ptr<core::TdmVelmar> dm;
};

}  // namespace torvix::orders::test
