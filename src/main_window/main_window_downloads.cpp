/*
 * Runs the main window's download commands: modal download windows in a chosen mode, plus two
 * worker threads. One thread checks for a program update and the catalogue at start-up; the other
 * fetches every photo in the background. Each window command builds a fresh TFormDownload with
 * hooks that close, reopen and re-caption the window's catalogue, or end the application. Each
 * thread command makes a new TMyThread with its own hooks, sets its work and starts it at low or
 * idle priority.
 */
#include "main_window/main_window_downloads.h"

#include <QApplication>
#include <QTimer>

#include "catalog/price_list/catalogue_grid.h"
#include "core/data_module.h"
#include "core/ports.h"
#include "exchange/downloads/background_thread.h"
#include "exchange/downloads/download_client.h"
#include "exchange/downloads/form_download.h"
#include "exchange/downloads/photo_files.h"
#include "exchange/transfer/server_address.h"

namespace torvix::main_window {
namespace {

// The menu caption put back when the background download is stopped.
const QString kBackgroundPhotos = QStringLiteral("Фоновая загрузка всех фотографий");

void start(exchange::TMyThread& thread, exchange::TMyThread::Work mode, QThread::Priority priority) {
    // Mode is set before start, so the thread finds its work already chosen when it begins.
    thread.Mode = mode;
    thread.start(priority);
}

}  // namespace

MainWindowDownloads::MainWindowDownloads(TFormMain& window, MainWindowServices services,
                                         std::function<void()> prepareCatalogue)
    : window_(window),
      services_(services),
      prepareCatalogue_(std::move(prepareCatalogue)),
      programFile_(QCoreApplication::applicationFilePath()) {}

MainWindowDownloads::~MainWindowDownloads() = default;

void MainWindowDownloads::openDownloadWindow(int mode, std::int64_t product) {
    // The form lives on the stack for one modal run. The session's Tag carries the mode and
    // productNumber the product, and both are set before exec.
    exchange::TFormDownload form({services_.dm, services_.dialogs, services_.shell, services_.clock},
                                 downloadHooks(), &window_);
    form.session().Tag = mode;
    form.session().productNumber = product;
    form.exec();
}

void MainWindowDownloads::downloadUpdates() {
    openDownloadWindow(exchange::DownloadSession::kAllPhotos, 0);
}

void MainWindowDownloads::downloadPhotosFromCurrent() {
    // Off a price page the window's own command tells the user to choose one.
    if (window_.showsPriceList())
        openDownloadWindow(exchange::DownloadSession::kAllPhotosOpening, window_.currentProductCode());
}

void MainWindowDownloads::downloadPhoto(std::int64_t product) {
    openDownloadWindow(exchange::DownloadSession::kPhotoOpening, product);
}

exchange::DownloadHooks MainWindowDownloads::downloadHooks() {
    exchange::DownloadHooks hooks;
    hooks.closeCatalogue = [this] {
        // The view's shown state is remembered before closing, so reopenCatalogue can restore it
        // and a view that was hidden stays hidden.
        catalogueShown_ = window_.catalogueViewShown();
        window_.showCatalogueView(false);
    };
    hooks.catalogueUnpacked = [this] { window_.showCatalogueCaption(); };
    hooks.prepareCatalogue = prepareCatalogue_;
    hooks.reopenCatalogue = [this] {
        // The catalogue is reopened from its path only if one is open when the hook runs. The
        // remembered view state is restored either way, and the window is told the files were
        // renewed.
        if (window_.currentCatalogue()) window_.openCatalogue(window_.cataloguePath(), false);
        window_.showCatalogueView(catalogueShown_);
        window_.catalogueFilesRenewed();
    };
    hooks.closeComments = [this] { services_.dm.vtComments.close(); };
    hooks.endApplication = [this] {
        window_.stopTicker();
        // Ends every event loop at once, the modal ones included, without
        // the main window's question before closing.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    };
    hooks.photosFromCurrent = [this] {
        storage::TStoreTable* catalogue = window_.currentCatalogue();
        if (!catalogue || !catalogue->active()) return exchange::PhotoWorkList{};
        // The list starts at recNo() − 1, clamped at 0. For example, record 5 starts at 4 and
        // record 0 at 0; with no active catalogue the list is empty.
        return exchange::photoWorkList(*catalogue, std::max(catalogue->recNo() - 1, 0));
    };
    hooks.currentProduct = [this] { return window_.currentProductCode(); };
    return hooks;
}

void MainWindowDownloads::CheckPrice() {
    // While a start-up thread is still running, a further call does nothing; a finished thread is
    // replaced.
    if (startupThread_ && !startupThread_->isFinished()) return;
    exchange::TMyThreadHooks hooks;
    hooks.offerUpdate = [this] {
        // On yes, the download window opens in program mode for product 0.
        if (services_.dialogs.confirmYesNo(QStringLiteral("Доступно обновление программы. Обновить ?")))
            openDownloadWindow(exchange::DownloadSession::kProgramOpening, 0);
    };
    hooks.startupCatalogueCheck = [this] { window_.settingsTableCheck(); };
    startupThread_ = std::make_unique<exchange::TMyThread>(std::move(hooks));
    startupThread_->setUpdateCheck(
        {programFile_, exchange::webUrl(services_.dm.deploy(), QStringLiteral("/img/Torvix.exe")),
         exchange::downloadClientOptions()});
    // If the settings skip the program update check, the thread goes straight to the catalogue
    // check.
    const auto mode = services_.dm.settings().skipsProgramUpdateCheck()
                          ? exchange::TMyThread::Work::CatalogueCheck
                          : exchange::TMyThread::Work::UpdateCheck;
    start(*startupThread_, mode, QThread::LowPriority);
}

void MainWindowDownloads::N12Click() {
    // A photo thread in any mode but Idle is stopped by setting Mode to Idle, and the caption is
    // put back, so the same command both starts and stops the download.
    if (photoThread_ && photoThread_->Mode != exchange::TMyThread::Work::Idle) {
        window_.setBackgroundPhotosCaption(kBackgroundPhotos);
        photoThread_->Mode = exchange::TMyThread::Work::Idle;
        return;
    }
    if (!window_.showsPriceList()) {
        services_.dialogs.information(QStringLiteral("Для фоновой загрузки фото необходимо выбрать прайс !"));
        return;
    }
    const QString directory = services_.dm.settings().value(QStringLiteral("ImagesPath"));
    if (directory.trimmed().isEmpty()) {
        services_.dialogs.information(QStringLiteral("В настройках не указан каталог для фотографий !"));
        return;
    }
    storage::TStoreTable* catalogue = window_.currentCatalogue();
    // With no open, non-empty catalogue the command ends without a message.
    if (!catalogue || !catalogue->active() || catalogue->isEmpty()) return;

    catalog::CatalogueGrid* grid = window_.currentGrid();
    // The grid is hidden while photoWorkList walks the catalogue, then shown again and repainted.
    grid->setVisible(false);
    exchange::PhotoWorkList photos = exchange::photoWorkList(*catalogue);
    grid->setVisible(true);
    grid->repaint();
    window_.setBackgroundPhotosCaption(QStringLiteral("Прервать фоновую загрузку фотографий"));

    exchange::TMyThreadHooks hooks;
    hooks.showStatus = [this](const QString& text) { window_.showPhotoStatus(text); };
    hooks.setMenuCaption = [this](const QString& caption) { window_.setBackgroundPhotosCaption(caption); };
    hooks.photosFinished = [this] {
        services_.dialogs.information(QStringLiteral("Обновление фотографий запчастей закончено !"));
    };
    // A stopped download still finishing its photo ends here; that photo stays as it was.
    photoThread_ = std::make_unique<exchange::TMyThread>(std::move(hooks));
    // The deploy settings are captured by value, so the URL builder keeps the copy taken when this
    // download starts.
    const core::DeploySettings deploy = services_.dm.deploy();
    photoThread_->setPhotoDownload(
        std::move(photos),
        std::make_unique<exchange::PhotoRefresh>(
            directory, [deploy](std::int64_t code) { return exchange::photoUrl(deploy, code); },
            exchange::downloadClientOptions(), services_.clock));
    // Idle priority, below the start-up thread's low priority.
    start(*photoThread_, exchange::TMyThread::Work::PhotoDownload, QThread::IdlePriority);
}

}  // namespace torvix::main_window
