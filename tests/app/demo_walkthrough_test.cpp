// A new user's first steps on the demo data, against the stand-in server on
// loopback: sign in, put a line into each order, send both, find them in the
// archive as sent, fetch the settlements; then sign in as a representative.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/data_module.h"
#include "core/log_writer.h"
#include "core/win1251_codec.h"
#include "demo_data.h"
#include "exchange/settlements/settlements_retrieval.h"
#include "exchange/submission/order_submission.h"
#include "exchange/transfer/server_client.h"
#include "orders/archive/orders_archive.h"
#include "orders/current_order_commands.h"
#include "orders/current_order_table.h"
#include "orders/order_line_editor.h"
#include "qt_printers.h"
#include "settings/params_logic.h"
#include "storage/store_session.h"
#include "supplier_fixture.h"
#include "test_ports.h"

namespace torvix::app {
namespace {

// The constructor builds a demo home and supplier directory, serves the supplier directory, and
// points the home's deploy.ini at that server. Members are destroyed in reverse order, so the
// temporary directory outlives everything that uses it.
class DemoWalkthrough : public ::testing::Test {
protected:
    DemoWalkthrough() {
        // The password session is shared across tests, so remembered passwords are cleared before
        // any table is opened.
        storage::TStoreSession::instance().clearPasswords();
        demo::DemoOptions options;
        options.home = dir.filePath("home");
        options.supplier = dir.filePath("supplier");
        options.products = 400;
        options.now = QDateTime::currentDateTime();
        demo::generateDemo(options);
        supplier::ServerOptions serverOptions;
        serverOptions.supplierDirectory = options.supplier;
        server = std::make_unique<test::RunningServer>(serverOptions);
        // The port is the text after the second colon of the server's address.
        const QString port = QString::fromStdString(server->url("")).section(':', 2);
        QFile deploy(options.home + "/deploy.ini");
        EXPECT_TRUE(deploy.open(QIODevice::WriteOnly));
        // deploy.ini is written before the data module is created, so the module reads a deploy
        // file that points at the loopback server.
        deploy.write(
            ("[Deploy]\r\nOrderServerHost=127.0.0.1\r\nOrderServerPort=" + port + "\r\n").toLatin1());
        deploy.close();
        dm = std::make_unique<core::TdmVelmar>(core::programPathsIn(options.home), clock);
        // Construction order follows the dependencies: the log needs the module's settings, the
        // client needs the log, and the params logic needs the client's poster and script address.
        log = std::make_unique<exchange::StepLog>(dm->settings(),
                                                  core::LogWriter(dm->paths().logFile, clock, &dialogs));
        client = std::make_unique<exchange::ServerClient>(dm->deploy(), dm->settings(), dialogs, *log);
        params = std::make_unique<settings::ParamsLogic>(settings::ParamsServices{
            *dm, dialogs, client->poster(), client->scriptUrl({}), QStringLiteral("Заказ для ГК КВТ"), {}});
        // FormCreate runs once here, before any test calls signIn.
        params->FormCreate();
    }

    // Button2Click comes before the code and password are filled in, and Button1Click after them.
    void signIn(const QString& code, const QString& password) {
        params->Button2Click();
        params->form().code = code;
        params->form().password = password;
        params->Button1Click();
    }

    // Puts the first product of the catalogue shown into the order of its kind.
    void addFirstProduct(storage::TStoreTable& catalogue, orders::OrderKind kind, double quantity) {
        catalogue.open();
        // An ASSERT failure here returns only from this helper, not from the test that called it.
        const std::optional<orders::OrderLineInputs> inputs =
            orders::inputsForAdding(catalogue, dm->customer(), kind, dialogs);
        ASSERT_TRUE(inputs);
        orders::openCurrentOrder(*dm, kind);
        orders::OrderLineEditor editor(*dm, clock);
        // The third argument is 2 for an outlet order and 1 for any other kind.
        editor.prepare(*inputs, 0, kind == orders::OrderKind::Outlet ? 2 : 1);
        editor.write(orders::WriteMode::Insert, quantity, 0, QStringLiteral("к пятнице"));
    }

    QTemporaryDir dir;
    std::unique_ptr<test::RunningServer> server;
    test::FixedClock clock{QDateTime::currentDateTime()};
    test::RecordingDialogs dialogs;
    std::unique_ptr<core::TdmVelmar> dm;
    std::unique_ptr<exchange::StepLog> log;
    std::unique_ptr<exchange::ServerClient> client;
    std::unique_ptr<settings::ParamsLogic> params;
};

TEST_F(DemoWalkthrough, ACustomerSignsInOrdersBothKindsAndFetchesSettlements) {
    signIn("1001", "demo1001");
    EXPECT_EQ(dm->customer().idPost, 1);
    EXPECT_EQ(dm->customer().idPok, 5001);
    EXPECT_EQ(dm->customer().type, 2);

    addFirstProduct(dm->vtREFPRODUCT, orders::OrderKind::General, 3);
    addFirstProduct(dm->vtOutlet, orders::OrderKind::Outlet, 2);

    exchange::OrderSubmission submission(*dm, *client, dialogs, clock, *log);
    // One comment is queued for each send, in send order, and the earlier dialogs are cleared so
    // the text checks see only the submission's messages.
    dialogs.comments = {QStringLiteral("Доставка до обеда"), QStringLiteral("OUTLET отдельно")};
    dialogs.shown.clear();
    const std::int64_t general = submission.send(1);
    const std::int64_t outlet = submission.send(2);
    EXPECT_GT(general, 0);
    // The outlet order is sent second and gets the next number after the general one.
    EXPECT_EQ(outlet, general + 1);
    EXPECT_TRUE(
        dialogs.texts().contains(QStringLiteral("Заявка отправлена ! Номер заявки = %1").arg(general)))
        << dialogs.texts().join(" | ").toStdString();

    // The archive is limited to supplier 1, customer 5001 and general orders, so only the first
    // order sent appears in the list.
    orders::OrdersArchive archive(*dm, dialogs, clock, {1, 5001, orders::OrderKind::General});
    archive.open();
    storage::TStoreQuery& list = dm->qvOrdersList;
    ASSERT_EQ(list.recordCount(), 1);
    EXPECT_EQ(list.fieldByName("ID_ORD").asInteger(), general);
    // SOST0 is stored as Windows-1251 text and is decoded before the comparison.
    EXPECT_EQ(core::win1251::toQString(list.fieldByName("SOST0").asString()), "Отправлена");

    exchange::SettlementsRetrieval settlements(*dm, *client, dialogs, *log);
    settlements.start();
    EXPECT_TRUE(settlements.caption().startsWith(QStringLiteral("Взаиморасчеты с ")))
        << settlements.caption().toStdString();
    EXPECT_GT(dm->vtSettlements.recordCount(), 0);
}

TEST_F(DemoWalkthrough, ARepresentativeSignsInWithHisCustomers) {
    signIn("2001", "demo2001");
    EXPECT_EQ(dm->customer().type, 3);
    storage::TStoreTable settingsTable;
    settingsTable.setTableName((dm->paths().dataDirectory + "Settings.d").toStdString());
    settingsTable.setPassword(dm->deploy().settingsPassword.toStdString());
    // The filter keeps the type-2 rows of representative 6001, and three are expected after
    // sign-in.
    settingsTable.setFilter("TIP = 2 AND ID_TP = 6001");
    settingsTable.setFiltered(true);
    settingsTable.open();
    EXPECT_EQ(settingsTable.recordCount(), 3);
}

}  // namespace
}  // namespace torvix::app
