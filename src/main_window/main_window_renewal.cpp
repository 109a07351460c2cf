/*
 * Owns the renewal window TForm3 and wires its signals to the main window: the price grid's
 * visibility, enabling the price lists, renewed catalogue notes with a rebuilt ticker, and the
 * outcome of a catalogue renewal. It also installs refreshPrice into the order line dialog.
 * renewed_ is the state the two share: refreshPrice clears it before calling renewCatalogue, and
 * showRenewal sets it. So refreshPrice reports true only when catalogueRenewed was delivered
 * before renewCatalogue returned.
 */
#include "main_window/main_window_renewal.h"

#include "catalog/price_list/catalogue_grid.h"
#include "core/data_module.h"
#include "core/ports.h"
#include "core/table_files.h"
#include "exchange/renewal/catalogue_preparation.h"
#include "exchange/renewal/renewal_window.h"
#include "orders/form_order_dlg.h"
#include "storage/store_error.h"

namespace torvix::main_window {

MainWindowRenewal::MainWindowRenewal(TFormMain& window, MainWindowServices services)
    : window_(window), services_(services) {
    // The renewal window gets the main window as its parent and the data module, dialogs and clock
    // from the services.
    form3_ = std::make_unique<exchange::TForm3>(
        exchange::RenewalWindowServices{services_.dm, services_.dialogs, services_.clock}, &window_);
    using exchange::TForm3;
    QObject::connect(form3_.get(), &TForm3::priceGridShown, &window_, [this](bool visible) {
        // No grid may be current, so the visibility change is applied only when one exists.
        if (window_.currentGrid() != nullptr) window_.currentGrid()->setVisible(visible);
    });
    QObject::connect(form3_.get(), &TForm3::catalogueGridsEnabled, &window_, &TFormMain::enablePriceLists);
    QObject::connect(form3_.get(), &TForm3::catalogueNotesRenewed, &window_, [this] {
        window_.catalogueFilesRenewed();
        window_.buildTicker();
    });
    QObject::connect(form3_.get(), &TForm3::catalogueRenewed, &window_,
                     [this](const exchange::RenewalOutcome& outcome) { showRenewal(outcome); });

    // The order dialog calls back into this object, so it must not outlive it.
    window_.orderDialog()->refreshPrice = [this](std::int64_t productId) { return refreshPrice(productId); };
}

// Defined here, where TForm3 is complete, as std::unique_ptr needs to destroy it.
MainWindowRenewal::~MainWindowRenewal() = default;

void MainWindowRenewal::checkForUpdates() {
    // A zero client id means no account is chosen; the user is told, and no renewal starts.
    if (services_.dm.settings().klientId() == 0) {
        services_.dialogs.information(QStringLiteral("Не определен клиент в настройках !"));
        return;
    }
    // Passes 0 where refreshPrice passes one product's id.
    form3_->renewCatalogue(0);
}

void MainWindowRenewal::renewAtStart() {
    if (services_.dm.settings().klientId() != 0) form3_->renewCatalogue(0);
}

void MainWindowRenewal::renewPromotions() {
    form3_->renewPromotions();
}

bool MainWindowRenewal::refreshPrice(std::int64_t productId) {
    // Cleared first, so a true result can only come from showRenewal running during this call.
    renewed_ = false;
    form3_->renewCatalogue(productId);
    return renewed_;
}

bool MainWindowRenewal::prepareCatalogueTable() {
    core::TdmVelmar& dm = services_.dm;
    try {
        // hasField may throw for a catalogue that cannot be read. The exception is swallowed so
        // that the copy below runs.
        if (core::table_files::hasField(dm.currentCataloguePath(), "OUTLET")) {
            // The catalogue already has OUTLET: only the setting is recorded, and no copy is made.
            dm.settings().setValue(QStringLiteral("IsFieldOutlet"), QStringLiteral("1"));
            return true;
        }
    } catch (const storage::StoreError&) {
        // An unreadable catalogue is reported by the copy below.
    }
    if (!form3_->copyIntoOutletLayout()) return false;
    // The copied catalogue must take the old one's place in the data directory; when the files
    // cannot be renamed, the user is told and false is returned.
    if (!exchange::swapInOutletCatalogue(dm.paths().dataDirectory)) {
        services_.dialogs.error(
            QStringLiteral("Новый каталог не занял место прежнего: файлы каталога не переименованы."));
        return false;
    }
    // Runs only after a successful swap, so the window reloads the new files.
    window_.catalogueFilesRenewed();
    return true;
}

void MainWindowRenewal::showRenewal(const exchange::RenewalOutcome& outcome) {
    renewed_ = true;
    // The window reloads the catalogue only when one was saved. The caption is refreshed for every
    // outcome, and the labels only for the news that came.
    if (outcome.catalogueSaved) window_.catalogueFilesRenewed();
    window_.showCatalogueCaption();
    if (outcome.news.tickerLines) window_.showTicker(*outcome.news.tickerLines);
    if (outcome.news.managerLabel) window_.setManagerText(*outcome.news.managerLabel);
    if (outcome.news.representativeLabel) window_.setRepresentativeText(*outcome.news.representativeLabel);
}

}  // namespace torvix::main_window
