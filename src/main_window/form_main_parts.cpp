// The parts of the main window behind its renewal, download, output and
// quick-order commands: made once every action exists, with the actions that
// call them, and what they ask of the window's controls.
#include <QAction>
#include <QLabel>
#include <QTabWidget>

#include "catalog/price_list/catalogue_grid.h"
#include "main_window/form_main.h"
#include "main_window/main_window_downloads.h"
#include "main_window/main_window_output.h"
#include "main_window/main_window_quick_order.h"
#include "main_window/main_window_renewal.h"
#include "main_window/run_string.h"
#include "main_window/status_line.h"

namespace torvix::main_window {

// The four parts are made before any action is connected, because each lambda below reaches its
// part through this when the action fires. The downloads part is given a callback into renewal_,
// which reads renewal_ only when the callback is called.
void TFormMain::makeParts() {
    renewal_ = std::make_unique<MainWindowRenewal>(*this, services_);
    downloads_ = std::make_unique<MainWindowDownloads>(*this, services_,
                                                       [this] { renewal_->prepareCatalogueTable(); });
    output_ = std::make_unique<MainWindowOutput>(*this, services_);
    quickOrder_ = std::make_unique<MainWindowQuickOrder>(*this, services_);

    // Each connection has this as its context, so it ends with the window. A second call to
    // makeParts would connect every action again, and each trigger would then run its command
    // twice.
    connect(ActionCheckUpdates, &QAction::triggered, this, [this] { renewal_->checkForUpdates(); });
    connect(ActionDownload, &QAction::triggered, this, [this] { downloads_->downloadUpdates(); });
    connect(ActionPhotosFromCurrent, &QAction::triggered, this,
            [this] { downloads_->downloadPhotosFromCurrent(); });
    connect(ActionBackgroundPhotos, &QAction::triggered, this, [this] { downloads_->N12Click(); });
    connect(ActionExportPriceToExcel, &QAction::triggered, this,
            [this] { output_->ActionExportPriceToExcelExecute(); });
    connect(ActionPrintOrder, &QAction::triggered, this, [this] { output_->ActionPrintOrderExecute(); });
    connect(ActionPrintPrice, &QAction::triggered, this, [this] { output_->ActionPrintPriceExecute(); });
    connect(ActionPasteOrderLines, &QAction::triggered, this, [this] { quickOrder_->pasteOrderLines(); });
    connect(ActionImportOrderTable, &QAction::triggered, this, [this] { quickOrder_->importOrderTable(); });
}

// The index of the shown tab of pgcOrders; callers compare it with page constants such as
// AnaloguesPage.
int TFormMain::orderPage() const {
    return pgcOrders->currentIndex();
}

// The caption of the shown order tab; the order print passes it to orderPrintTexts.
QString TFormMain::orderPageCaption() const {
    return pgcOrders->tabText(pgcOrders->currentIndex());
}

// True only when PanelFilter shows GeneralPrice or OutletPrice; any other page gives false, and
// the photo download commands check this before they start.
bool TFormMain::showsPriceList() const {
    const int page = PanelFilter->currentIndex();
    return page == GeneralPrice || page == OutletPrice;
}

// Whether the catalogue view is shown is the checked state of ActionViewPrice; the download hooks
// read it before closing the catalogue and set it back afterwards.
bool TFormMain::catalogueViewShown() const {
    return ActionViewPrice->isChecked();
}

void TFormMain::showCatalogueView(bool shown) {
    ActionViewPrice->setChecked(shown);
}

void TFormMain::enablePriceLists(bool enabled) {
    // Both price list grids are switched together, whichever of them is on screen.
    for (catalog::CatalogueGrid* grid : {DBGridEhPriceList1, DBGridEhPriceList2}) grid->setEnabled(enabled);
}

// The download hooks call stopTicker on RXRunString1 before the application ends.
void TFormMain::showTicker(const QStringList& lines) {
    RXRunString1->setLines(lines);
}

void TFormMain::stopTicker() {
    RXRunString1->stop();
}

void TFormMain::setManagerText(const QString& text) {
    managerLabel->setText(text);
}

void TFormMain::setRepresentativeText(const QString& text) {
    representativeLabel->setText(text);
}

void TFormMain::setBackgroundPhotosCaption(const QString& caption) {
    ActionBackgroundPhotos->setText(caption);
}

// The background photo thread reports through panel 1 of the status line shown at that moment.
void TFormMain::showPhotoStatus(const QString& text) {
    shownStatusLine()->setPanel(1, text);
}

// The export command reuses the action's status tip as the title of its save dialog.
QString TFormMain::exportHint() const {
    return ActionExportPriceToExcel->statusTip();
}

}  // namespace torvix::main_window
