/*
 * Wires the accounts, catalogue, order book and scripts to an httplib server. It answers the order
 * scripts, the supplier's static files and control requests that are taken only from this machine.
 * The constructor loads everything from the supplier directory before any route is added. bind
 * must come before run, which blocks in listen_after_bind until stop. Each answer passes through
 * faultFor and deliver, where the fault set by the options or by the control route may replace,
 * delay, cut or shorten the body. The fault settings live in faults_ and can change while the
 * server runs.
 */
#include "supplier_server.h"

#include <httplib.h>

#include <QFileInfo>
#include <thread>

#include "core/time_stamp.h"
#include "core/win1251_codec.h"
#include "order_book.h"
#include "order_scripts.h"
#include "storage/file_io.h"
#include "supplier_accounts.h"
#include "supplier_catalogue.h"

namespace torvix::supplier {
namespace {

const QString kBusyMessage =
    QStringLiteral("Сервер поставщика временно недоступен. Повторите попытку позже.");

// What a proxy in front of a broken server answers.
const std::string kProxyPage =
    "<!DOCTYPE html>\n<html><head><title>502 Bad Gateway</title></head>\n"
    "<body><h1>Bad Gateway</h1><p>The proxy server received an invalid response from an upstream server.</p>"
    "</body></html>\n";

const std::string kNotFoundPage =
    "<!DOCTYPE html>\n<html><head><title>404 Not Found</title></head>\n"
    "<body><h1>Not Found</h1><p>The requested URL was not found on this server.</p></body></html>\n";

// Multipart parts are decoded from quoted-printable and added before the query and form
// parameters.
Form formOf(const httplib::Request& req) {
    Form form;
    for (const auto& [name, part] : req.files) form.emplace(name, decodeQuotedPrintable(part.content));
    for (const auto& [name, value] : req.params) form.emplace(name, value);
    return form;
}

bool fromLoopback(const httplib::Request& req) {
    // Only the IPv4 loopback, the IPv6 loopback and its IPv4-mapped form count as local.
    return req.remote_addr == "127.0.0.1" || req.remote_addr == "::1" ||
           req.remote_addr == "::ffff:127.0.0.1";
}

std::int32_t modificationStamp(const QString& file) {
    // The catalogue date is the modification time of catalogue.txt, or 0 when it cannot be turned
    // into a stamp.
    return core::timeStampOf(QFileInfo(file).lastModified()).value_or(0);
}

// Plain HTTP, or HTTPS when a certificate and its key are given.
std::unique_ptr<httplib::Server> makeHttpServer(const QString& certificateFile,
                                                const QString& privateKeyFile) {
    // Both names empty means plain HTTP. Any other pair builds an HTTPS server, and if that server
    // is not valid the pair throws.
    if (certificateFile.isEmpty() && privateKeyFile.isEmpty()) return std::make_unique<httplib::Server>();
    auto server = std::make_unique<httplib::SSLServer>(certificateFile.toStdString().c_str(),
                                                       privateKeyFile.toStdString().c_str());
    if (!server->is_valid())
        throw std::runtime_error("cannot use the certificate " + certificateFile.toStdString() +
                                 " with the key " + privateKeyFile.toStdString());
    return server;
}

}  // namespace

SupplierServer::SupplierServer(ServerOptions options) : options_(std::move(options)) {
    const QString& dir = options_.supplierDirectory;
    // The order matters. The scripts keep references to the accounts, catalogue and order book, so
    // those are built first and held by unique_ptr to keep their addresses. The loads throw on
    // unreadable files, which stops construction.
    accounts_ = std::make_unique<SupplierAccounts>(SupplierAccounts::load(dir + "/supplier.json"));
    catalogue_ = std::make_unique<SupplierCatalogue>(
        SupplierCatalogue::load(dir + "/catalogue.txt", dir + "/changes.txt"));
    // Orders go to the orders subdirectory unless another directory is given.
    orders_ = std::make_unique<OrderBook>(options_.ordersDirectory.isEmpty() ? dir + "/orders"
                                                                             : options_.ordersDirectory);
    scripts_ = std::make_unique<OrderScripts>(*accounts_, *catalogue_, *orders_,
                                              modificationStamp(dir + "/catalogue.txt"), options_.now);
    scripts_->setSettlementsNotReady(options_.settlementsNotReady);
    faults_.set(options_.fault, options_.faultCount, options_.faultPaths);

    http_ = makeHttpServer(options_.certificateFile, options_.privateKeyFile);
    http_->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        log(req.remote_addr + " " + req.method + " " + req.path + " -> " + std::to_string(res.status));
    });
    // An exception from any handler is logged and answered with status 500 and the same
    // windows-1251 busy text that the ErrorText fault sends.
    http_->set_exception_handler(
        [this](const httplib::Request& req, httplib::Response& res, std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& error) {
                log("error in " + req.path + ": " + error.what());
            } catch (...) {
                log("error in " + req.path);
            }
            res.status = 500;
            res.set_content(":ERROR:" + core::win1251::fromQString(kBusyMessage),
                            "text/plain; charset=windows-1251");
        });
    addOrderServer();
    addWebServer();
    addControl();
}

SupplierServer::~SupplierServer() = default;

int SupplierServer::bind(const std::string& host, int port) {
    // With port 0 the system chooses the port and bind_to_any_port returns it. Otherwise the
    // result is the given port, or -1 when binding fails.
    if (port == 0) return http_->bind_to_any_port(host);
    return http_->bind_to_port(host, port) ? port : -1;
}

bool SupplierServer::run() {
    return http_->listen_after_bind();
}

bool SupplierServer::isRunning() const {
    return http_->is_running();
}

void SupplierServer::stop() {
    http_->stop();
}

QString SupplierServer::orderFile(int orderId) const {
    return orders_->fileOf(orderId);
}

void SupplierServer::log(const std::string& line) const {
    if (options_.log) options_.log(line);
}

void SupplierServer::addOrderServer() {
    using Script = std::function<ScriptAnswer(OrderScripts&, const Form&)>;
    const auto route = [this](const std::string& pattern, Script script) {
        http_->Post(pattern, [this, script](const httplib::Request& req, httplib::Response& res) {
            // The fault is taken before the script runs so that a refusal can skip the script.
            const Fault fault = faultFor(req);
            // A server that refuses a request does not carry it out: no order is stored.
            if (isRefusal(fault)) {
                log("  refused: the script did not run");
                deliver(fault, res, {}, {});
                return;
            }
            ScriptAnswer reply = script(*scripts_, formOf(req));
            log("  " + reply.note);
            deliver(fault, res, std::move(reply.body), reply.contentType);
        });
    };
    // The (/TST)? part lets sign-in and settlements answer under both paths, while sending orders
    // and catalogue changes have only the plain one.
    route(R"(/Torvix(/TST)?/getUser\.php)", &OrderScripts::signIn);
    route(R"(/Torvix/sendOrder\.php)", &OrderScripts::sendOrder);
    route(R"(/Torvix(/TST)?/getVzaimorasch\.php)", &OrderScripts::settlements);
    route(R"(/Torvix/getPrice\.php)", &OrderScripts::priceChanges);

    // The captured digits pick the photo. Example: /Torvix/FOTO/f42.jpg reads FOTO/f42.jpg from
    // the supplier directory.
    http_->Get(R"(/Torvix/FOTO/f(\d+)\.jpg)", [this](const httplib::Request& req, httplib::Response& res) {
        serveFile(options_.supplierDirectory + "/FOTO/f" + QString::fromStdString(req.matches[1]) + ".jpg",
                  "image/jpeg", res);
        // Only a found file goes through answer and its fault. A 404 answer never calls faultFor.
        if (res.status == 200) answer(req, res, std::move(res.body), "image/jpeg");
    });
}

void SupplierServer::addWebServer() {
    // Only these listed names are served from the img directory. The signature suffix is allowed
    // only after TorvixSetup.exe.
    http_->Get(
        R"(/img/(product\.zip|Comments\.zip|Actions\.d|Akcii\.txt|Torvix\.exe|TorvixSetup\.exe(\.sig)?))",
        [this](const httplib::Request& req, httplib::Response& res) {
            serveFile(options_.supplierDirectory + "/img/" + QString::fromStdString(req.matches[1]),
                      "application/octet-stream", res);
            if (res.status == 200) answer(req, res, std::move(res.body), "application/octet-stream");
        });
    http_->Get(R"(/catalog/?)", [this](const httplib::Request& req, httplib::Response& res) {
        serveFile(options_.supplierDirectory + "/catalog/index.html", "text/html; charset=utf-8", res);
        if (res.status == 200) answer(req, res, std::move(res.body), "text/html; charset=utf-8");
    });
}

void SupplierServer::addControl() {
    // "curl -X POST URL?QUERY" sends no body and no Content-Length, which a
    // plain POST route refuses before it runs; these routes read any body
    // themselves and take everything from the query.
    using Control = std::function<void(const httplib::Request&, httplib::Response&)>;
    const auto control = [this](const std::string& pattern, const std::string& usage, Control handler) {
        http_->Post(pattern, [usage, handler](const httplib::Request& req, httplib::Response& res,
                                              const httplib::ContentReader& readBody) {
            // Any announced body is read and discarded first. A request with neither header is not
            // read at all.
            if (req.has_header("Content-Length") || req.has_header("Transfer-Encoding"))
                readBody([](const char*, std::size_t) { return true; });
            // A request from anywhere but this machine gets 403 with the usage text.
            if (!fromLoopback(req)) {
                res.status = 403;
                res.set_content(usage, "text/plain");
                return;
            }
            res.status = 200;
            handler(req, res);
            // A handler marks bad parameters with 400, and the usage text then becomes the answer.
            if (res.status == 400) res.set_content(usage, "text/plain");
        });
    };
    control("/control/fault",
            "mode: none, error, error-utf8, html, slow, drop or malformed; count: answers (default all); "
            "paths: comma-separated path prefixes (default all)\n",
            [this](const httplib::Request& req, httplib::Response& res) {
                const std::optional<Fault> fault = faultNamed(req.get_param_value("mode"));
                if (!fault) {
                    res.status = 400;
                    return;
                }
                // Without count the fault stays for every answer (-1), and atoi turns a non-number
                // into 0.
                const int count =
                    req.has_param("count") ? std::atoi(req.get_param_value("count").c_str()) : -1;
                const std::string paths = req.get_param_value("paths");
                faults_.set(*fault, count, pathPrefixes(paths));
                const std::string state =
                    "fault " + std::string(nameOf(*fault)) +
                    (count < 0 ? " on every answer" : " on " + std::to_string(count) + " answers") +
                    (paths.empty() ? "" : " to " + paths);
                log("  " + state);
                res.set_content(state + "\n", "text/plain");
            });
    control("/control/settlements", "notReady: how many times settlements are not ready\n",
            [this](const httplib::Request& req, httplib::Response& res) {
                if (!req.has_param("notReady")) {
                    res.status = 400;
                    return;
                }
                // Negative or non-numeric values become 0, which sends statements at once.
                const int attempts = std::max(0, std::atoi(req.get_param_value("notReady").c_str()));
                scripts_->setSettlementsNotReady(attempts);
                const std::string state =
                    "settlements not ready for " + std::to_string(attempts) + " answers";
                log("  " + state);
                res.set_content(state + "\n", "text/plain");
            });
}

void SupplierServer::serveFile(const QString& path, const char* contentType, httplib::Response& res) const {
    // A file that cannot be read is answered with 404 and the not-found page.
    std::optional<std::string> bytes = storage::files::readAll(path.toStdString());
    if (!bytes) {
        log("  no file " + path.toStdString());
        res.status = 404;
        res.set_content(kNotFoundPage, "text/html; charset=utf-8");
        return;
    }
    res.status = 200;
    res.set_content(std::move(*bytes), contentType);
}

Fault SupplierServer::faultFor(const httplib::Request& req) {
    // HEAD requests never get a fault and never reach faults_.
    if (req.method == "HEAD") return Fault::None;
    const Fault fault = faults_.take(req.path);
    if (fault != Fault::None) log("  fault " + std::string(nameOf(fault)) + " on " + req.path);
    return fault;
}

void SupplierServer::answer(const httplib::Request& req, httplib::Response& res, std::string body,
                            const std::string& contentType) {
    deliver(faultFor(req), res, std::move(body), contentType);
}

void SupplierServer::deliver(Fault fault, httplib::Response& res, std::string body,
                             const std::string& contentType) {
    switch (fault) {
        case Fault::None:
            res.set_content(std::move(body), contentType);
            return;
        case Fault::ErrorText:
            res.set_content(":ERROR:" + core::win1251::fromQString(kBusyMessage),
                            "text/plain; charset=windows-1251");
            return;
        case Fault::ErrorTextUtf8:
            // Unlike ErrorText, this text is UTF-8 and has a line break before the marker.
            res.set_content("\r\n:ERROR:" + kBusyMessage.toStdString(), "text/plain; charset=utf-8");
            return;
        case Fault::HtmlPage:
            res.set_content(kProxyPage, "text/html; charset=utf-8");
            return;
        case Fault::SlowReply:
            // The body is unchanged; only the answer is held back for slowReplyDelay on this
            // request's thread.
            std::this_thread::sleep_for(options_.slowReplyDelay);
            res.set_content(std::move(body), contentType);
            return;
        case Fault::DroppedConnection: {
            // The body is shared with the provider, which runs after deliver returns. The declared
            // length stays the full size: a 100-byte body announces 100 bytes, sends 50, then the
            // connection closes.
            auto whole = std::make_shared<std::string>(std::move(body));
            res.set_content_provider(whole->size(), contentType,
                                     [whole](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         if (offset == 0) sink.write(whole->data(), whole->size() / 2);
                                         return false;  // ends the answer short and closes the connection
                                     });
            return;
        }
        case Fault::MalformedReply:
            // Here the length matches what is sent: a 100-byte body goes as its first 50 bytes
            // with Content-Length 50.
            body.resize(body.size() / 2);
            res.set_content(std::move(body), contentType);
            return;
    }
}

}  // namespace torvix::supplier
