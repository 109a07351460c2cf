/*
 * Builds a complete program for the journey tests and reads its files back from disk. The
 * constructor generates a demo home and supplier folder in a temporary directory, starts the test
 * server on a loopback port, writes deploy.ini pointing at that port and only then calls open(),
 * which makes the data module and the main window. start() shows the window and attaches model
 * checkers. restart() destroys the window and the data module and runs open() and start() again on
 * the same home and server. The reading members open Orders.d, product.d and the supplier's
 * changes.txt directly, so a test can compare what the windows did with what was stored.
 */
#include "journey_program.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "app/program_window.h"
#include "core/data_module.h"
#include "core/program_home.h"
#include "core/text_locale.h"
#include "core/win1251_codec.h"
#include "demo_authority.h"
#include "demo_data.h"
#include "http_client.h"
#include "main_window/form_main.h"
#include "qt_files.h"
#include "storage/store_session.h"
#include "storage/store_table.h"
#include "supplier_fixture.h"

namespace torvix::journeys {
namespace {

// trustedAuthorities: deploy.ini's CaFile; empty: plain HTTP.
void writeDeployFile(const QString& home, const QString& supplier, const QString& port,
                     const QString& trustedAuthorities) {
    // ASSERT_TRUE returns from this void function on failure, so without the supplier's public
    // signing key no deploy.ini is written at all.
    QFile key(supplier + QStringLiteral("/setup-signing-key.pub"));
    ASSERT_TRUE(key.open(QIODevice::ReadOnly));
    const QString address = QStringLiteral("127.0.0.1");
    // The scheme follows from whether an authority file is given, so Scheme, WebSite and CaFile in
    // the written file always agree.
    const QString scheme = trustedAuthorities.isEmpty() ? QStringLiteral("http") : QStringLiteral("https");
    QFile deploy(home + QStringLiteral("/deploy.ini"));
    ASSERT_TRUE(deploy.open(QIODevice::WriteOnly));
    // Windows-1251, as every configuration file of the program.
    deploy.write(
        core::win1251::fromQString(
            QStringLiteral("[Deploy]\r\nScheme=%4\r\nOrderServerHost=%1\r\nOrderServerPort=%2\r\n"
                           "WebServerHost=%1\r\nWebServerPort=%2\r\nWebSite=%4://%1:%2/catalog\r\n"
                           "SetupSigningKey=%3\r\nCaFile=%5\r\n")
                .arg(address, port, QString::fromLatin1(key.readAll()).trimmed(), scheme, trustedAuthorities))
            .c_str());
}

}  // namespace

JourneyProgram::JourneyProgram(Connection connection, int demoProducts) {
    // The store session is a single instance for the whole process, so passwords left behind by an
    // earlier program in the same test run are cleared before this home is generated and opened.
    storage::TStoreSession::instance().clearPasswords();
    demo::DemoOptions options;
    options.home = dir_.filePath(QStringLiteral("home"));
    options.supplier = dir_.filePath(QStringLiteral("supplier"));
    options.products = demoProducts;
    options.now = QDateTime::currentDateTime();
    demo::generateDemo(options);

    serverOptions_.supplierDirectory = options.supplier;
    QString trustedAuthorities;
    // Only HTTPS needs certificates: the server gets the demo pair, and the program gets an
    // authority file that trusts two authorities.
    if (connection == Connection::Https) {
        const QString demo = options.supplier + QStringLiteral("/tls/");
        serverOptions_.certificateFile = demo + QStringLiteral("server.pem");
        serverOptions_.privateKeyFile = demo + QStringLiteral("server-key.pem");
        // Another authority the deployment trusts, for a certificate that is
        // sound but names another host.
        anotherTrustedAuthority_ = demo::makeAuthority("Another trusted authority");
        // The demo authority and the extra authority are concatenated into one PEM file, so a
        // certificate from either verifies for the program.
        trustedAuthorities = dir_.filePath(QStringLiteral("trusted-authorities.pem"));
        test::writeBytes(trustedAuthorities,
                         test::readBytes(demo + QStringLiteral("demo-ca.pem")) +
                             QByteArray::fromStdString(anotherTrustedAuthority_.certificate));
    }
    server_ = std::make_unique<test::RunningServer>(serverOptions_);
    port_ = QString::fromStdString(server_->url("")).section(QLatin1Char(':'), 2).section('/', 0, 0).toInt();
    // deploy.ini can only be written once the server runs, because the port is chosen when the
    // server starts.
    writeDeployFile(options.home, options.supplier, QString::number(port_), trustedAuthorities);

    // The program is opened last, so it starts with deploy.ini already pointing at the running
    // server.
    open();
}

JourneyProgram::~JourneyProgram() {
    // The window goes first, while the data module, the server and the temporary home it was built
    // on still exist.
    if (program_) program_->window().hide();
    program_.reset();
}

void JourneyProgram::open() {
    // The data module is built on the paths inside this test's home and on the shared system
    // clock; the window below keeps a reference to it.
    dm_ = std::make_unique<core::TdmVelmar>(core::programPathsIn(home()), clock_);
    core::applyTextLocale(QLocale::system());
    dm_->settings().writeFirstValues(dm_->paths().programDirectory);
    // This user has switched the checks at start off, so that no offer races
    // the journey's steps. It is set before the windows are made: the
    // settings dialog reads it once, when it is made, and writes it back.
    dm_->settings().setValue(QStringLiteral("CheckForUpdetes"), QStringLiteral("1"));
    dm_->settings().setValue(QStringLiteral("CheckForPrgrmmUpd"), QStringLiteral("1"));
    // No command-line arguments are passed, so nothing is handed over at start; openStartFiles
    // then runs as on a normal start.
    program_ = std::make_unique<app::ProgramWindow>(*dm_, shell_, clock_, QStringList{});
    program_->window().openStartFiles();
}

void JourneyProgram::serveBadCertificate(BadCertificate certificate) {
    const bool anotherHost = certificate == BadCertificate::ForAnotherHost;
    const demo::PemCredentials authority =
        anotherHost ? anotherTrustedAuthority_ : demo::makeAuthority("An authority nobody trusts");
    const demo::PemCredentials server =
        demo::makeServerCertificate(authority, {anotherHost ? "orders.example" : "127.0.0.1"});
    serverOptions_.certificateFile = dir_.filePath(QStringLiteral("bad-server.pem"));
    serverOptions_.privateKeyFile = dir_.filePath(QStringLiteral("bad-server-key.pem"));
    test::writeBytes(serverOptions_.certificateFile, QByteArray::fromStdString(server.certificate));
    test::writeBytes(serverOptions_.privateKeyFile, QByteArray::fromStdString(server.privateKey));
    // The old server is destroyed before the new one starts, which frees the port; the new server
    // reuses port_, so deploy.ini stays correct.
    server_.reset();
    server_ = std::make_unique<test::RunningServer>(serverOptions_, port_);
}

void JourneyProgram::restart() {
    // Same order as the destructor: the window goes before the data module it references, and
    // passwords are cleared before open() builds new ones.
    program_->window().hide();
    program_.reset();
    dm_.reset();
    storage::TStoreSession::instance().clearPasswords();
    open();
    start();
}

main_window::TFormMain& JourneyProgram::window() {
    return program_->window();
}

void JourneyProgram::start() {
    main_window::TFormMain& main = window();
    // A fixed size keeps the layout and the click positions in the tests the same on every
    // machine.
    main.resize(1280, 900);
    main.show();
    main.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&main));
    // The program's own models are held to the item model contract while
    // the journey walks (Qt's convenience widgets keep theirs to themselves).
    for (QAbstractItemView* view : main.findChildren<QAbstractItemView*>()) {
        QAbstractItemModel* model = view->model();
        // Standard models and the list, table and tree widgets are skipped; only the program's own
        // models get a checker.
        const bool ours = model && !qobject_cast<QStandardItemModel*>(model) &&
                          !qobject_cast<QListWidget*>(view) && !qobject_cast<QTableWidget*>(view) &&
                          !qobject_cast<QTreeWidget*>(view);
        // The checker is a child of the model, so it is deleted with the model; the findChild test
        // keeps a second start() from attaching a second checker.
        if (ours && !model->findChild<QAbstractItemModelTester*>())
            new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::Fatal, model);
    }
    // Lets the first activation's queued work run before the test acts.
    settle(100);
}

void JourneyProgram::signIn(const QString& code, const QString& password) {
    // The answer is queued before the action fires, because the settings dialog is modal and
    // blocks the trigger call until the queued callback closes it.
    modals_.then([&](QWidget* settings) {
        // Button2 is pressed only when enabled, so signing in works whether or not the dialog's
        // fields start locked.
        if (auto* change = settings->findChild<QAbstractButton*>(QStringLiteral("Button2"));
            change->isEnabled())
            click(change);
        retype(named<QLineEdit>(settings, QStringLiteral("MaskEdit1")), code);
        retype(named<QLineEdit>(settings, QStringLiteral("Edit2")), password);
        click(named<QAbstractButton>(settings, QStringLiteral("Button1")));
        click(named<QAbstractButton>(settings, QStringLiteral("OKBtn")));
    });
    namedAction(&window(), QStringLiteral("ActionParams"))->trigger();
    modals_.expectAllAnswered("sign-in");
}

QString JourneyProgram::home() const {
    return dir_.filePath(QStringLiteral("home"));
}

// For example dataFile("Orders.d") is <temp>/home/DATA/Orders.d.
QString JourneyProgram::dataFile(const QString& name) const {
    return home() + QStringLiteral("/DATA/") + name;
}

QString JourneyProgram::supplierFile(const QString& name) const {
    return dir_.filePath(QStringLiteral("supplier/") + name);
}

void JourneyProgram::switchServerFault(const std::string& query) {
    // A failed request is reported together with the query and the reply body, so a misspelt mode
    // shows in the test output.
    const test::HttpReply reply = test::post(server_->url("/control/fault?" + query));
    EXPECT_EQ(reply.status, 200) << query << ": " << reply.body;
}

std::vector<StoredLine> JourneyProgram::storedLines() const {
    storage::TStoreTable orders;
    orders.setTableName(dataFile(QStringLiteral("Orders.d")).toStdString());
    // Orders.d is opened with the deploy's orders password and read-only, so reading it does not
    // disturb the program, which has the same file open.
    orders.setPassword(dm_->deploy().ordersPassword.toStdString());
    orders.readOnly = true;
    orders.open();
    std::vector<StoredLine> lines;
    for (int row = 0; row < orders.recordCount(); ++row)
        orders.readRow(row, [&] {
            // The brace list follows StoredLine's member order: IDD, PRODUCTID, AMOUNTORDER, CENA,
            // SUMMA, VID, SOST, ID_ORD.
            lines.push_back(
                {orders.fieldByName("IDD").asInteger(), orders.fieldByName("PRODUCTID").asInteger(),
                 orders.fieldByName("AMOUNTORDER").asFloat(), orders.fieldByName("CENA").asFloat(),
                 orders.fieldByName("SUMMA").asFloat(), orders.fieldByName("VID").asInteger(),
                 orders.fieldByName("SOST").asInteger(), orders.fieldByName("ID_ORD").asInteger()});
        });
    return lines;
}

std::vector<StoredLine> openLines(const std::vector<StoredLine>& lines) {
    std::vector<StoredLine> open;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(open),
                 [](const StoredLine& line) { return line.state == 0 && line.order == 0; });
    return open;
}

std::vector<DemoProduct> JourneyProgram::products(const QString& filter) const {
    storage::TStoreTable catalogue;
    catalogue.setTableName(dataFile(QStringLiteral("product.d")).toStdString());
    catalogue.readOnly = true;
    // The filter text is converted to Windows-1251 like the file's strings, so Cyrillic values in
    // a filter compare byte for byte.
    catalogue.setFilter(core::win1251::fromQString(filter));
    catalogue.setFiltered(true);
    catalogue.open();
    // CROSSID may be absent from the catalogue, so it is looked up once and read as 0 when
    // missing.
    const storage::Field* crossId = catalogue.findField("CROSSID");
    std::vector<DemoProduct> found;
    for (int row = 0; row < catalogue.recordCount(); ++row)
        catalogue.readRow(row, [&] {
            found.push_back(
                {catalogue.fieldByName("PRODUCTID").asInteger(),
                 core::win1251::toQString(catalogue.fieldByName("NAMEPRODUCT").asString()).trimmed(),
                 static_cast<int>(catalogue.fieldByName("BAMOUNTPRODUCT").asInteger()),
                 catalogue.fieldByName("CANSPLITPRODUCT").asInteger() == 1,
                 catalogue.fieldByName("OUTLET").asInteger() == 1,
                 catalogue.fieldByName("PRICEPRODUCT").asFloat(),
                 core::win1251::toQString(catalogue.fieldByName("GOSTPRODUCT").asString()).trimmed(),
                 crossId ? crossId->asInteger() : 0});
        });
    return found;
}

std::optional<PriceChange> JourneyProgram::firstPriceChange() const {
    QFile changes(supplierFile(QStringLiteral("changes.txt")));
    // Without a changes.txt there is no change to find.
    if (!changes.open(QIODevice::ReadOnly)) return std::nullopt;
    // A change line: code, name, article, price, …, the withdrawal flag in the fifteenth field.
    for (const QByteArray& line : changes.readAll().split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split('\t');
        // Only lines with at least fifteen fields whose fifteenth field is "0" are taken; shorter
        // or blank lines are skipped.
        if (fields.size() < 15 || fields[14] != "0") continue;
        // The price field may use a decimal comma: "123,45" becomes 123.45.
        const PriceChange change{fields[0].toLongLong(),
                                 QString::fromLatin1(fields[3]).replace(',', '.').toDouble()};
        const std::vector<DemoProduct> known =
            products(QStringLiteral("PRODUCTID=%1 AND OUTLET=0").arg(change.code));
        // Only a general product still in the catalogue counts, and its price must differ by more
        // than 0.005; a catalogue price of 100.00 against a line price of 100.004 is skipped.
        if (!known.empty() && std::abs(known.front().price - change.price) > 0.005) return change;
    }
    return std::nullopt;
}

}  // namespace torvix::journeys
