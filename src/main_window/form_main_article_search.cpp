// Find by article in any spelling: the search box on the tool bar narrows
// both price lists to the products whose code or article holds the typed
// text, blanks, dashes, dots and slashes and letter case aside. The
// narrowing is a record filter beside the column filters, so Enter, the line
// dialog and everything else work on the list as usual.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "catalog/price_list/catalogue_grid.h"
#include "catalog/price_list/catalogue_model.h"
#include "core/ports.h"
#include "core/table_error.h"
#include "main_window/form_main.h"
#include "orders/quick_order/article_key.h"
#include "storage/store_error.h"

namespace torvix::main_window {

void TFormMain::connectArticleSearch() {
    articleSearchPause_.setSingleShot(true);
    articleSearchPause_.setInterval(0);
    connect(&articleSearchPause_, &QTimer::timeout, this, &TFormMain::applyArticleSearch);
    connect(articleSearch, &QLineEdit::textChanged, &articleSearchPause_, qOverload<>(&QTimer::start));
    connect(articleSearch, &QLineEdit::returnPressed, this, &TFormMain::goToArticleMatches);
    addAction(ActionFindArticle);
    connect(ActionFindArticle, &QAction::triggered, this, [this] {
        articleSearch->setFocus(Qt::ShortcutFocusReason);
        articleSearch->selectAll();
    });
}

const orders::ArticleIndex* TFormMain::articleIndex() {
    if (articleIndex_) return &*articleIndex_;
    storage::TStoreTable* catalogue = catalogueForOrders();
    if (!catalogue) return nullptr;
    try {
        articleIndex_.emplace(*catalogue);
    } catch (const storage::StoreError& e) {
        showTableError(core::errorReason(e));
        return nullptr;
    }
    return &*articleIndex_;
}

void TFormMain::findArticle() {
    const QString typed = articleSearch->text();
    const orders::ArticleIndex* index = orders::articleKey(typed).empty() ? nullptr : articleIndex();
    if (!index) {
        articleMatches_.reset();
        articleSearchCount->clear();
        return;
    }
    std::vector<std::int64_t> found;
    int outlet = 0;
    for (const orders::IndexedProduct& product : index->containing(typed)) {
        found.push_back(product.productId);
        outlet += product.kind == orders::OrderKind::Outlet;
    }
    articleSearchCount->setText(QStringLiteral(" Найдено: %1, в OUTLET: %2 ")
                                    .arg(static_cast<int>(found.size()) - outlet)
                                    .arg(outlet));
    articleMatches_ = std::move(found);
}

void TFormMain::applyArticleSearch() {
    ++articleSearchNumber_;
    const int page = PanelFilter->currentIndex();
    if (page != GeneralPrice && page != OutletPrice && !orders::articleKey(articleSearch->text()).empty()) {
        // The matches are shown in a price list; the typing goes on in the box.
        PanelFilter->setCurrentIndex(GeneralPrice);
        articleSearch->setFocus();
    }
    findArticle();
    applyColumnFilters(catalog::FilterCaller::Grid);
}

void TFormMain::goToArticleMatches() {
    if (!articleMatches_) return;
    const int page = PanelFilter->currentIndex();
    if (currentDataset_ && currentDataset_->active() && currentDataset_->isEmpty() &&
        (page == GeneralPrice || page == OutletPrice))
        PanelFilter->setCurrentIndex(page == GeneralPrice ? OutletPrice : GeneralPrice);
    currentGrid_->setFocus();
    if (currentGrid_->model()->rowCount() > 0 && !currentGrid_->currentIndex().isValid())
        currentGrid_->setCurrentIndex(currentGrid_->model()->index(0, 0));
}

void TFormMain::catalogueReadAnew() {
    articleIndex_.reset();
    if (articleMatches_) findArticle();
    const bool crossReferences =
        currentDataset_ && currentDataset_->active() && currentDataset_->findField("CROSSID");
    if (!crossReferences && pgcOrders->currentIndex() == AnaloguesPage)
        pgcOrders->setCurrentIndex(ProductInfoPage);
    pgcOrders->setTabVisible(AnaloguesPage, crossReferences);
    if (pgcOrders->currentIndex() == AnaloguesPage) showAnalogues();
}

}  // namespace torvix::main_window
