#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ports.h"
#include "demo_authority.h"
#include "desk.h"
#include "supplier_server.h"
#include "test_ports.h"

namespace torvix::app {
class ProgramWindow;
}
namespace torvix::main_window {
class TFormMain;
}
namespace torvix::core {
class TdmVelmar;
}
namespace torvix::test {
class RunningServer;
}

namespace torvix::journeys {

// A line of Orders.d as the file holds it.
struct StoredLine {
    std::int64_t idd = 0;
    std::int64_t productId = 0;
    double quantity = 0;
    double price = 0;
    double sum = 0;
    std::int64_t kind = 0;   // VID
    std::int64_t state = 0;  // SOST
    std::int64_t order = 0;  // ID_ORD
};

// The lines of the current orders (SOST 0, no order number) among these.
std::vector<StoredLine> openLines(const std::vector<StoredLine>& lines);

// A product of the demo catalogue, read from its file.
struct DemoProduct {
    std::int64_t code = 0;
    QString name;
    int packQuantity = 0;
    bool wholePacks = false;
    bool outlet = false;
    double price = 0;          // PRICEPRODUCT
    QString article;           // GOSTPRODUCT, trimmed
    std::int64_t crossId = 0;  // CROSSID, 0 for none or without the field
};

// A product whose price the supplier's change lines change.
struct PriceChange {
    std::int64_t code = 0;
    double price = 0;
};

// How the stand-in server speaks to the program.
enum class Connection {
    Http,
    Https,  // with the demo authority's certificate, which deploy.ini tells the program to trust
};

// Certificates a server may show that the program must refuse.
enum class BadCertificate {
    OfAnUnknownAuthority,
    ForAnotherHost,  // of an authority the program trusts
};

// The program as scripts/run starts it: a demo home and supplier side of
// its own, the stand-in server on a free loopback port, deploy.ini pointing
// at it, and the main window with every add-on and the real message boxes.
// The only stand-in is the desktop's edge (the shell), which records.
class JourneyProgram {
public:
    // Small enough to start in a moment, large enough for every kind of product.
    static constexpr int kDemoProducts = 1500;

    explicit JourneyProgram(Connection connection = Connection::Http, int demoProducts = kDemoProducts);
    ~JourneyProgram();

    // Shows the window and lets the first activation run.
    void start();
    // Closes the program and starts it again on the same home and server.
    void restart();
    // The stand-in starts again on the same port, showing that certificate.
    void serveBadCertificate(BadCertificate certificate);
    // Signs in through "Настройки" with the code and password typed in.
    void signIn(const QString& code, const QString& password);

    main_window::TFormMain& window();
    core::TdmVelmar& dm() { return *dm_; }
    test::RecordingShell& shell() { return shell_; }
    Modals& modals() { return modals_; }
    QString home() const;
    QString dataFile(const QString& name) const;
    QString supplierFile(const QString& name) const;
    // Switches the stand-in's fault as the README does: a POST of
    // "/control/fault?" + query ("mode=html&paths=/Torvix/FOTO/").
    void switchServerFault(const std::string& query);

    // Orders.d as it is on disk, in file order.
    std::vector<StoredLine> storedLines() const;
    // Products of the catalogue file that satisfy the filter text, in file order.
    std::vector<DemoProduct> products(const QString& filter) const;
    // The first general product still in the catalogue whose price the
    // supplier's change lines change.
    std::optional<PriceChange> firstPriceChange() const;

private:
    void open();

    QTemporaryDir dir_;
    supplier::ServerOptions serverOptions_;
    std::unique_ptr<test::RunningServer> server_;
    int port_ = 0;
    demo::PemCredentials anotherTrustedAuthority_;
    test::RecordingShell shell_;
    core::SystemClock clock_;
    std::unique_ptr<core::TdmVelmar> dm_;
    Modals modals_;
    std::unique_ptr<app::ProgramWindow> program_;
};

}  // namespace torvix::journeys
