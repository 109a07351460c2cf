#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "core/data_module.h"
#include "exchange/transfer/server_client.h"
#include "supplier_fixture.h"
#include "test_ports.h"

// A program home made in the test (catalogue, Orders.d, VR.d, ordrprpts.d)
// with the demo customer 1001 chosen under the supplier identifier 7, and
// the stand-in server on a loopback port.
namespace torvix::exchange::test {

inline constexpr std::int64_t kSupplier = 7;  // not 1: the server's own number is 1
inline constexpr std::int64_t kCustomer = 5001;
inline constexpr int kAccount = 7001;

struct OrderLine {
    std::int64_t idd = 0;
    std::int64_t productId = 0;
    double quantity = 1;
    double price = 0;
    QString comment;
    std::int64_t vid = 0;
    std::int64_t idPost = kSupplier;
    std::int64_t idPok = kCustomer;
    std::int64_t idOrd = 0;
    std::int64_t sost = 0;
    std::int64_t sentAt = 0;  // DATAOTPR

    bool operator==(const OrderLine&) const = default;
};

struct SettlementRow {
    std::int64_t id = 0;
    std::int64_t dt = 0;
    double closing = 0;  // KONOST
    std::int64_t idPost = kSupplier;
    std::int64_t idPok = kCustomer;
    QString comment;

    bool operator==(const SettlementRow&) const = default;
};

// A customer's row of Settings.d.
struct SettingsRow {
    std::int64_t id = 0;
    std::int64_t kod = 0;
    std::int64_t tip = 2;
    std::int64_t idPost = kSupplier;
    std::int64_t idTp = 0;
    std::int64_t idAccount = 0;
    QString account, login;
};

struct OrderComment {
    std::int64_t idOrd = 0;
    std::int64_t dt = 0;
    QString comment;

    bool operator==(const OrderComment&) const = default;
};

class ExchangeFixture : public ::testing::Test {
protected:
    ExchangeFixture();
    ~ExchangeFixture() override;

    // Starts the stand-in server; the client's deployment points at it.
    void startServer(supplier::ServerOptions options = {});
    supplier::SupplierServer& server() { return running_->server(); }
    int serverPort() const { return port_; }
    // The paths of the requests the server answered, in order. The server
    // notes a request after its answer went out, so this waits a little for
    // the notes of `expected` requests.
    QStringList requestedPaths(int expected = 0) const;

    // Switches a fault of the stand-in server on for the next answer.
    void switchFault(const std::string& mode) const;

    // A client whose deployment names the order server on this loopback port.
    std::unique_ptr<ServerClient> clientFor(int port);
    // The client of the stand-in server.
    ServerClient& client();
    void setClientValue(const QString& key, const QString& value) const;

    void writeOrderLines(const std::vector<OrderLine>& lines) const;
    std::vector<OrderLine> readOrderLines() const;
    void writeSettlements(const std::vector<SettlementRow>& rows) const;
    std::vector<SettlementRow> readSettlements() const;
    std::vector<OrderComment> readOrderComments() const;
    void writeSettingsRows(const std::vector<SettingsRow>& rows) const;

    // The moment the server dates its statements from and the client stamps with.
    const QDateTime now{QDate(2026, 3, 10), QTime(15, 30)};
    torvix::test::FixedClock clock{now};
    torvix::test::RecordingDialogs dialogs;
    QTemporaryDir home;
    QTemporaryDir supplierDirectory;
    core::ProgramPaths paths;
    std::unique_ptr<core::TdmVelmar> dm;

private:
    mutable std::mutex logMutex_;
    QStringList serverLog_;
    std::unique_ptr<torvix::test::RunningServer> running_;
    int port_ = 0;
    std::unique_ptr<ServerClient> client_;
};

}  // namespace torvix::exchange::test
