/*
 * Runs an HTTP server on the loopback address in its own thread for the exchange tests. The
 * constructor registers a POST handler under /Torvix/ that records the request's path, headers and
 * uploaded parts and answers with the body given to answerWith, plus one route that answers with a
 * redirect. A mutex guards that body and the recorded request, since the server thread writes them
 * while the test thread reads them. The constructor returns only once the server is running; the
 * destructor stops it and joins its thread.
 */
#include "canned_server.h"

#include <httplib.h>

namespace torvix::exchange::test {

CannedServer::CannedServer() : http_(std::make_unique<httplib::Server>()) {
    http_->Post(R"(/Torvix/.*)", [this](const httplib::Request& req, httplib::Response& res) {
        const std::lock_guard lock(mutex_);
        last_ = {req.path, {req.headers.begin(), req.headers.end()}, {}};
        // Uploaded parts are kept by field name, with their content type.
        for (const auto& [name, file] : req.files) last_.parts[name] = {file.content_type, file.content};
        res.set_content(body_.toStdString(), "text/plain");
    });
    // An answer that moved: the client follows it to the script.
    http_->Post("/moved/Torvix/script.php", [](const httplib::Request&, httplib::Response& res) {
        // 307 tells the client to repeat the same POST, body included, at the new location.
        res.status = 307;
        res.set_header("Location", "/Torvix/script.php");
    });
    // The system picks a free port, and it is known before listening starts, so port() is usable
    // as soon as construction ends.
    port_ = http_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    while (!http_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

CannedServer::~CannedServer() {
    // stop ends the blocking listen on the server thread; without it the join would wait forever.
    http_->stop();
    thread_.join();
}

void CannedServer::answerWith(QByteArray body) {
    const std::lock_guard lock(mutex_);
    body_ = std::move(body);
}

ReceivedRequest CannedServer::lastRequest() const {
    const std::lock_guard lock(mutex_);
    return last_;
}

}  // namespace torvix::exchange::test
