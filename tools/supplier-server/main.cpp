// torvix-supplier-server: the stand-in for the supplier's order and web
// servers, for trying the client and for its tests.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <limits>
#include <mutex>
#include <string>
#include <variant>

#include "supplier_server.h"

namespace {

// The description printed by --help.
const char kDescription[] =
    "The stand-in for the supplier's order and web servers. Serves the supplier directory\n"
    "that torvix-demo-data writes: the order server under /Torvix (getUser.php, sendOrder.php,\n"
    "getVzaimorasch.php, getPrice.php, FOTO/) and the web server's /img/ files and /catalog.\n"
    "Received orders are kept in DIR/orders.";

// Keeps lines written from several threads from interleaving. logLine puts the local date and time
// before each line.
std::mutex logMutex;

void logLine(const std::string& line) {
    std::lock_guard lock(logMutex);
    std::cout << QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss").toStdString() << ' ' << line
              << std::endl;
}

// Set only while run() is in progress, so a signal that arrives before or after does nothing.
torvix::supplier::SupplierServer* running = nullptr;

void stopOnSignal(int) {
    if (running) running->stop();
}

// Prints the message to standard error and returns 1, for use as the exit code.
int fail(const std::string& message) {
    std::cerr << "torvix-supplier-server: " << message << '\n';
    return 1;
}

// The parsed command line. The fields start at the same values as the options' defaults.
struct Command {
    torvix::supplier::ServerOptions server;
    std::string host = "127.0.0.1";
    int port = 8765;
    QString portFile;
};

// Builds an option that takes a value. It gets a default only when `byDefault` is given.
QCommandLineOption valueOption(const char* name, const char* description, const char* valueName,
                               const char* byDefault = nullptr) {
    QCommandLineOption option(QString::fromLatin1(name), QString::fromUtf8(description),
                              QString::fromLatin1(valueName));
    if (byDefault) option.setDefaultValue(QString::fromLatin1(byDefault));
    return option;
}

// The options of the command line, or the message that refuses them.
std::variant<Command, std::string> readCommand(const QCoreApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(kDescription));
    parser.addHelpOption();
    const QCommandLineOption supplier = valueOption("supplier", "the supplier directory (required)", "DIR");
    const QCommandLineOption host = valueOption(
        "host", "address to listen on (default 127.0.0.1, loopback only)", "ADDRESS", "127.0.0.1");
    const QCommandLineOption port =
        valueOption("port", "port; 0 takes a free one (default 8765)", "N", "8765");
    const QCommandLineOption portFile =
        valueOption("port-file", "write the port to FILE once listening", "FILE");
    const QCommandLineOption orders = valueOption("orders", "keep received orders in DIR", "DIR");
    const QCommandLineOption notReady = valueOption(
        "settlements-not-ready", "answer settlements as not ready N times per customer first", "N", "0");
    const QCommandLineOption fault =
        valueOption("fault",
                    "put a fault on every answer: error, error-utf8, html, slow, drop, malformed "
                    "(see also POST /control/fault?mode=MODE&count=N&paths=LIST)",
                    "MODE");
    const QCommandLineOption faultCount = valueOption("fault-count", "only on the next N answers", "N");
    const QCommandLineOption faultPaths = valueOption(
        "fault-paths", "only on paths that begin with one of these comma-separated prefixes", "LIST");
    const QCommandLineOption slowSeconds =
        valueOption("slow-seconds", "delay of the slow fault (default 15)", "N", "15");
    const QCommandLineOption certificate = valueOption(
        "tls-cert", "speak HTTPS with this certificate (PEM; with --tls-key), e.g. DIR/tls/server.pem",
        "FILE");
    const QCommandLineOption key =
        valueOption("tls-key", "the certificate's private key (PEM), e.g. DIR/tls/server-key.pem", "FILE");
    parser.addOptions({supplier, host, port, portFile, orders, notReady, fault, faultCount, faultPaths,
                       slowSeconds, certificate, key});
    parser.process(app);  // --help, unknown options and missing values end the program here

    std::string invalid;
    // An option that was not given and has no default leaves its target untouched. Otherwise the
    // text, or the default, must be an integer within [low, high]. Only the first bad value is
    // reported, as in "not a valid number for --port: 70000".
    const auto number = [&](const QCommandLineOption& option, auto& to, int low, int high) {
        if (!parser.isSet(option) && option.defaultValues().isEmpty()) return;
        bool ok = false;
        const QString text = parser.value(option);
        const int value = text.toInt(&ok);
        if (ok && value >= low && value <= high)
            to = value;
        else if (invalid.empty())
            invalid = "not a valid number for --" + option.names().first().toStdString() + ": " +
                      text.toStdString();
    };
    // Relative paths are resolved against the current directory. The result is empty when the
    // option is not given.
    const auto absolute = [&](const QCommandLineOption& option) {
        return parser.isSet(option) ? QDir(parser.value(option)).absolutePath() : QString();
    };
    Command command;
    torvix::supplier::ServerOptions& options = command.server;
    options.supplierDirectory = absolute(supplier);
    options.ordersDirectory = absolute(orders);
    options.certificateFile = absolute(certificate);
    options.privateKeyFile = absolute(key);
    command.host = parser.value(host).toStdString();
    command.portFile = parser.value(portFile);
    // The delay is parsed into an int and turned into seconds only after every number has passed.
    int delay = 0;
    number(port, command.port, 0, 65535);
    number(notReady, options.settlementsNotReady, 0, std::numeric_limits<int>::max());
    number(faultCount, options.faultCount, 0, std::numeric_limits<int>::max());
    number(slowSeconds, delay, 0, std::numeric_limits<int>::max());
    // Bad numbers are reported before an unknown fault, a missing --supplier or an unpaired TLS
    // option. Only the first refusal is returned.
    if (!invalid.empty()) return invalid;
    options.slowReplyDelay = std::chrono::seconds(delay);
    if (parser.isSet(fault)) {
        const auto named = torvix::supplier::faultNamed(parser.value(fault).toStdString());
        if (!named) return "unknown fault " + parser.value(fault).toStdString();
        options.fault = *named;
    }
    if (parser.isSet(faultPaths))
        options.faultPaths = torvix::supplier::pathPrefixes(parser.value(faultPaths).toStdString());
    if (options.supplierDirectory.isEmpty()) return std::string("--supplier is required (see --help)");
    // The certificate and the key must be given both or neither.
    if (options.certificateFile.isEmpty() != options.privateKeyFile.isEmpty())
        return std::string("--tls-cert and --tls-key go together");
    return command;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    auto read = readCommand(app);
    // A refusal is printed and ends the program with 1.
    if (const auto* refusal = std::get_if<std::string>(&read)) return fail(*refusal);
    Command& command = std::get<Command>(read);
    torvix::supplier::ServerOptions& options = command.server;
    options.log = logLine;
    const std::string& host = command.host;
    const int port = command.port;
    const QString& portFile = command.portFile;
    // The scheme serves only the log line.
    const std::string scheme = options.certificateFile.isEmpty() ? "http" : "https";

    try {
        torvix::supplier::SupplierServer server(options);
        // bind gives the port actually bound, or a negative number. With port 0 the system picks a
        // port, which is why the bound value, not the requested one, goes to the port file.
        const int bound = server.bind(host, port);
        if (bound < 0) return fail("cannot listen on " + host + ":" + std::to_string(port));
        if (!portFile.isEmpty()) {
            QFile file(portFile);
            // The file gets the port number and a line break. Failing to open or write it ends the
            // program with 1.
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                file.write(QByteArray::number(bound) + '\n') < 0)
                return fail("cannot write " + portFile.toStdString());
        }
        logLine("listening on " + scheme + "://" + host + ":" + std::to_string(bound) + " for " +
                options.supplierDirectory.toStdString());
        // The server is published before the handlers are installed, so a handler always finds it
        // while run() blocks.
        running = &server;
        std::signal(SIGINT, stopOnSignal);
        std::signal(SIGTERM, stopOnSignal);
        // run() returns after stop(), and its result decides the exit code.
        const bool served = server.run();
        running = nullptr;
        logLine("stopped");
        return served ? 0 : 1;
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}
