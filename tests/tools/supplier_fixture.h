#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "file_fixtures.h"
#include "supplier_server.h"

// A small supplier directory written by hand, and the stand-in server
// serving it on a free loopback port for the length of a test.
namespace torvix::test {

// Accounts: 1001/"пароль1" a customer (birthday 03-05, two statements),
// 2001/"rep" a sales representative serving 2101 and 2102 (no passwords),
// 1002/"off" disconnected, 1003/"shut" blocked. Catalogue: products 101,
// 102, 103; changes: 102 changed, 104 withdrawn.
void writeSupplierDirectory(const std::string& dir);

class RunningServer {
public:
    // Port 0 takes a free one.
    explicit RunningServer(supplier::ServerOptions options, int port = 0);
    ~RunningServer();

    std::string url(const std::string& path) const;
    supplier::SupplierServer& server() { return *server_; }

private:
    std::unique_ptr<supplier::SupplierServer> server_;
    int port_ = -1;
    std::thread thread_;
    std::atomic<bool> finished_ = false;
};

}  // namespace torvix::test
