// The renewal in the main window, on the demo data against the
// stand-in server, offscreen: the menu command, what a renewal shows, the
// price of one product and the OUTLET layout at the first activation.
#include "main_window/main_window_renewal.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>

#include "catalog/price_list/catalogue_grid.h"
#include "catalog/price_list/catalogue_model.h"
#include "core/data_module.h"
#include "core/log_writer.h"
#include "core/table_files.h"
#include "core/table_schemas.h"
#include "demo_data.h"
#include "exchange/renewal/renewal_window.h"
#include "exchange/transfer/server_client.h"
#include "main_window/form_main.h"
#include "main_window/run_string.h"
#include "qt_files.h"
#include "settings/params_logic.h"
#include "storage/store_session.h"
#include "supplier_fixture.h"
#include "test_ports.h"
#include "window_controls.h"

namespace torvix::main_window {
namespace {

// Each test builds its own demo home and supplier in a fresh temporary folder and starts its own
// server. Tests that change the catalogue on disk therefore do not affect one another.
class MainWindowRenewalTest : public ::testing::Test {
protected:
    MainWindowRenewalTest() {
        storage::TStoreSession::instance().clearPasswords();
        // The display name is set so that the window title checks can rely on its first part.
        QApplication::setApplicationDisplayName(QStringLiteral("Заказ для ГК КВТ"));
        demo::DemoOptions options;
        options.home = dir.filePath("home");
        options.supplier = dir.filePath("supplier");
        options.products = 300;
        options.now = clock.time;
        demo::generateDemo(options);
        supplier::ServerOptions serverOptions;
        serverOptions.supplierDirectory = options.supplier;
        server = std::make_unique<test::RunningServer>(serverOptions);
        const QString port = QString::fromStdString(server->url("")).section(':', 2);
        // This deploy.ini uses LF line ends and UTF-8, unlike the one in the downloads tests.
        test::writeBytes(options.home + "/deploy.ini",
                         ("[Deploy]\nOrderServerHost=127.0.0.1\nOrderServerPort=" + port +
                          "\nWebServerHost=127.0.0.1\nWebServerPort=" + port + "\n")
                             .toUtf8());
        dm = std::make_unique<core::TdmVelmar>(core::programPathsIn(options.home), clock);
    }

    // Signs in through the settings logic, with the steps called in the settings window's order:
    // create, Button2, fill in code and password, Button1. It succeeds only when the customer's
    // idPok becomes 5001. The recorded dialogs are then cleared, so each test starts with none.
    void signIn() {
        const exchange::StepLog log(dm->settings(), core::LogWriter(dm->paths().logFile, clock, &dialogs));
        const exchange::ServerClient client(dm->deploy(), dm->settings(), dialogs, log);
        settings::ParamsLogic params(settings::ParamsServices{
            *dm, dialogs, client.poster(), client.scriptUrl({}), QStringLiteral("Заказ для ГК КВТ"), {}});
        params.FormCreate();
        params.Button2Click();
        params.form().code = QStringLiteral("1001");
        params.form().password = QStringLiteral("demo1001");
        params.Button1Click();
        ASSERT_EQ(dm->customer().idPok, 5001) << dialogs.texts().join('\n').toStdString();
        dialogs.shown.clear();
    }

    void openWindow() {
        // The window is created without being shown, and the general price page is chosen so that
        // its catalogue is read.
        window = std::make_unique<TFormMain>(MainWindowServices{*dm, dialogs, shell, clock}, QStringList{});
        cataloguePages(*window)->setCurrentIndex(TFormMain::GeneralPrice);
    }

    // Counts the general records by reading the catalogue file afresh with OUTLET=0, apart from
    // the window's open tables, so it shows what a renewal wrote to disk.
    int generalCountOnDisk() const {
        storage::TStoreTable table;
        table.setTableName(dm->currentCataloguePath().toStdString());
        table.setFilter("OUTLET=0");
        table.setFiltered(true);
        table.open();
        return table.recordCount();
    }

    QTemporaryDir dir;
    test::FixedClock clock{QDateTime(QDate(2026, 12, 1), QTime(12, 0))};
    test::RecordingDialogs dialogs;
    test::RecordingShell shell;
    std::unique_ptr<test::RunningServer> server;
    std::unique_ptr<core::TdmVelmar> dm;
    std::unique_ptr<TFormMain> window;
};

TEST_F(MainWindowRenewalTest, CheckForUpdatesRenewsAndShowsTheNews) {
    signIn();
    openWindow();
    const int before =
        control<catalog::CatalogueGrid>(*window, "DBGridEhPriceList1")->catalogueModel()->rowCount();
    // The settings window shows the item by the chosen account's place in its list.
    windowAction(*window, "ActionCheckUpdates")->setVisible(true);
    ASSERT_TRUE(windowAction(*window, "ActionCheckUpdates")->isEnabled());

    windowAction(*window, "ActionCheckUpdates")->trigger();

    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join('\n').toStdString();
    // The grid's count from before the renewal is compared with the count on disk after it.
    EXPECT_NE(generalCountOnDisk(), before) << "the demo's changes add and withdraw products";
    EXPECT_EQ(control<catalog::CatalogueGrid>(*window, "DBGridEhPriceList1")->catalogueModel()->rowCount(),
              generalCountOnDisk());
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Заказ для ГК КВТ - ")))
        << window->windowTitle().toStdString();
    EXPECT_TRUE(control<QLabel>(*window, "managerLabel")->text().startsWith(QStringLiteral("Менеджер:\n")));
    EXPECT_FALSE(control<catalog::CatalogueGrid>(*window, "DBGridEhPriceList1")->isHidden())
        << "the price grid is shown again";
    // The renewal window is hidden again once the renewal is over.
    EXPECT_FALSE(window->renewal().renewalWindow().isVisible());
}

TEST_F(MainWindowRenewalTest, AtStartTheCatalogueIsRenewedUnlessTheSettingsTurnItOff) {
    signIn();
    openWindow();
    const int before = generalCountOnDisk();
    // With "1" the start-up check leaves the catalogue on disk as it was.
    dm->settings().setValue("CheckForUpdetes", "1");
    window->settingsTableCheck();
    EXPECT_EQ(generalCountOnDisk(), before);

    dm->settings().setValue("CheckForUpdetes", "0");
    // With "0" the same check renews the catalogue without any message.
    window->settingsTableCheck();
    EXPECT_NE(generalCountOnDisk(), before) << "the demo's changes add and withdraw products";
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join('\n').toStdString();
}

TEST_F(MainWindowRenewalTest, WithoutAnAccountTheCommandOnlySaysSo) {
    openWindow();
    // Without signIn there is no account, so the command only shows its message.
    windowAction(*window, "ActionCheckUpdates")->trigger();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Не определен клиент в настройках !")});
    window->renewal().renewAtStart();
    // renewAtStart adds nothing, so the count stays at the one message from the command.
    EXPECT_EQ(dialogs.shown.size(), 1u) << "at start nothing is said";
}

TEST_F(MainWindowRenewalTest, PriceOfOneProduct) {
    signIn();
    openWindow();
    storage::TStoreTable catalogue;
    catalogue.setTableName(dm->currentCataloguePath().toStdString());
    catalogue.open();
    // The product used is the one in the first record of the catalogue on disk.
    const std::int64_t product = catalogue.fieldByName("PRODUCTID").asInteger();
    catalogue.close();
    EXPECT_TRUE(window->renewal().refreshPrice(product)) << dialogs.texts().join('\n').toStdString();
}

TEST_F(MainWindowRenewalTest, AnOlderCatalogueTakesTheOutletLayoutAtTheFirstActivation) {
    const QString data = dm->paths().dataDirectory;
    // The catalogue schema without its OUTLET field, written as product.d with two records that
    // differ only in GROUPID.
    std::vector<storage::FieldDef> older = core::schemas::catalogue();
    std::erase_if(older, [](const storage::FieldDef& f) { return f.name == "OUTLET"; });
    storage::TStoreTable table;
    table.fieldDefs = older;
    table.open();
    for (const char* groupId : {"000000000001", "000000000000"}) {
        table.append();
        table.fieldByName("GROUPID").setString(groupId);
        table.post();
    }
    table.SaveToFile((data + "product.d").toStdString());
    // The old file's bytes are kept to check that the backup copy is exact.
    const QByteArray old = test::readBytes(data + "product.d");
    window = std::make_unique<TFormMain>(MainWindowServices{*dm, dialogs, shell, clock}, QStringList{});

    // prepareCatalogueTable keeps the old file as product1.d, rewrites product.d with OUTLET,
    // records IsFieldOutlet as "1", leaves no product_0.d behind and enables the grid.
    ASSERT_TRUE(window->renewal().prepareCatalogueTable());

    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join('\n').toStdString();
    EXPECT_EQ(test::readBytes(data + "product1.d"), old);
    EXPECT_TRUE(core::table_files::hasField(data + "product.d", "OUTLET"));
    EXPECT_EQ(dm->settings().value(QStringLiteral("IsFieldOutlet")), QStringLiteral("1"));
    EXPECT_FALSE(QFile::exists(data + "product_0.d"));
    EXPECT_TRUE(control<catalog::CatalogueGrid>(*window, "DBGridEhPriceList1")->isEnabled());

    // A catalogue that has OUTLET is left as it is.
    EXPECT_TRUE(window->renewal().prepareCatalogueTable());
    // The second call leaves product1.d unchanged, so a catalogue that already has OUTLET is not
    // backed up again.
    EXPECT_EQ(test::readBytes(data + "product1.d"), old);
}

}  // namespace
}  // namespace torvix::main_window
