// The order panel's page "Аналоги": the products that share the shown
// product's cross-reference group, ordered from there through the line
// dialog like a product of the price list.
#include "core/data_module.h"
#include "core/table_error.h"
#include "main_window/analogues_grid.h"
#include "main_window/form_main.h"
#include "orders/quick_order/analogues.h"
#include "storage/store_error.h"

namespace torvix::main_window {

QWidget* TFormMain::buildAnaloguesGrid() {
    analoguesGrid_ = new AnaloguesGrid;
    connect(analoguesGrid_, &AnaloguesGrid::addRequested, this, &TFormMain::addChosenProduct);
    return analoguesGrid_;
}

void TFormMain::showAnalogues() {
    std::vector<orders::Analogue> analogues;
    // Only a catalogue already read is looked at: the page asks no questions.
    const orders::ArticleIndex* index =
        shownProduct_ != 0 && currentDataset_ && currentDataset_->active() ? articleIndex() : nullptr;
    if (index) {
        try {
            analogues = orders::analoguesOf(shownProduct_, *index, *currentDataset_,
                                            services_.dm.customer().type, services_.dm.saleType());
        } catch (const storage::StoreError& e) {
            showTableError(core::errorReason(e));
        }
    }
    analoguesGrid_->setAnalogues(std::move(analogues));
}

}  // namespace torvix::main_window
