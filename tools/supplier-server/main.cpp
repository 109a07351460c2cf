// torvix-supplier-server: the stand-in for the supplier's order and web
// servers, for trying the client and for its tests.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <string>

#include "supplier_server.h"

namespace {

const char kUsage[] =
    "usage: torvix-supplier-server --supplier DIR [options]\n"
    "\n"
    "Serves the supplier directory that torvix-demo-data writes: the order server under\n"
    "/Torvix (getUser.php, sendOrder.php, getVzaimorasch.php, getPrice.php, FOTO/) and the\n"
    "web server's /img/ files and /catalog. Received orders are kept in DIR/orders.\n"
    "\n"
    "options:\n"
    "  --host ADDRESS          address to listen on (default 127.0.0.1, loopback only)\n"
    "  --port N                port; 0 takes a free one (default 8765)\n"
    "  --port-file FILE        write the port to FILE once listening\n"
    "  --orders DIR            keep received orders in DIR\n"
    "  --settlements-not-ready N  answer settlements as not ready N times per customer first\n"
    "  --fault MODE            put a fault on every answer: error, error-utf8, html, slow, drop,\n"
    "                          malformed (see also POST /control/fault?mode=MODE&count=N&paths=LIST)\n"
    "  --fault-count N         only on the next N answers\n"
    "  --fault-paths LIST      only on paths that begin with one of these comma-separated prefixes\n"
    "  --slow-seconds N        delay of the slow fault (default 15)\n"
    "  --tls-cert FILE         speak HTTPS with this certificate (PEM; with --tls-key),\n"
    "                          for instance DIR/tls/server.pem that torvix-demo-data writes\n"
    "  --tls-key FILE          the certificate's private key (PEM), DIR/tls/server-key.pem\n";

std::mutex logMutex;

void logLine(const std::string& line) {
    std::lock_guard lock(logMutex);
    std::cout << QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss").toStdString() << ' ' << line
              << std::endl;
}

torvix::supplier::SupplierServer* running = nullptr;

void stopOnSignal(int) {
    if (running) running->stop();
}

int fail(const std::string& message) {
    std::cerr << "torvix-supplier-server: " << message << '\n';
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    torvix::supplier::ServerOptions options;
    options.log = logLine;
    std::string host = "127.0.0.1";
    int port = 8765;
    QString portFile;

    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (i + 1 >= args.size()) return fail("missing value after " + arg.toStdString() + "\n" + kUsage);
        const QString value = args[++i];
        bool ok = true;
        if (arg == "--supplier") {
            options.supplierDirectory = QDir(value).absolutePath();
        } else if (arg == "--host") {
            host = value.toStdString();
        } else if (arg == "--port") {
            port = value.toInt(&ok);
        } else if (arg == "--port-file") {
            portFile = value;
        } else if (arg == "--orders") {
            options.ordersDirectory = QDir(value).absolutePath();
        } else if (arg == "--settlements-not-ready") {
            options.settlementsNotReady = value.toInt(&ok);
        } else if (arg == "--fault") {
            const auto fault = torvix::supplier::faultNamed(value.toStdString());
            if (!fault) return fail("unknown fault " + value.toStdString());
            options.fault = *fault;
        } else if (arg == "--fault-count") {
            options.faultCount = value.toInt(&ok);
        } else if (arg == "--fault-paths") {
            options.faultPaths = torvix::supplier::pathPrefixes(value.toStdString());
        } else if (arg == "--tls-cert") {
            options.certificateFile = QDir(value).absolutePath();
        } else if (arg == "--tls-key") {
            options.privateKeyFile = QDir(value).absolutePath();
        } else if (arg == "--slow-seconds") {
            options.slowReplyDelay = std::chrono::seconds(value.toInt(&ok));
        } else {
            return fail("unknown option " + arg.toStdString() + "\n" + kUsage);
        }
        if (!ok || port < 0 || port > 65535) return fail("not a valid number: " + value.toStdString());
    }
    if (options.supplierDirectory.isEmpty()) return fail(std::string("--supplier is required\n") + kUsage);
    if (options.certificateFile.isEmpty() != options.privateKeyFile.isEmpty())
        return fail(std::string("--tls-cert and --tls-key go together\n") + kUsage);
    const std::string scheme = options.certificateFile.isEmpty() ? "http" : "https";

    try {
        torvix::supplier::SupplierServer server(options);
        const int bound = server.bind(host, port);
        if (bound < 0) return fail("cannot listen on " + host + ":" + std::to_string(port));
        if (!portFile.isEmpty()) {
            QFile file(portFile);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                file.write(QByteArray::number(bound) + '\n') < 0)
                return fail("cannot write " + portFile.toStdString());
        }
        logLine("listening on " + scheme + "://" + host + ":" + std::to_string(bound) + " for " +
                options.supplierDirectory.toStdString());
        running = &server;
        std::signal(SIGINT, stopOnSignal);
        std::signal(SIGTERM, stopOnSignal);
        const bool served = server.run();
        running = nullptr;
        logLine("stopped");
        return served ? 0 : 1;
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}
