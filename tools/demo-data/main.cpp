// torvix-demo-data: writes a demonstration client home and the supplier's
// side that the stand-in server serves.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <exception>

#include "demo_data.h"

namespace {

// Shown by --help. The account list here has to agree with the table in supplierDocument.
constexpr const char* kDescription =
    "Writes deterministic demonstration data: a client home (DATA/ tables, FOTO/ photos,\n"
    "readme.txt help) and the supplier's side (accounts, catalogue, change lines,\n"
    "published files, photos).\n"
    "The same seed, size and time give the same bytes, except the password-protected\n"
    "tables (Comments.d, Mngr.d, Orders.d, Settings.d, and Comments.d inside\n"
    "img/Comments.zip), which get a fresh random data key at every save, and tls/:\n"
    "a demo certificate authority (demo-ca.pem) and the stand-in server's certificate\n"
    "for localhost and 127.0.0.1 it signs (server.pem, server-key.pem), new keys each time.\n"
    "The setup file is signed with a key derived from the seed: for demonstrations\n"
    "only, never for a real setup.\n"
    "\n"
    "Accounts (code / password): 1001 / demo1001 customer; 2001 / demo2001 sales\n"
    "representative of the customers 2101, 2102 and 2103; 3001 / demo3001\n"
    "disconnected; 3002 / demo3002 blocked; 4001 / demo4001 customer of type 4.";

// The bounds parse enforces on --products.
constexpr int kMinimumProducts = 10;
constexpr int kMaximumProducts = 1'000'000;

// Kept apart from std::exception so that only usage errors print the "Try --help." line.
struct UsageError {
    QString message;
};

// Turns the parsed options into DemoOptions and throws UsageError on bad input; options that are
// not set keep the DemoOptions defaults.
torvix::demo::DemoOptions parse(QCommandLineParser& parser) {
    torvix::demo::DemoOptions options;
    options.home = parser.value(QStringLiteral("home"));
    options.supplier = parser.value(QStringLiteral("supplier"));
    if (options.home.isEmpty() && options.supplier.isEmpty())
        throw UsageError{QStringLiteral("nothing to write: give --home, --supplier or both")};
    // ok stays true when an option is absent. A bad seed throws before ok is reused for products.
    bool ok = true;
    if (parser.isSet(QStringLiteral("seed")))
        options.seed = parser.value(QStringLiteral("seed")).toULongLong(&ok);
    if (!ok) throw UsageError{QStringLiteral("--seed takes a whole number of 0 or more")};
    if (parser.isSet(QStringLiteral("products")))
        options.products = parser.value(QStringLiteral("products")).toInt(&ok);
    // The default of 30000 passes this range check when --products is absent.
    if (!ok || options.products < kMinimumProducts || options.products > kMaximumProducts)
        throw UsageError{QStringLiteral("--products takes a whole number from %1 to %2")
                             .arg(kMinimumProducts)
                             .arg(kMaximumProducts)};
    // Without --now the output depends on when the tool runs, so repeated runs match only when
    // --now is given.
    options.now = QDateTime::currentDateTime();
    if (parser.isSet(QStringLiteral("now"))) {
        // Qt reads an ISO string without a zone offset as local time.
        options.now = QDateTime::fromString(parser.value(QStringLiteral("now")), Qt::ISODate);
        if (!options.now.isValid())
            throw UsageError{QStringLiteral("--now takes a time as yyyy-MM-ddThh:mm:ss")};
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(kDescription));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("home"), QStringLiteral("The client home to write (DATA/, FOTO/, readme.txt)."),
         QStringLiteral("DIR")},
        {QStringLiteral("supplier"), QStringLiteral("The supplier's side to write."), QStringLiteral("DIR")},
        {QStringLiteral("seed"), QStringLiteral("Seed of the generated data (default 1)."),
         QStringLiteral("N")},
        {QStringLiteral("products"), QStringLiteral("Products in the current catalogue (default 30000)."),
         QStringLiteral("N")},
        {QStringLiteral("now"),
         QStringLiteral("Local time the data is relative to (default: the current time)."),
         QStringLiteral("yyyy-MM-ddThh:mm:ss")},
    });
    try {
        // parse rather than process keeps parse errors on this path with exit code 1. showHelp
        // prints the help and exits with 0.
        if (!parser.parse(app.arguments())) throw UsageError{parser.errorText()};
        if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
        if (!parser.positionalArguments().isEmpty())
            throw UsageError{QStringLiteral("unexpected argument: ") + parser.positionalArguments().first()};
        torvix::demo::generateDemo(parse(parser));
    } catch (const UsageError& error) {
        std::fprintf(stderr, "torvix-demo-data: %s\nTry --help.\n", qPrintable(error.message));
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "torvix-demo-data: %s\n", error.what());
        return 1;
    }
    return 0;
}
