#pragma once

#include <QDateTime>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fault_switch.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

// The stand-in for the supplier's order server (under "/Torvix") and public
// web server ("/img/", "/catalog") on one HTTP port, serving a supplier
// directory written by the demo data generator:
//   supplier.json, catalogue.txt, changes.txt, img/, FOTO/, catalog/index.html
// and keeping the orders it receives in orders/ (or a directory of its own).
namespace torvix::supplier {

class OrderScripts;
class OrderBook;
class SupplierCatalogue;
struct SupplierAccounts;

struct ServerOptions {
    QString supplierDirectory;
    QString ordersDirectory;  // empty: supplierDirectory + "/orders"
    int settlementsNotReady = 0;
    Fault fault = Fault::None;
    int faultCount = -1;                  // answers that carry the fault; negative: all
    std::vector<std::string> faultPaths;  // path prefixes the fault is on; empty: every path
    std::chrono::milliseconds slowReplyDelay{15000};
    // Both set: the server speaks HTTPS with this certificate (PEM) and key.
    QString certificateFile;
    QString privateKeyFile;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    // One line per request and per error; called from the server's threads.
    std::function<void(const std::string&)> log;
};

class SupplierServer {
public:
    // Reads the supplier directory; throws std::runtime_error with the
    // reason when something in it cannot be read.
    explicit SupplierServer(ServerOptions options);
    ~SupplierServer();
    SupplierServer(const SupplierServer&) = delete;
    SupplierServer& operator=(const SupplierServer&) = delete;

    // Binds the address; port 0 takes a free one. Returns the port, or -1.
    int bind(const std::string& host, int port);
    // Serves until stop(); returns false when serving failed.
    bool run();
    // Once true, stop() ends run(); a stop before that is lost.
    bool isRunning() const;
    void stop();

    QString orderFile(int orderId) const;

private:
    void addOrderServer();
    void addWebServer();
    void addControl();
    void serveFile(const QString& path, const char* contentType, httplib::Response& res) const;
    // A size probe (HEAD) is answered truly and leaves the fault's count
    // alone, so that the fault reaches the download that follows it.
    Fault faultFor(const httplib::Request& req);
    void answer(const httplib::Request& req, httplib::Response& res, std::string body,
                const std::string& contentType);
    void deliver(Fault fault, httplib::Response& res, std::string body, const std::string& contentType);
    void log(const std::string& line) const;

    ServerOptions options_;
    std::unique_ptr<SupplierAccounts> accounts_;
    std::unique_ptr<SupplierCatalogue> catalogue_;
    std::unique_ptr<OrderBook> orders_;
    std::unique_ptr<OrderScripts> scripts_;
    FaultSwitch faults_;
    std::unique_ptr<httplib::Server> http_;
};

}  // namespace torvix::supplier
