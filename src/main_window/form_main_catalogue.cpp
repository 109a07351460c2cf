// The main window's price lists: opening the catalogue into a page, the
// filter row and the filter window, sorting, the catalogue choice, the find
// dialog, the catalogue view switch, the settlements page and the colours
// of the current orders' products.
#include <QAction>
#include <QFileInfo>
#include <QHash>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>

#include "catalog/filters/form_filter.h"
#include "catalog/filters/record_filter_hook.h"
#include "catalog/price_list/catalogue_columns.h"
#include "catalog/price_list/catalogue_grid.h"
#include "catalog/price_list/catalogue_model.h"
#include "catalog/price_list/catalogue_opening.h"
#include "catalog/price_list/filter_header.h"
#include "catalog/price_list/grid_find_dialog.h"
#include "core/data_module.h"
#include "core/dataset_table_model.h"
#include "core/ports.h"
#include "core/table_error.h"
#include "core/win1251_codec.h"
#include "main_window/catalogue_choice_dialog.h"
#include "main_window/form_main.h"
#include "main_window/main_window_downloads.h"
#include "settings/price_columns.h"
#include "storage/store_error.h"
#include "widgets/busy_cursor.h"
#include "widgets/sort_marker.h"

namespace torvix::main_window {

// Handles a switch to a page of PanelFilter. A price page repoints currentGrid_, currentStatus_
// and currentDataset_ to that list, opens the catalogue on its first showing, and afterwards
// refilters only when the article search has moved on. The settlements page loads its filtered
// table; any other page changes nothing here.
void TFormMain::showCataloguePage(int page) {
    if (page == GeneralPrice || page == OutletPrice) {
        currentGrid_ = page == OutletPrice ? DBGridEhPriceList2 : DBGridEhPriceList1;
        currentStatus_ = page == OutletPrice ? StatusBar1 : StatusBar;
        currentDataset_ = page == OutletPrice ? &services_.dm.vtOutlet : &services_.dm.vtREFPRODUCT;
        lastShownRecord_ = -1;
        // openedPages_ is set before the open is tried, so a failed open is not retried on the
        // next showing. For later showings, articleSearchShown_ holds the search number last
        // applied to each list. Example: the outlet list was filtered at number 5, then typing
        // while the general list was shown raised it to 6; returning to outlet finds 5 ≠ 6 and
        // refilters.
        if (!openedPages_[page]) {
            openedPages_[page] = true;
            try {
                const widgets::BusyCursor busy;
                // Passing true clears the attribute filter. openCatalogue reports a missing file
                // itself; read errors arrive here as StoreError.
                openCatalogue(cataloguePath(), true);
            } catch (const storage::StoreError& e) {
                showTableError(core::errorReason(e));
            }
        } else if (articleSearchShown_[page == OutletPrice ? 1 : 0] != articleSearchNumber_) {
            // The search changed while the other list was shown.
            applyColumnFilters(catalog::FilterCaller::Grid);
        }
        currentGrid_->setFocus();
    } else if (page == SettlementsPage) {
        showSettlements();
    }
}

// Hands the ordering code the current price table. If no price page was ever shown, it opens the
// general one, which repoints the current grid and dataset even though another page stays on
// screen. Otherwise it returns nullptr after telling the user no price list is chosen.
storage::TStoreTable* TFormMain::catalogueForOrders() {
    // Before any price page was shown, the general one opens behind the page on the screen.
    if (!currentDataset_) showCataloguePage(GeneralPrice);
    if (currentDataset_ && currentDataset_->active()) return currentDataset_;
    services_.dialogs.information(QStringLiteral("Не выбран прайс !"));
    return nullptr;
}

orders::OrderKind TFormMain::currentCatalogueKind() const {
    // Any dataset other than vtOutlet, a null one included, counts as General.
    return currentDataset_ == &services_.dm.vtOutlet ? orders::OrderKind::Outlet : orders::OrderKind::General;
}

QString TFormMain::cataloguePath() const {
    // cataloguePath_ stays empty until chooseCatalogue sets it; from then on the chosen file wins
    // over the data module's current path.
    return cataloguePath_.isEmpty() ? services_.dm.currentCataloguePath() : cataloguePath_;
}

// Reads a catalogue file into the table behind currentGrid_, so currentGrid_ must already be set.
// Filter cells are saved by field name, the model is detached while the file is read, the article
// index is rebuilt, and the grid is rebound with the saved cells and filters. It returns false
// only for a missing file; read errors propagate as StoreError.
bool TFormMain::openCatalogue(const QString& path, bool resetAttributes) {
    const auto applyFontSize = [this] {
        currentGrid_->setCellPixelSize(settings::cellPixelsFor(services_.dm.settings().fontSize()));
    };
    // On a missing file the table and model are left as they were; only the font size is applied.
    if (!QFileInfo::exists(path)) {
        services_.dialogs.information(QStringLiteral("Не удается найти файл '%1'.").arg(path));
        applyFontSize();
        return false;
    }
    const bool outlet = currentGrid_ == DBGridEhPriceList2;
    storage::TStoreTable& dataset = outlet ? services_.dm.vtOutlet : services_.dm.vtREFPRODUCT;
    catalog::CatalogueModel* model = currentGrid_->catalogueModel();
    // Saved before the model is detached. Cells are keyed by field name, so they survive a
    // different column order in the new file; a field the new file lacks loses its cell.
    const QHash<QString, QString> expressions = filterExpressions(currentGrid_);
    model->setDataset(nullptr);
    if (resetAttributes) attributes_.reset();
    catalog::openCatalogueFile(dataset, path.toStdString());
    // currentDataset_ is set before catalogueReadAnew, which looks for the CROSSID field on it.
    currentDataset_ = &dataset;
    catalogueReadAnew();

    model->setDataset(&dataset);
    bindCatalogueGrid(currentGrid_, expressions, true);
    applyColumnFilters(catalog::FilterCaller::Grid);
    applyFontSize();
    return true;
}

// Pairs header cell i with model column i, up to the shorter of the two counts. Example: 5 header
// cells and 4 columns give 4 entries. For a repeated field name, QHash::insert keeps the later
// column's text.
QHash<QString, QString> TFormMain::filterExpressions(catalog::CatalogueGrid* grid) {
    const catalog::CatalogueModel* model = grid->catalogueModel();
    const catalog::FilterHeader* header = grid->filterHeader();
    QHash<QString, QString> expressions;
    for (int i = 0; i < header->count() && i < static_cast<int>(model->columns().size()); ++i)
        expressions.insert(model->columns()[i].fieldName, header->expression(i));
    return expressions;
}

void TFormMain::bindCatalogueGrid(catalog::CatalogueGrid* grid, const QHash<QString, QString>& expressions,
                                  bool sortedByName) {
    catalog::CatalogueModel* model = grid->catalogueModel();
    catalog::FilterHeader* header = grid->filterHeader();
    model->setDataset(model->dataset());
    QStringList fields;
    std::vector<bool> filterable;
    for (const auto& column : model->columns()) {
        fields << column.fieldName;
        filterable.push_back(catalog::hasFilterCell(column.fieldName));
    }
    header->setColumns(fields, filterable);
    for (int i = 0; i < static_cast<int>(model->columns().size()); ++i)
        header->setExpression(i, expressions.value(model->columns()[i].fieldName));
    if (sortedByName)
        header->setSortMarker(model->columnOfField(QStringLiteral("NAMEPRODUCT")), widgets::SortMarker::Down);
    grid->fitColumns();
}

// Builds one filter text from the header cells and the page's outlet flag. It puts the record
// filter back only when attributes or article matches are in force, applies everything in a single
// pass, then returns to the product that was current. A refused text falls back to the page's own
// OUTLET condition.
void TFormMain::applyColumnFilters(catalog::FilterCaller caller) {
    if (!currentDataset_ || !currentDataset_->active()) return;
    catalog::CatalogueModel* model = currentGrid_->catalogueModel();
    std::vector<catalog::FilterColumn> columns;
    for (int i = 0; i < static_cast<int>(model->columns().size()); ++i) {
        const auto& column = model->columns()[i];
        columns.push_back(
            {column.fieldName, currentGrid_->filterHeader()->expression(i), column.setup.valueList});
    }
    const bool outlet = currentGrid_ == DBGridEhPriceList2;
    const QString filterText = catalog::columnFilterText(outlet, columns, caller, attributes_);

    storage::TStoreTable& dataset = *currentDataset_;
    // The product code is read before filtering, because the new filter may move or drop the
    // current record.
    const std::int64_t code = currentProductCode();
    // With nothing in force the record filter accepts every record: it is
    // left off then, so a pass does not work out each record for nothing.
    catalog::removeRecordFilter(dataset);
    const std::vector<std::int64_t>* found = articleMatches_ ? &*articleMatches_ : nullptr;
    if (attributes_.inForce() || found)
        catalog::installRecordFilter(dataset, attributes_, photos_, descriptions_, found);
    // This records which search number this list now shows; showCataloguePage compares it when the
    // list is shown again.
    articleSearchShown_[outlet ? 1 : 0] = articleSearchNumber_;
    try {
        // One pass over the catalogue: the new text replaces the old one in
        // a filtered view, or is set before filtering is switched on.
        dataset.setFilter(core::win1251::fromQString(filterText));
        if (!dataset.filtered()) dataset.setFiltered(true);
    } catch (const storage::StoreError& e) {
        services_.dialogs.errorWithDetail(QStringLiteral("Условие фильтра записано с ошибкой."),
                                          core::errorReason(e));
        // Neither a refused text nor a failing record filter may stay: the
        // page's own condition does, alone.
        catalog::removeRecordFilter(dataset);
        dataset.setFiltered(false);
        // Outlet records carry OUTLET=1 and general ones OUTLET=0, so each list keeps at least its
        // own half of the catalogue.
        dataset.setFilter(outlet ? "OUTLET=1" : "OUTLET=0");
        dataset.setFiltered(true);
    }
    model->reload();
    // If the former product is still in the view, the grid follows it. Otherwise it goes to the
    // first row, keeping the current column; max(0, …) covers an invalid index, whose column is
    // -1.
    if (code != 0 && dataset.Locate("PRODUCTID", {storage::Value(code)}))
        currentGrid_->followDataset();
    else if (!dataset.isEmpty())
        currentGrid_->setCurrentIndex(model->index(0, std::max(0, currentGrid_->currentIndex().column())));
    lastShownRecord_ = -1;
    filterButton->setText(attributes_.filterButtonCaption());
}

// Returns 0 when there is no product: the table is closed or empty, or PRODUCTID is missing or
// null.
std::int64_t TFormMain::currentProductCode() const {
    if (!currentDataset_ || !currentDataset_->active() || currentDataset_->isEmpty()) return 0;
    const storage::Field* code = currentDataset_->findField("PRODUCTID");
    return code && !code->isNull() ? code->asInteger() : 0;
}

// Handles a click on a column title. CENA and OSTUS open the filter window instead of sorting,
// calculated fields are not sorted, and any other column gets the next sort marker and becomes the
// table's only index field. The current product is found again afterwards.
void TFormMain::titleClicked(catalog::CatalogueGrid* grid, int column) {
    catalog::CatalogueModel* model = grid->catalogueModel();
    if (!model->dataset() || column < 0 || column >= static_cast<int>(model->columns().size())) return;
    const auto& field = model->columns()[column];
    if (field.fieldName == QLatin1String("CENA") || field.fieldName == QLatin1String("OSTUS")) {
        openFilterWindow();
        return;
    }
    if (field.field->isCalculated()) return;
    catalog::FilterHeader* header = grid->filterHeader();
    const widgets::SortMarker marker = widgets::nextSortMarker(header->sortMarker(column));
    // Only the clicked column keeps a marker; every other header cell is reset to None.
    for (int i = 0; i < header->count(); ++i)
        header->setSortMarker(i, i == column ? marker : widgets::SortMarker::None);
    storage::TStoreDataset& dataset = *model->dataset();
    const std::int64_t code = currentProductCode();
    // The sort direction is set before the index fields, so the new ordering is built with it.
    dataset.setSortOptions(widgets::sortOptionsFor(marker));
    dataset.setIndexFieldNames(field.fieldName.toStdString());
    model->reload();
    if (code != 0 && dataset.Locate("PRODUCTID", {storage::Value(code)})) grid->followDataset();
}

void TFormMain::openFilterWindow() {
    if (!currentDataset_ || !currentDataset_->active()) {
        services_.dialogs.information(QStringLiteral("Не выбран прайс !"));
        return;
    }
    try {
        // The window runs modally. While it is open, each filterChanged reapplies the filters with
        // the FilterWindow caller, and captionChanged renames the filter button.
        catalog::TForm2 window(attributes_, QString::fromStdString(services_.dm.vtREFPRODUCT.fileName()),
                               core::win1251::toQString(currentDataset_->notes()), this);
        connect(&window, &catalog::TForm2::filterChanged, this,
                [this] { applyColumnFilters(catalog::FilterCaller::FilterWindow); });
        connect(&window, &catalog::TForm2::captionChanged, filterButton, &QToolButton::setText);
        window.exec();
    } catch (const storage::StoreError& e) {
        showTableError(core::errorReason(e));
    }
}

// Cancelling or getting an empty path leaves everything as it was. The chosen file opens into
// whichever price grid is current, with the attribute filter kept (false).
void TFormMain::chooseCatalogue() {
    CatalogueChoiceDialog dialog(services_.dm.catalogueList(), services_.dm.paths().dataDirectory, this);
    if (dialog.exec() != QDialog::Accepted || dialog.chosenPath().isEmpty()) return;
    cataloguePath_ = dialog.chosenPath();
    try {
        const widgets::BusyCursor busy;
        openCatalogue(cataloguePath_, false);
    } catch (const storage::StoreError& e) {
        showTableError(core::errorReason(e));
    }
}

void TFormMain::findInGrid() {
    // One find dialog per grid, kept as its child and raised again on later calls.
    auto* dialog = currentGrid_->findChild<catalog::GridFindDialog*>();
    if (!dialog) dialog = new catalog::GridFindDialog(currentGrid_);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void TFormMain::requestPhotoDownload() {
    const std::int64_t code = currentProductCode();
    if (code != 0) downloads_->downloadPhoto(code);
    // The photo cache is dropped even when there is no current product (code 0) and nothing was
    // downloaded.
    photos_.invalidate();
    lastShownRecord_ = -1;
    if (PanelFilter->currentIndex() == ShopWindow) refreshSelectedTilePhoto();
}

// Unchecking detaches the model, removes the record filter and closes the table. Checking reopens
// a closed table, reinstalls the record filter when attributes or matches are in force, and
// reattaches the model. The catalogue area and its splitter handle follow the switch.
void TFormMain::viewPriceToggled(bool checked) {
    if (currentDataset_) {
        catalog::CatalogueModel* model = currentGrid_->catalogueModel();
        if (checked && !currentDataset_->active()) {
            currentDataset_->open();
            if (attributes_.inForce() || articleMatches_)
                catalog::installRecordFilter(*currentDataset_, attributes_, photos_, descriptions_,
                                             articleMatches_ ? &*articleMatches_ : nullptr);
            model->setDataset(currentDataset_);
        } else if (!checked) {
            model->setDataset(nullptr);
            catalog::removeRecordFilter(*currentDataset_);
            currentDataset_->close();
        }
    }
    catalogueArea_->setVisible(checked);
    // Handle 1 is the one between the splitter's first and second widgets.
    splitter_->handle(1)->setVisible(checked);
    const int orderPanelHeight = orderPanel_->minimumHeight();
    // Example: a 600-pixel splitter and a 200-pixel order panel minimum give sizes {400, 200};
    // max(1, …) keeps the catalogue part positive when the splitter is shorter.
    if (checked) splitter_->setSizes({std::max(1, splitter_->height() - orderPanelHeight), orderPanelHeight});
}

void TFormMain::showSettlements() {
    core::TdmVelmar& dm = services_.dm;
    storage::TStoreTable& settlements = dm.vtSettlements;
    try {
        // Filtering is switched off before the text changes, then back on, so the table is never
        // filtered by a half-set condition.
        settlements.setFiltered(false);
        settlements.setFilter(QStringLiteral("ID_POST = %1 AND ID_POK = %2")
                                  .arg(dm.customer().idPost)
                                  .arg(dm.customer().idPok)
                                  .toStdString());
        settlements.setFiltered(true);
        if (!settlements.active()) settlements.open();
        // The model shows only these eight fields, in this order.
        settlementsModel_->setDataset(
            &settlements, {"ID", "DT0", "NACHOST", "PRIHOD", "RASHOD", "DOLG", "PEREPLATA", "KOMENT"});
    } catch (const storage::StoreError& e) {
        showTableError(core::errorReason(e));
    }
}

// Rebuilds the index of current orders from Orders.d for this customer. On a store error the index
// is emptied, so the price lists simply show no order colours.
void TFormMain::loadCurrentOrderIndex() {
    const core::TdmVelmar& dm = services_.dm;
    try {
        currentOrders_.rebuild(dm.paths().dataDirectory + QStringLiteral("Orders.d"),
                               dm.deploy().ordersPassword.toStdString(), dm.customer().idPost,
                               dm.customer().idPok);
    } catch (const storage::StoreError&) {
        // The orders show their own error where they are opened; the price
        // lists go on without the colour.
        currentOrders_.clear();
    }
}

void TFormMain::showTableError(const QString& reason) {
    services_.dialogs.errorWithDetail(core::tableErrorMessage(services_.dm.paths().dataDirectory), reason);
}

// Both price models repaint, whichever one is on screen, since either may show products of the
// orders.
void TFormMain::ordersChanged() {
    loadCurrentOrderIndex();
    generalModel_->repaintAll();
    outletModel_->repaintAll();
}

// Called after the catalogue files were replaced. Only the price tables open on the current
// catalogue file are refreshed; the comments table is refreshed when open. The caches, article
// index and analogues tab are then renewed, and each grid gets back the dataset it had.
void TFormMain::catalogueFilesRenewed() {
    core::TdmVelmar& dm = services_.dm;
    const std::string catalogueFile = cataloguePath().toStdString();
    // A table read anew has fields of its own: the grids and the attribute
    // filter let go of the old ones before it is read, so nothing paints or
    // filters from a table in between, and they bind the new ones after.
    std::vector<std::pair<catalog::CatalogueGrid*, storage::TStoreDataset*>> bound;
    for (catalog::CatalogueGrid* grid : {DBGridEhPriceList1, DBGridEhPriceList2}) {
        bound.emplace_back(grid, grid->catalogueModel()->dataset());
        grid->catalogueModel()->setDataset(nullptr);
    }
    try {
        for (storage::TStoreTable* table : {&dm.vtREFPRODUCT, &dm.vtOutlet}) {
            if (!table->active() || table->fileName() != catalogueFile) continue;
            catalog::removeRecordFilter(*table);
            table->refresh();
        }
        if (dm.vtComments.active()) dm.vtComments.refresh();
    } catch (const storage::StoreError& e) {
        showTableError(core::errorReason(e));
    }
    descriptions_.invalidate();
    photos_.invalidate();
    catalogueReadAnew();
    // Each grid gets back exactly the dataset it had before, nullptr included, and scrolls to that
    // table's current record.
    for (const auto& [grid, dataset] : bound) {
        grid->catalogueModel()->setDataset(dataset);
        grid->fitColumns();
        grid->followDataset();
    }
    lastShownRecord_ = -1;
    // The record filter's test is put back on the shown list's new fields.
    if (attributes_.inForce() || articleMatches_) applyColumnFilters(catalog::FilterCaller::Grid);
}

}  // namespace torvix::main_window
