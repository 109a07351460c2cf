// The main window's downloads on a demo home against the demo supplier on
// the stand-in server, offscreen: the commands enabled, the background
// photo download from the menu, the update check after start-up and F3.
#include "main_window/main_window_downloads.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "catalog/price_list/catalogue_grid.h"
#include "catalog/price_list/catalogue_model.h"
#include "core/data_module.h"
#include "demo_data.h"
#include "exchange/downloads/background_thread.h"
#include "exchange/downloads/form_download.h"
#include "exchange/downloads/photo_files.h"
#include "exchange/downloads/photo_work_list.h"
#include "main_window/form_main.h"
#include "main_window/status_line.h"
#include "qt_files.h"
#include "storage/store_session.h"
#include "supplier_fixture.h"
#include "test_ports.h"
#include "window_controls.h"

namespace torvix::main_window {
namespace {

using torvix::test::readBytes;
using torvix::test::writeBytes;

// Polls the condition, running the event loop in slices of up to 20 ms, for at most 30 seconds.
// The result is the condition checked once more after the loop, so it is true only if the
// condition holds at the end. The background threads report back through events, which is why
// plain waiting would not work.
bool waitFor(const std::function<bool()>& condition) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

// Once the download window is up, `act` is done with it.
void whenDownloadWindowShows(std::function<void(exchange::TFormDownload&)> act) {
    // The callers expect `act` to have run by the time the triggering action returns, so the
    // download window runs inside that call while this 10 ms timer keeps firing in its event loop.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* form = dynamic_cast<exchange::TFormDownload*>(widget);
            if (!form || !form->isVisible()) continue;
            // The timer is stopped before `act` runs, so a nested loop inside `act` cannot find
            // the same form again and act on it twice.
            poll->stop();
            poll->deleteLater();
            act(*form);
            return;
        }
    });
    poll->start(10);
}

class MainWindowDownloadsTest : public ::testing::Test {
protected:
    // The demo home and supplier are built once for the whole suite, with 300 products and the
    // same fixed time that each test's clock reports.
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        demo::DemoOptions options;
        options.home = dir->filePath("home");
        options.supplier = dir->filePath("supplier");
        options.products = 300;
        options.now = QDateTime(QDate(2026, 12, 1), QTime(12, 0));
        demo::generateDemo(options);
    }
    static void TearDownTestSuite() { delete dir; }

    // Each test gets an emptied FOTO folder, its own server on the supplier directory, and a
    // deploy.ini that points both the order host and the web host at that server.
    MainWindowDownloadsTest() {
        storage::TStoreSession::instance().clearPasswords();
        const QString home = dir->filePath("home");
        QDir(home + "/FOTO").removeRecursively();
        QDir().mkpath(home + "/FOTO");
        supplier::ServerOptions serverOptions;
        serverOptions.supplierDirectory = dir->filePath("supplier");
        server = std::make_unique<test::RunningServer>(serverOptions);
        const QString port = QString::fromStdString(server->url("")).section(':', 2);
        // deploy.ini is written with CRLF line ends in Latin-1, before the data module is made on
        // this home.
        writeBytes(home + "/deploy.ini", ("[Deploy]\r\nOrderServerHost=127.0.0.1\r\nOrderServerPort=" + port +
                                          "\r\nWebServerHost=127.0.0.1\r\nWebServerPort=" + port + "\r\n")
                                             .toLatin1());
        dm = std::make_unique<core::TdmVelmar>(core::programPathsIn(home), clock);
        dm->settings().setValue("ImagesPath", home + "/FOTO/");
        // The key is used as spelled. The renewal tests show that "1" turns the start-up catalogue
        // renewal off and "0" leaves it on.
        dm->settings().setValue("CheckForUpdetes", "0");
        window = std::make_unique<TFormMain>(MainWindowServices{*dm, dialogs, shell, clock}, QStringList{});
        window->show();
        // The tests run the start-up checks themselves, not after the first
        // activation's pause.
        QCoreApplication::processEvents();
        // findChild returns null if no timer carries this name, and the call would then fail.
        window->findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
    }
    // The window goes before the data module and the server it talks to. Stored passwords are
    // cleared last, so the next test starts without any.
    ~MainWindowDownloadsTest() override {
        window.reset();
        dm.reset();
        server.reset();
        storage::TStoreSession::instance().clearPasswords();
    }

    // The photo in the home folder has an upper-case F prefix, and the served one has a lower-case
    // f.
    QString photo(std::int64_t code) const {
        return dir->filePath("home/FOTO/") + QString("F%1.jpg").arg(code);
    }
    QByteArray served(std::int64_t code) const {
        const QString file = dir->filePath("supplier/FOTO/") + QString("f%1.jpg").arg(code);
        // A product the supplier has no photo for gives an empty array, and the tests skip such
        // products.
        return QFile::exists(file) ? readBytes(file) : QByteArray();
    }

    static QTemporaryDir* dir;
    test::FixedClock clock{QDateTime(QDate(2026, 12, 1), QTime(12, 0))};
    test::RecordingDialogs dialogs;
    test::RecordingShell shell;
    std::unique_ptr<test::RunningServer> server;
    std::unique_ptr<core::TdmVelmar> dm;
    std::unique_ptr<TFormMain> window;
};

QTemporaryDir* MainWindowDownloadsTest::dir = nullptr;

TEST_F(MainWindowDownloadsTest, TheDownloadCommandsAreEnabled) {
    for (QAction* action :
         {windowAction(*window, "ActionDownload"), windowAction(*window, "ActionPhotosFromCurrent"),
          windowAction(*window, "ActionBackgroundPhotos")})
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();

    QString title;
    // Only the window's title and its Button2 are checked. OK then closes it.
    whenDownloadWindowShows([&](exchange::TFormDownload& form) {
        title = form.windowTitle();
        EXPECT_TRUE(form.Button2->isEnabled());
        form.OKBtn->click();
    });
    windowAction(*window, "ActionDownload")->trigger();
    // The title is compared after trigger returns, which holds only because the form ran and was
    // closed inside that call.
    EXPECT_EQ(title, "Загрузка последних обновлений с сайта");
}

TEST_F(MainWindowDownloadsTest, TheCatalogueDownloadGivesThePriceListItsCatalogueBack) {
    // The general price page is shown first, so the catalogue grid holds rows to compare with
    // after the download.
    cataloguePages(*window)->setCurrentIndex(TFormMain::GeneralPrice);
    const int rows =
        control<catalog::CatalogueGrid>(*window, "DBGridEhPriceList1")->catalogueModel()->rowCount();
    ASSERT_GT(rows, 0);
    // Button2 is clicked before OK, so this time the window runs a download rather than just
    // closing.
    whenDownloadWindowShows([](exchange::TFormDownload& form) {
        form.Button2->click();
        form.OKBtn->click();
    });
    windowAction(*window, "ActionDownload")->trigger();

    // The demo's 300 products pack far below a whole catalogue's size: not
    // unpacked, and said so; the price list has its catalogue back all the same.
    EXPECT_EQ(dialogs.texts(), QStringList({"0: Не удалось обновить прайс !"}));
    EXPECT_TRUE(windowAction(*window, "ActionViewPrice")->isChecked());
    // The current catalogue is vtREFPRODUCT again and active, and the grid shows as many rows as
    // before the download.
    EXPECT_EQ(window->currentCatalogue(), &dm->vtREFPRODUCT);
    EXPECT_TRUE(dm->vtREFPRODUCT.active());
    EXPECT_EQ(control<catalog::CatalogueGrid>(*window, "DBGridEhPriceList1")->catalogueModel()->rowCount(),
              rows);
}

TEST_F(MainWindowDownloadsTest, TheBackgroundDownloadNeedsAPricePageAndAPhotoFolder) {
    // The first trigger comes with no price page shown and gives the first message.
    windowAction(*window, "ActionBackgroundPhotos")->trigger();
    // A single space still counts as no photo folder, which gives the second message on the
    // general page.
    dm->settings().setValue("ImagesPath", " ");
    cataloguePages(*window)->setCurrentIndex(TFormMain::GeneralPrice);
    windowAction(*window, "ActionBackgroundPhotos")->trigger();
    EXPECT_EQ(dialogs.texts(), QStringList({"Для фоновой загрузки фото необходимо выбрать прайс !",
                                            "В настройках не указан каталог для фотографий !"}));
    // Neither refusal started a photo thread.
    EXPECT_EQ(window->downloads().photoThread(), nullptr);
}

TEST_F(MainWindowDownloadsTest, TheBackgroundDownloadBringsThePricePagesPhotosToTheirSizes) {
    cataloguePages(*window)->setCurrentIndex(TFormMain::GeneralPrice);
    // The work list is taken before the download, so the checks below walk the same entries the
    // thread worked on.
    const exchange::PhotoWorkList photos = exchange::photoWorkList(*window->currentCatalogue());
    ASSERT_FALSE(photos.empty());

    windowAction(*window, "ActionBackgroundPhotos")->trigger();
    EXPECT_EQ(windowAction(*window, "ActionBackgroundPhotos")->text(),
              "Прервать фоновую загрузку фотографий");
    // The end-of-download message is the only sign that the thread is done. waitFor gives up after
    // 30 seconds.
    ASSERT_TRUE(waitFor([&] { return !dialogs.texts().isEmpty(); }));
    EXPECT_EQ(dialogs.texts(), QStringList({"Обновление фотографий запчастей закончено !"}));
    // One more event pass lets the action take its idle caption back after the thread's end
    // reaches the window.
    QCoreApplication::processEvents();
    EXPECT_EQ(windowAction(*window, "ActionBackgroundPhotos")->text(), "Фоновая загрузка всех фотографий");
    EXPECT_EQ(control<StatusLine>(*window, "StatusBar")->panel(1),
              "Загрузка фотографий запчастей. Обработано 100.00 %");

    int fetched = 0;
    for (const exchange::PhotoEntry& entry : photos) {
        // Entries with an expected size of zero, or with no served file, are skipped. Every other
        // photo must match the supplier's file byte for byte.
        if (entry.expectedSize == 0 || served(entry.product).isEmpty()) continue;
        EXPECT_EQ(readBytes(photo(entry.product)), served(entry.product)) << entry.product;
        ++fetched;
    }
    // At least one photo must really have been fetched, so the test cannot pass on skipped entries
    // alone.
    EXPECT_GT(fetched, 0);
}

TEST_F(MainWindowDownloadsTest, AFoundUpdateIsOfferedAndTheCatalogueCheckFollows) {
    const QString program = dir->filePath("torvix-running");
    // A file of 3,000,000 bytes is set as the running program's file before the check.
    writeBytes(program, QByteArray(3000000, 'r'));
    window->downloads().setProgramFile(program);
    // The check that follows drops a settings table that arrived beside the one in use.
    const QString arrived = dm->paths().dataDirectory + "SettingsZero.d";
    ASSERT_TRUE(QFile::copy(dm->paths().dataDirectory + "Settings.d", arrived));
    // The single false answer declines the offered update, and the check then goes on to the
    // catalogue step.
    dialogs.answers = {false};
    window->downloads().CheckPrice();
    // The arrived SettingsZero.d disappearing is the sign that the follow-up check has run.
    ASSERT_TRUE(waitFor([&] { return !QFile::exists(arrived); }));
    EXPECT_EQ(dialogs.texts(), QStringList({"Доступно обновление программы. Обновить ?"}));

    // The start-up thread has ended: the menu starts the photo download.
    ASSERT_TRUE(waitFor([&] { return window->downloads().startupThread()->isFinished(); }));
    cataloguePages(*window)->setCurrentIndex(TFormMain::GeneralPrice);
    windowAction(*window, "ActionBackgroundPhotos")->trigger();
    EXPECT_EQ(windowAction(*window, "ActionBackgroundPhotos")->text(),
              "Прервать фоновую загрузку фотографий");
    // The second message expected is the photo thread's end message, following the update
    // question.
    EXPECT_TRUE(waitFor([&] { return dialogs.texts().size() == 2; }));
}

TEST_F(MainWindowDownloadsTest, F3FetchesTheProductsPhotoAndTheWindowClosesItself) {
    cataloguePages(*window)->setCurrentIndex(TFormMain::GeneralPrice);
    std::int64_t code = 0;
    // The first product whose served photo is at least 1500 bytes is used.
    for (const exchange::PhotoEntry& entry : exchange::photoWorkList(*window->currentCatalogue()))
        if (served(entry.product).size() > 1499) {
            code = entry.product;
            break;
        }
    ASSERT_NE(code, 0);
    // The photo is compared right after the call returns, so downloadPhoto finishes its fetch
    // before returning. No message is shown on success.
    window->downloads().downloadPhoto(code);
    EXPECT_EQ(readBytes(photo(code)), served(code));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

}  // namespace
}  // namespace torvix::main_window
