#pragma once

#include <QByteArray>
#include <QString>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

// A loopback HTTP server that answers every POST under /Torvix/ with the
// bytes it was given, for answers the stand-in server never gives, and
// keeps what the last request carried.
namespace torvix::exchange::test {

struct ReceivedRequest {
    std::string path;
    std::map<std::string, std::string> headers;
    struct Part {
        std::string contentType;
        std::string content;  // as it travelled, transfer encoding not undone
    };
    std::map<std::string, Part> parts;
};

class CannedServer {
public:
    CannedServer();
    ~CannedServer();

    void answerWith(QByteArray body);
    int port() const { return port_; }
    ReceivedRequest lastRequest() const;

private:
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    QByteArray body_;
    ReceivedRequest last_;
};

}  // namespace torvix::exchange::test
