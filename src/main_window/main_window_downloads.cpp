#include "main_window/main_window_downloads.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <QTimer>

#include "catalog/price_list/catalogue_grid.h"
#include "core/data_module.h"
#include "core/ports.h"
#include "exchange/downloads/background_thread.h"
#include "exchange/downloads/download_client.h"
#include "exchange/downloads/form_download.h"
#include "exchange/downloads/photo_files.h"
#include "exchange/transfer/server_address.h"
#include "main_window/run_string.h"
#include "main_window/status_line.h"

namespace torvix::catalog {
namespace {

const QString kBackgroundPhotos = QStringLiteral("Фоновая загрузка всех фотографий");

bool onPricePage(const TFormMain& window) {
    const int page = window.PanelFilter->currentIndex();
    return page == TFormMain::GeneralPrice || page == TFormMain::OutletPrice;
}

}  // namespace

MainWindowDownloads::MainWindowDownloads(TFormMain& window, MainWindowServices services,
                                         std::function<void()> prepareCatalogue)
    : window_(window),
      services_(services),
      prepareCatalogue_(std::move(prepareCatalogue)),
      programFile_(QCoreApplication::applicationFilePath()) {
    QObject::connect(window_.ActionDownload, &QAction::triggered, &window_,
                     [this] { openDownloadWindow(exchange::DownloadSession::kAllPhotos, 0); });
    // Off a price page the action itself tells the user to choose one.
    QObject::connect(window_.ActionPhotosFromCurrent, &QAction::triggered, &window_, [this] {
        if (onPricePage(window_))
            openDownloadWindow(exchange::DownloadSession::kAllPhotosOpening, window_.currentProductCode());
    });
    QObject::connect(window_.ActionBackgroundPhotos, &QAction::triggered, &window_, [this] { N12Click(); });
}

MainWindowDownloads::~MainWindowDownloads() = default;

void MainWindowDownloads::openDownloadWindow(int mode, std::int64_t product) {
    exchange::TFormDownload form({services_.dm, services_.dialogs, services_.shell, services_.clock},
                                 downloadHooks(), &window_);
    form.session().Tag = mode;
    form.session().productNumber = product;
    form.exec();
}

void MainWindowDownloads::downloadPhoto(std::int64_t product) {
    openDownloadWindow(exchange::DownloadSession::kPhotoOpening, product);
}

exchange::DownloadHooks MainWindowDownloads::downloadHooks() {
    exchange::DownloadHooks hooks;
    hooks.closeCatalogue = [this] {
        catalogueShown_ = window_.ActionViewPrice->isChecked();
        window_.ActionViewPrice->setChecked(false);
    };
    hooks.catalogueUnpacked = [this] { window_.showCatalogueCaption(); };
    hooks.prepareCatalogue = prepareCatalogue_;
    hooks.reopenCatalogue = [this] {
        if (window_.currentCatalogue()) window_.openCatalogue(window_.cataloguePath(), true, false);
        window_.ActionViewPrice->setChecked(catalogueShown_);
        window_.catalogueFilesRenewed();
    };
    hooks.closeComments = [this] { services_.dm.vtComments.close(); };
    hooks.endApplication = [this] {
        window_.RXRunString1->stop();
        // Ends every event loop at once, the modal ones included, without
        // the main window's question before closing.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    };
    hooks.photosFromCurrent = [this] {
        storage::TStoreTable* catalogue = window_.currentCatalogue();
        if (!catalogue || !catalogue->active()) return exchange::PhotoWorkList{};
        return exchange::photoWorkList(*catalogue, std::max(catalogue->recNo() - 1, 0));
    };
    hooks.currentProduct = [this] { return window_.currentProductCode(); };
    return hooks;
}

void MainWindowDownloads::CheckPrice() {
    if (startupThread_ && !startupThread_->isFinished()) return;
    exchange::TMyThreadHooks hooks;
    hooks.offerUpdate = [this] {
        if (services_.dialogs.confirmYesNo(QStringLiteral("Доступно обновление программы. Обновить ?")))
            openDownloadWindow(exchange::DownloadSession::kProgramOpening, 0);
    };
    hooks.startupCatalogueCheck = [this] { window_.settingsTableCheck(); };
    startupThread_ = std::make_unique<exchange::TMyThread>(std::move(hooks));
    startupThread_->setUpdateCheck(
        {programFile_, exchange::webUrl(services_.dm.deploy(), QStringLiteral("/img/Torvix.exe")),
         exchange::downloadClientOptions()});
    const int mode = services_.dm.settings().skipsProgramUpdateCheck() ? exchange::TMyThread::kCatalogueCheck
                                                                       : exchange::TMyThread::kUpdateCheck;
    start(*startupThread_, mode, QThread::LowPriority);
}

void MainWindowDownloads::N12Click() {
    if (photoThread_ && photoThread_->Mode != exchange::TMyThread::kIdle) {
        window_.ActionBackgroundPhotos->setText(kBackgroundPhotos);
        photoThread_->Mode = exchange::TMyThread::kIdle;
        return;
    }
    if (!onPricePage(window_)) {
        services_.dialogs.information(QStringLiteral("Для фоновой загрузки фото необходимо выбрать прайс !"));
        return;
    }
    const QString directory = services_.dm.settings().value(QStringLiteral("ImagesPath"));
    if (directory.trimmed().isEmpty()) {
        services_.dialogs.information(QStringLiteral("В настройках не укзан каталог для фотографий !"));
        return;
    }
    storage::TStoreTable* catalogue = window_.currentCatalogue();
    if (!catalogue || !catalogue->active() || catalogue->isEmpty()) return;

    CatalogueGrid* grid = window_.currentGrid();
    grid->setVisible(false);
    exchange::PhotoWorkList photos = exchange::photoWorkList(*catalogue);
    grid->setVisible(true);
    grid->repaint();
    window_.ActionBackgroundPhotos->setText(QStringLiteral("Преврать фоновую загрузку фотографий"));

    exchange::TMyThreadHooks hooks;
    hooks.showStatus = [this](const QString& text) { showPhotoStatus(text); };
    hooks.setMenuCaption = [this](const QString& caption) {
        window_.ActionBackgroundPhotos->setText(caption);
    };
    hooks.photosFinished = [this] {
        services_.dialogs.information(QStringLiteral("Обновление фотографий запчастей закончено !"));
    };
    // A stopped download still finishing its photo ends here; that photo stays as it was.
    photoThread_ = std::make_unique<exchange::TMyThread>(std::move(hooks));
    const core::DeploySettings deploy = services_.dm.deploy();
    photoThread_->setPhotoDownload(
        std::move(photos),
        std::make_unique<exchange::PhotoRefresh>(
            directory, [deploy](std::int64_t code) { return exchange::photoUrl(deploy, code); },
            exchange::downloadClientOptions(), services_.clock));
    start(*photoThread_, exchange::TMyThread::kPhotoDownload, QThread::IdlePriority);
}

void MainWindowDownloads::start(exchange::TMyThread& thread, int mode, QThread::Priority priority) {
    thread.Mode = mode;
    thread.start(priority);
}

void MainWindowDownloads::showPhotoStatus(const QString& text) {
    StatusLine* status = window_.PanelFilter->currentIndex() == TFormMain::GeneralPrice ? window_.StatusBar
                                                                                        : window_.StatusBar1;
    status->setPanel(1, text);
}

}  // namespace torvix::catalog
