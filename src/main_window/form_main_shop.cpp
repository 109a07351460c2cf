// The main window's shop window page and the current product's photo,
// description and slide.
#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QTabWidget>
#include <optional>

#include "catalog/price_list/catalogue_grid.h"
#include "catalog/shop_window/product_info_boxes.h"
#include "catalog/shop_window/product_info_description_box.h"
#include "catalog/shop_window/product_info_photo_box.h"
#include "catalog/shop_window/shop_window_page.h"
#include "catalog/shop_window/slide_window.h"
#include "core/data_module.h"
#include "core/ports.h"
#include "core/table_error.h"
#include "core/win1251_codec.h"
#include "main_window/form_main.h"
#include "orders/catalogue_products.h"
#include "orders/current_order_commands.h"
#include "orders/form_order_dlg.h"
#include "orders/unfiltered_view.h"
#include "storage/store_error.h"

namespace torvix::main_window {

// The brand list header links to the deployment's web site. The site text is escaped, so any
// characters in it show as text, and the link goes through openWeb with the status tip of
// ActionWeb.
QWidget* TFormMain::buildShopWindowPage() {
    shopWindow_ = new catalog::ShopWindowPage(services_.dm, photos_);
    auto* web = new QLabel(
        QStringLiteral("<a href=\"site\">%1</a>").arg(services_.dm.deploy().webSite.toHtmlEscaped()));
    web->setAlignment(Qt::AlignCenter);
    web->setStatusTip(ActionWeb->statusTip());
    connect(web, &QLabel::linkActivated, this, &TFormMain::openWeb);
    shopWindow_->setBrandListHeader(web);

    // Choosing a tile shows that product's photo and description through showProduct.
    connect(shopWindow_, &catalog::ShopWindowPage::productSelected, this,
            [this](qint64 code) { showProduct(code); });
    connect(shopWindow_, &catalog::ShopWindowPage::addProductRequested, this, &TFormMain::addChosenProduct);
    // If the shell cannot open the address, the user is told that no browser was found.
    connect(shopWindow_, &catalog::ShopWindowPage::openAddressRequested, this, [this](const QString& url) {
        if (!services_.shell.openUrl(url))
            services_.dialogs.information(QStringLiteral("Интернет браузер не обнаружен."));
    });
    connect(shopWindow_, &catalog::ShopWindowPage::databaseError, this, &TFormMain::showTableError);
    return shopWindow_;
}

// The product joins the order of its own kind, whichever price page was
// shown last. The price page of that kind comes to the front on the product,
// or says in its status line that a filter hides it there.
void TFormMain::addChosenProduct(std::int64_t code) {
    storage::TStoreTable* catalogue = catalogueForOrders();
    // Without a catalogue for orders the command ends with no message.
    if (!catalogue) return;
    std::optional<orders::OrderLineInputs> inputs;
    try {
        // Only the one code is looked up; if the catalogue lacks it, the command ends quietly.
        const auto products = orders::catalogueProducts(*catalogue, {code});
        const auto product = products.find(code);
        if (product == products.end()) return;
        const orders::OrderKind kind = product->second.kind;
        // Only a product the page's filters hide is read from the unfiltered
        // view: a question asked meanwhile leaves the list as the user sees it.
        std::optional<orders::UnfilteredView> everyProduct;
        if (!showProductOnPricePage(kind, code)) {
            if (!currentDataset_ || !currentDataset_->active()) return;
            // The view is emplaced before Locate, so the search sees every product. It lives to
            // the end of the try block, after inputsForAdding has read the located record.
            everyProduct.emplace(*currentDataset_);
            if (!currentDataset_->Locate("PRODUCTID", {storage::Value(code)})) return;
        }
        // inputsForAdding reads the current record and may question the user through the dialogs.
        // An empty result ends the method without opening an order page.
        inputs = orders::inputsForAdding(*currentDataset_, services_.dm.customer(), kind, services_.dialogs);
    } catch (const storage::StoreError& e) {
        showTableError(core::errorReason(e));
        return;
    }
    if (!inputs) return;
    showOrderPage(inputs->kind);
    // orderPageTag_ is cleared before the dialog opens, and the dialog gets 0 and the tab just
    // made current. Only an accepted dialog refreshes the shown order.
    orderPageTag_ = 0;
    if (orderDialog_->showFor(*inputs, 0, pgcOrders->currentIndex()) == QDialog::Accepted) showCurrentOrder();
}

bool TFormMain::showProductOnPricePage(orders::OrderKind kind, std::int64_t code) {
    // Outlet products go to OutletPrice and every other kind to GeneralPrice. The page is switched
    // first; the dataset searched is whatever currentDataset_ holds after the switch.
    PanelFilter->setCurrentIndex(kind == orders::OrderKind::Outlet ? OutletPrice : GeneralPrice);
    if (!currentDataset_ || !currentDataset_->active()) return false;
    if (currentDataset_->Locate("PRODUCTID", {storage::Value(code)})) {
        // On a hit, the grid is moved onto the located record.
        currentGrid_->followDataset();
        return true;
    }
    // On a miss, code 1234 gives the hint " Товар с кодом 1234 скрыт фильтром прайса". False is
    // returned so the caller searches without filters.
    setStatusHint(QStringLiteral(" Товар с кодом %1 скрыт фильтром прайса").arg(code));
    return false;
}

// The shop window's page has no caption; a small shop front marks its tab.
QIcon TFormMain::shopWindowIcon() const {
    // On a transparent 16×16 pixmap: a 14×4 band at the top, a 12×9 block under it, and two white
    // rectangles of 3×7 and 4×4 inside the block.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0x41, 0x84));
    p.drawRect(QRectF(1, 2, 14, 4));
    p.setBrush(QColor(0x3C, 0xA1, 0x37));
    p.drawRect(QRectF(2, 6, 12, 9));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 8, 3, 7));
    p.drawRect(QRectF(9, 8, 4, 4));
    return QIcon(pixmap);
}

QWidget* TFormMain::buildPhotoBox() {
    photoBox_ = new catalog::ProductPhotoBox;
    // The photo box is fixed at 220 pixels wide.
    photoBox_->setFixedWidth(220);
    connect(photoBox_, &catalog::ProductPhotoBox::refreshPhotoRequested, this,
            &TFormMain::requestPhotoDownload);
    connect(photoBox_, &catalog::ProductPhotoBox::slideRequested, this, &TFormMain::showSlide);
    return photoBox_;
}

QWidget* TFormMain::buildDescriptionBox() {
    descriptionBox_ = new catalog::ProductDescriptionBox;
    // productInfo_ keeps references to both boxes, so buildPhotoBox must run before this, or
    // *photoBox_ dereferences a null pointer.
    productInfo_ =
        std::make_unique<catalog::ProductInfoBoxes>(photos_, descriptions_, *photoBox_, *descriptionBox_);
    return descriptionBox_;
}

void TFormMain::showProduct(std::int64_t code) {
    // shownProduct_ is set before the read, so it holds the code even when reading the product
    // fails.
    shownProduct_ = code;
    try {
        productInfo_->showProduct(code);
    } catch (const storage::StoreError& e) {
        showTableError(core::errorReason(e));
    }
    // The analogues are refreshed only while AnaloguesPage is the current order tab.
    if (pgcOrders->currentIndex() == AnaloguesPage) showAnalogues();
}

void TFormMain::showSlide() {
    const std::int64_t code = currentProductCode();
    // A code of 0 opens no slide. The name comes from NAMEPRODUCT in currentDataset_, converted
    // from Windows-1251.
    if (code == 0) return;
    const QString name = core::win1251::toQString(currentDataset_->fieldByName("NAMEPRODUCT").asString());
    catalog::showSlide(code, name, photos_, descriptions_, services_.dialogs, this);
}

void TFormMain::refreshSelectedTilePhoto() {
    // Passed straight on to the shop window page.
    shopWindow_->refreshSelectedTilePhoto();
}

}  // namespace torvix::main_window
