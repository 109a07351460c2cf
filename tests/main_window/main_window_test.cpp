// The main window on a small demo home, offscreen, with the test dialogs
// and shell: the price lists, their filters and sorting, colours, keys,
// links, the running line and closing.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "catalog/price_list/catalogue_grid.h"
#include "catalog/price_list/catalogue_model.h"
#include "catalog/price_list/filter_header.h"
#include "core/data_module.h"
#include "core/table_schemas.h"
#include "core/win1251_codec.h"
#include "demo_window_fixture.h"
#include "main_window/form_main.h"
#include "main_window/order_grid.h"
#include "main_window/run_string.h"
#include "main_window/status_line.h"
#include "qt_files.h"
#include "qt_printers.h"
#include "test_ports.h"
#include "widgets/sort_marker.h"
#include "window_controls.h"

namespace torvix::main_window {
namespace {

using storage::Value;

// Runs the event loop until `done` holds or five seconds have passed. The
// window's idle pass runs when the loop is about to wait for events, which a
// loop of processEvents() calls (QTest::qWaitFor) never does.
bool runEventLoopUntil(const std::function<bool()>& done) {
    QEventLoop loop;
    QTimer poll;
    // Checked every 5 ms inside the loop, so the idle pass gets its turn between checks.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    // The loop is quit after five seconds even if `done` never holds.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    poll.start(5);
    loop.exec();
    // The result is `done` checked after the loop, which tells a quit on success from a quit on
    // timeout.
    return done();
}

class MainWindowTest : public DemoWindowFixture {
protected:
    void SetUp() override {
        DemoWindowFixture::SetUp();
        // Each test gets its own window on the fixture's data module, shown before the test runs.
        window = std::make_unique<TFormMain>(MainWindowServices{dm, dialogs, shell, clock}, QStringList{});
        window->show();
    }

    void showGeneralPrice() { cataloguePages(*window)->setCurrentIndex(TFormMain::GeneralPrice); }
    catalog::CatalogueModel& generalModel() {
        return *control<catalog::CatalogueGrid>(*window, "DBGridEhPriceList1")->catalogueModel();
    }
    QString rowText(int row, const char* field) {
        catalog::CatalogueModel& model = generalModel();
        return model.data(model.index(row, model.columnOfField(field)), Qt::DisplayRole).toString();
    }
    // Counts the records in product.d with the given OUTLET value, reading the file directly, so
    // the window's counts can be checked against the disk.
    int outletCount(int outlet) {
        storage::TStoreTable table;
        table.setTableName((dm.paths().dataDirectory + "product.d").toStdString());
        table.setFilter("OUTLET=" + std::to_string(outlet));
        table.setFiltered(true);
        table.open();
        return table.recordCount();
    }

    QPushButton* findButton(const QString& caption) {
        for (QPushButton* button : window->findChildren<QPushButton*>())
            if (button->text() == caption) return button;
        // An unknown caption marks the test as failed and gives null.
        ADD_FAILURE() << caption.toStdString();
        return nullptr;
    }

    std::unique_ptr<TFormMain> window;
};

TEST_F(MainWindowTest, APricePageOpensItsCatalogueSortedByNameAndFiltered) {
    showGeneralPrice();
    // The general page puts OUTLET=0 on vtREFPRODUCT and shows exactly those records.
    EXPECT_EQ(dm.vtREFPRODUCT.filter(), "OUTLET=0");
    EXPECT_EQ(generalModel().rowCount(), outletCount(0));
    // The first 20 names must be in order ignoring case.
    for (int row = 1; row < 20; ++row)
        EXPECT_LE(QString::compare(rowText(row - 1, "NAMEPRODUCT"), rowText(row, "NAMEPRODUCT"),
                                   Qt::CaseInsensitive),
                  0);
    // An idle pass fills the status line.
    const QString countText = QStringLiteral(" Позиций в каталоге: %1").arg(outletCount(0));
    const auto statusPanel = [&] { return control<StatusLine>(*window, "StatusBar")->panel(0); };
    // Only a real event loop runs the idle pass, which runs when the loop is about to wait, so
    // this waits until the panel text matches.
    EXPECT_TRUE(runEventLoopUntil([&] { return statusPanel() == countText; }));
    EXPECT_EQ(statusPanel(), countText);

    cataloguePages(*window)->setCurrentIndex(TFormMain::OutletPrice);
    EXPECT_EQ(dm.vtOutlet.filter(), "OUTLET=1");
    EXPECT_EQ(control<catalog::CatalogueGrid>(*window, "DBGridEhPriceList2")->catalogueModel()->rowCount(),
              outletCount(1));
    EXPECT_EQ(window->currentCatalogue(), &dm.vtOutlet);
}

TEST_F(MainWindowTest, TheFilterRowNarrowsTheListAndARefusedExpressionIsReported) {
    showGeneralPrice();
    catalog::FilterHeader* header =
        control<catalog::CatalogueGrid>(*window, "DBGridEhPriceList1")->filterHeader();
    const int name = generalModel().columnOfField("NAMEPRODUCT");
    header->setExpression(name, QStringLiteral("фильтр"));
    emit header->filtersChanged();
    // The filter text is held in Windows-1251, hence the conversion. A plain word becomes a LIKE
    // with stars on both sides, joined with AND to the OUTLET condition.
    EXPECT_EQ(core::win1251::toQString(dm.vtREFPRODUCT.filter()), "OUTLET=0 AND NAMEPRODUCT LIKE '*фильтр*'");
    ASSERT_GT(generalModel().rowCount(), 0);
    for (int row = 0; row < generalModel().rowCount(); ++row)
        EXPECT_TRUE(rowText(row, "NAMEPRODUCT").contains(QStringLiteral("фильтр"), Qt::CaseInsensitive));

    // A refused expression gives an error message and sets the filter back to OUTLET=0 alone, with
    // all general rows shown again.
    header->setExpression(name, QStringLiteral("=abc"));
    emit header->filtersChanged();
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().kind, "error");
    EXPECT_EQ(dm.vtREFPRODUCT.filter(), "OUTLET=0");
    EXPECT_EQ(generalModel().rowCount(), outletCount(0));
}

// A damaged Orders.d: the order pages tell it once, in the program's words
// with the engine's reason below them.
TEST_F(MainWindowTest, ADamagedOrdersFileIsToldOnceWithTheEnginesReason) {
    const QString file = dm.paths().dataDirectory + QStringLiteral("Orders.d");
    const QByteArray kept = torvix::test::readBytes(file);
    // Only the first ten bytes are kept. Both order pages then try the damaged file, and the file
    // is put back before the checks.
    torvix::test::writeBytes(file, kept.left(10));
    orderPages(*window)->setCurrentIndex(1);
    orderPages(*window)->setCurrentIndex(2);
    torvix::test::writeBytes(file, kept);

    // One message for two pages proves the damage is reported once, not once per page.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, "error");
    EXPECT_EQ(dialogs.shown[0].text, "Файл заказа имеет недопустимое имя или поврежден.");
    EXPECT_EQ(dialogs.shown[0].detail, "Error opening table: Buffer structure corruption!");
}

// "Аналоги" is a page of the order panel only while the catalogue read
// carries cross-reference groups; a page that goes away leaves its place
// to the product's information.
TEST_F(MainWindowTest, TheAnaloguesPageIsThereOnlyWithCrossReferences) {
    EXPECT_FALSE(orderPages(*window)->isTabVisible(TFormMain::AnaloguesPage)) << "no catalogue read yet";
    showGeneralPrice();
    ASSERT_TRUE(orderPages(*window)->isTabVisible(TFormMain::AnaloguesPage));
    orderPages(*window)->setCurrentIndex(TFormMain::AnaloguesPage);

    const QString file = dm.paths().dataDirectory + QStringLiteral("product.d");
    const QByteArray kept = torvix::test::readBytes(file);
    {
        // A one-record catalogue with no cross-reference groups replaces product.d. It is saved
        // inside this block before the window rereads it.
        storage::TStoreTable withoutGroups;
        withoutGroups.setTableName(file.toStdString());
        withoutGroups.fieldDefs = core::schemas::catalogue();
        withoutGroups.CreateTable();
        withoutGroups.open();
        withoutGroups.append();
        withoutGroups.SetFields("PRODUCTID;NAMEPRODUCT", {Value{std::int64_t{1}}, Value{std::string("A")}});
        withoutGroups.post();
        withoutGroups.Save();
    }
    // The window rereads the catalogue, and the file is restored right after so later tests find
    // the demo catalogue.
    window->catalogueFilesRenewed();
    torvix::test::writeBytes(file, kept);
    EXPECT_FALSE(orderPages(*window)->isTabVisible(TFormMain::AnaloguesPage));
    EXPECT_EQ(orderPages(*window)->currentIndex(), TFormMain::ProductInfoPage);
}

TEST_F(MainWindowTest, TitleClicksCycleTheSortMarker) {
    showGeneralPrice();
    catalog::CatalogueGrid* grid = control<catalog::CatalogueGrid>(*window, "DBGridEhPriceList1");
    const int code = generalModel().columnOfField("PRODUCTID");
    const auto codes = [&] {
        std::vector<qint64> values;
        for (int row = 0; row < 5; ++row) values.push_back(rowText(row, "PRODUCTID").toLongLong());
        return values;
    };
    // The first click sorts codes ascending and shows the Down marker. The name column loses the
    // marker it had from the default sort.
    emit grid->titleClicked(code);
    EXPECT_EQ(grid->filterHeader()->sortMarker(code), widgets::SortMarker::Down);
    const std::vector<qint64> ascending = codes();
    EXPECT_TRUE(std::is_sorted(ascending.begin(), ascending.end()));
    EXPECT_EQ(grid->filterHeader()->sortMarker(generalModel().columnOfField("NAMEPRODUCT")),
              widgets::SortMarker::None);
    emit grid->titleClicked(code);
    const std::vector<qint64> descending = codes();
    EXPECT_TRUE(std::is_sorted(descending.rbegin(), descending.rend()));
    // The third click brings Down back, so the marker cycles between two states for this column.
    emit grid->titleClicked(code);
    EXPECT_EQ(grid->filterHeader()->sortMarker(code), widgets::SortMarker::Down);
}

TEST_F(MainWindowTest, ProductsInTheCurrentOrderAreSilver) {
    showGeneralPrice();
    chooseCustomer(1, 11);
    addOrderLine(rowText(3, "PRODUCTID").toLongLong(), 1,
                 100);  // an OUTLET line colours the general list too
    window->ordersChanged();
    catalog::CatalogueModel& model = generalModel();
    // The product in row 3 is in the current order and gets the silver background 0xC0C0C0 in its
    // first column.
    EXPECT_EQ(model.data(model.index(3, 0), Qt::BackgroundRole).value<QColor>(), QColor(0xC0, 0xC0, 0xC0));
}

TEST_F(MainWindowTest, EnterWithoutACustomerSaysSo) {
    showGeneralPrice();
    catalog::CatalogueGrid* grid = control<catalog::CatalogueGrid>(*window, "DBGridEhPriceList1");
    // Shift+Return shows nothing. A plain Return is what asks for an account.
    QTest::keyClick(grid, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(dialogs.shown.empty());
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(dialogs.texts(), QStringList{"В настройках не заданы код и пароль пользователя !"});
}

TEST_F(MainWindowTest, TheOrderPagesShowTheCurrentOrderOfTheirKind) {
    // Customer 12 has two general lines and one OUTLET line, and customer 13 has one general line.
    // The checks below run while customer 12 is current.
    chooseCustomer(1, 12);
    addOrderLine(101, 0, 100.5);
    addOrderLine(102, 0, 20);
    addOrderLine(103, 1, 7);
    chooseCustomer(1, 13);
    addOrderLine(104, 0, 1);  // another customer's line
    chooseCustomer(1, 12);

    orderPages(*window)->setCurrentIndex(1);
    EXPECT_EQ(control<OrderGrid>(*window, "DBGridEhOrder1")->view()->model()->rowCount(), 2);
    // Footer column 6 sums the two general lines, 100.5 + 20 = 120.50, without the OUTLET line.
    EXPECT_EQ(control<OrderGrid>(*window, "DBGridEhOrder1")->footerText(6), "120.50");  // SUMMA
    orderPages(*window)->setCurrentIndex(2);
    EXPECT_EQ(control<OrderGrid>(*window, "DBGridEhOrder2")->view()->model()->rowCount(), 1);

    // "Очистить" on the general page leaves the OUTLET order and other customers alone.
    orderPages(*window)->setCurrentIndex(1);
    // The queued yes confirms the clear question for the general order.
    dialogs.answers = {true};
    findButton("Очистить")->click();
    EXPECT_EQ(dialogs.texts().back(), "Удалить все строки общей заявки ?");
    EXPECT_EQ(control<OrderGrid>(*window, "DBGridEhOrder1")->view()->model()->rowCount(), 0);
    orderPages(*window)->setCurrentIndex(2);
    EXPECT_EQ(control<OrderGrid>(*window, "DBGridEhOrder2")->view()->model()->rowCount(), 1);
    chooseCustomer(1, 13);
    orderPages(*window)->setCurrentIndex(1);
    EXPECT_EQ(control<OrderGrid>(*window, "DBGridEhOrder1")->view()->model()->rowCount(), 1);
}

TEST_F(MainWindowTest, OrderButtonsWorkOnOrderPagesOnly) {
    // Page 0 holds no order, so the clear button is disabled there.
    orderPages(*window)->setCurrentIndex(0);
    EXPECT_FALSE(findButton("Очистить")->isEnabled());
    orderPages(*window)->setCurrentIndex(1);
    EXPECT_TRUE(findButton("Очистить")->isEnabled());
    EXPECT_TRUE(findButton("Черновики")->isEnabled());
    EXPECT_TRUE(findButton("ОТПРАВИТЬ ЗАЯВКУ")->isEnabled());
    // The drafts button needs a price list, and none is shown in this test.
    findButton("Черновики")->click();  // the shop window is shown: no price list
    EXPECT_EQ(dialogs.texts(), QStringList{"Не выбран прайс !"});
}

TEST_F(MainWindowTest, TheRunningLineCarriesTheNotesAndTheCustomersNews) {
    dm.settings().setValue(
        "Prsr", QStringLiteral("Обратите внимание ! У вас имеется просроченная задолженность 5 рублей !"));
    // The overdue note in Prsr becomes the last line of the running line.
    window->buildTicker();
    const QStringList lines = control<RXRunString>(*window, "RXRunString1")->passes().lines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("Обратите внимание !")));
    // Each line is set to pass three times.
    EXPECT_EQ(control<RXRunString>(*window, "RXRunString1")->passes().remaining(), 3 * lines.size());
    EXPECT_TRUE(control<RXRunString>(*window, "RXRunString1")->isActive());
    // With no customer chosen, the title carries the text for an undetermined customer.
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Заказ для ГК КВТ - Не определен - ")));
    // The note is cleared afterwards so it does not stay in the settings.
    dm.settings().setValue("Prsr", {});
}

TEST_F(MainWindowTest, LinksGoThroughTheShellAndReportAMissingProgram) {
    windowAction(*window, "ActionWeb")->trigger();
    windowAction(*window, "ActionEmail")->trigger();
    // The shell records web and mail links with a "url:" prefix.
    EXPECT_EQ(shell.opened, (QStringList{"url:http://www.kvt-avto.ru",
                                         "url:mailto:info@kvt-avto.ru?subject=&body=&attach=%22%22"}));
    // When the shell fails, each command shows its own message. Help's message names readme.txt in
    // the program directory.
    shell.succeeds = false;
    windowAction(*window, "ActionWeb")->trigger();
    windowAction(*window, "ActionEmail")->trigger();
    windowAction(*window, "ActionHelp")->trigger();
    EXPECT_EQ(dialogs.texts(),
              (QStringList{"Интернет браузер не обнаружен.", "Почтовая программа не обнаружена.",
                           "Не удается открыть файл '" + dm.paths().programDirectory + "readme.txt'."}));
}

TEST_F(MainWindowTest, ClosingAsksFirst) {
    // The false answer keeps the window open. The true answer then lets it close, and the question
    // was asked both times.
    dialogs.answers = {false};
    window->close();
    EXPECT_TRUE(window->isVisible());
    dialogs.answers = {true};
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(dialogs.texts(), (QStringList{"Завершить работу программы ?", "Завершить работу программы ?"}));
}

TEST_F(MainWindowTest, ASettingsTableThatArrivedTakesItsPlace) {
    const QString data = dm.paths().dataDirectory;
    // Settings.d is moved away and a copy is put down as SettingsZero.d. The check then puts it in
    // place as Settings.d and removes the arrived file.
    QFile::rename(data + "Settings.d", data + "Settings.keep");
    QFile::copy(data + "Settings.keep", data + "SettingsZero.d");
    window->settingsTableCheck();
    EXPECT_TRUE(QFile::exists(data + "Settings.d"));
    EXPECT_FALSE(QFile::exists(data + "SettingsZero.d"));
    QFile::remove(data + "Settings.keep");
    EXPECT_TRUE(dialogs.shown.empty());

    // One that cannot be dropped beside the table in use is told.
    ASSERT_TRUE(QDir().mkpath(data + "SettingsZero.d"));
    window->settingsTableCheck();
    EXPECT_EQ(dialogs.texts(), QStringList{"Не удалось удалить файл '" + data + "SettingsZero.d'."});
    // The folder is removed so it does not remain in the data directory.
    QDir(data + "SettingsZero.d").removeRecursively();
}

TEST_F(MainWindowTest, SettlementsNeedAnAccount) {
    cataloguePages(*window)->setCurrentIndex(TFormMain::SettlementsPage);
    // With no account the button only shows its message and stays enabled for another try.
    control<QPushButton>(*window, "ButtonV")->click();
    EXPECT_EQ(dialogs.texts(), QStringList{"В настройках не задан код и пароль клиента !"});
    EXPECT_TRUE(control<QPushButton>(*window, "ButtonV")->isEnabled());
}

TEST_F(MainWindowTest, TheFilterWindowNeedsAPriceList) {
    // The filter button needs a price list and stops at its message when none is shown.
    control<QToolButton>(*window, "filterButton")->click();
    EXPECT_EQ(dialogs.texts(), QStringList{"Не выбран прайс !"});
}

}  // namespace
}  // namespace torvix::main_window
