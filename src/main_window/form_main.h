#pragma once

#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "catalog/description_index.h"
#include "catalog/filters/attribute_filter.h"
#include "catalog/filters/column_filter_text.h"
#include "catalog/photo_directory.h"
#include "catalog/price_list/current_order_index.h"
#include "orders/order_kind.h"
#include "orders/quick_order/article_index.h"
#include "storage/store_table.h"
#include "widgets/sort_marker.h"

class QAction;
class QMenu;
class QSplitter;
class QTabWidget;
class QToolButton;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace torvix::orders {
class TFormOrderDlg;
}

namespace torvix::exchange {
class OrderSubmission;
class ServerClient;
class SettlementsRetrieval;
}  // namespace torvix::exchange

namespace torvix::settings {
class TFormParams;
struct MainWindowHooks;
}  // namespace torvix::settings

namespace torvix::core {
class Clock;
class DatasetTableModel;
class Dialogs;
class Shell;
class TdmVelmar;
}  // namespace torvix::core

namespace torvix::catalog {
class CatalogueGrid;
class CatalogueModel;
class ShopWindowPage;
class ProductPhotoBox;
class ProductDescriptionBox;
class ProductInfoBoxes;
}  // namespace torvix::catalog

namespace torvix::main_window {

class OrderGrid;
class RXRunString;
class StatusLine;
class AnaloguesGrid;
class MainWindowDownloads;
class MainWindowOutput;
class MainWindowQuickOrder;
class MainWindowRenewal;

// What the main window needs from outside.
struct MainWindowServices {
    core::TdmVelmar& dm;
    core::Dialogs& dialogs;
    core::Shell& shell;
    const core::Clock& clock;
};

// The main window: menus, toolbar, the running line, the shop window, the
// two price lists, the settlements page and the order panel.
class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    enum CataloguePage { ShopWindow = 0, GeneralPrice = 1, OutletPrice = 2, SettlementsPage = 3 };
    // The order panel's pages; "Аналоги" is shown when the catalogue carries CROSSID.
    enum OrderPanelPage { ProductInfoPage = 0, GeneralOrderPage = 1, OutletOrderPage = 2, AnaloguesPage = 3 };

    // arguments: the command line without the program name.
    TFormMain(MainWindowServices services, const QStringList& arguments, QWidget* parent = nullptr);
    ~TFormMain() override;

    // The parts behind the renewal, download, output and quick-order
    // commands, made with the window.
    MainWindowRenewal& renewal() { return *renewal_; }
    MainWindowDownloads& downloads() { return *downloads_; }
    MainWindowOutput& output() { return *output_; }
    MainWindowQuickOrder& quickOrder() { return *quickOrder_; }

    // Opens a catalogue table into the current view, sorted by name and
    // filtered by the filter row; false (with the message given) when the
    // file is missing. Engine errors propagate.
    bool openCatalogue(const QString& path, bool resetAttributes);
    // Builds the filter text of the current grid's filter row and applies it.
    void applyColumnFilters(catalog::FilterCaller caller);
    // The running line from the catalogue's notes and the customer's news.
    void buildTicker();
    // Shows a catalogue page (opening its catalogue the first time).
    void showCataloguePage(int page);
    // The current view's dataset, or nullptr before a price page was shown.
    storage::TStoreTable* currentCatalogue() const { return currentDataset_; }
    catalog::CatalogueGrid* currentGrid() const { return currentGrid_; }
    // The order line dialog, made with the window and reused for every line.
    orders::TFormOrderDlg* orderDialog() const { return orderDialog_; }
    // The catalogue and the order files named on the command line; the
    // engine's error propagates (the start then ends with its message).
    void openStartFiles();
    // The start-up check of the settings table and the catalogue: a settings
    // table that arrived as "SettingsZero.d" takes its place (after the
    // promotions are renewed for a chosen account); otherwise the catalogue
    // is renewed when the settings ask for it at start.
    void settingsTableCheck();
    // Shows the current order of the active order page (opening and, once,
    // converting the orders table); the order grid and the price lists'
    // colours follow.
    void showCurrentOrder();
    // A file named on the command line, handed over by a second start or
    // made from text: the order panel shows its first page, and the file
    // becomes that page's order file (it is read with "Открыть...").
    void openHandedOverFile(const QString& file);
    // After the orders changed: the price lists colour their rows anew.
    void ordersChanged();
    // After product.d or Comments.d was rewritten (a renewal, a download):
    // the open catalogue views and comments read their files anew, and the
    // price lists' photos, descriptions and colours follow.
    void catalogueFilesRenewed();
    // The caption with the customer and the catalogue file's time.
    void showCatalogueCaption();
    std::int64_t currentProductCode() const;
    QString cataloguePath() const;
    // The order grid of the active order page (the general one on any page but "Заявка OUTLET").
    OrderGrid* activeOrderGrid() const;
    // Shows the order page of that kind with its current order.
    void showOrderPage(orders::OrderKind kind);
    // The last shown price list's catalogue for the order commands (the
    // general one is opened when no price page was shown yet); nullptr, with
    // the message shown, when there is none.
    storage::TStoreTable* catalogueForOrders();
    // The catalogue's products by code, article and cross-reference group,
    // built on first use after the catalogue was read; nullptr, with the
    // message shown, when there is no catalogue.
    const orders::ArticleIndex* articleIndex();

    // What the parts ask of the controls.
    // The order panel's page in front (OrderPanelPage) and its caption.
    int orderPage() const;
    QString orderPageCaption() const;
    // Whether a price list's page is in front.
    bool showsPriceList() const;
    // "Прайс - лист" in the view menu: whether the catalogue pages show.
    bool catalogueViewShown() const;
    void showCatalogueView(bool shown);
    // The price lists take no input while a renewal rewrites their catalogue.
    void enablePriceLists(bool enabled);
    // The running line's texts, and its end when the program ends.
    void showTicker(const QStringList& lines);
    void stopTicker();
    void setManagerText(const QString& text);
    void setRepresentativeText(const QString& text);
    // The background photo download: the menu item's caption, and the
    // progress in the status line of the price list in front.
    void setBackgroundPhotosCaption(const QString& caption);
    void showPhotoStatus(const QString& text);
    // The spreadsheet export's hint, the save dialog's title.
    QString exportHint() const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Controls named as the program's parts know them; tests find them by
    // these names.
    QTabWidget* PanelFilter = nullptr;
    QTabWidget* pgcOrders = nullptr;
    catalog::CatalogueGrid* DBGridEhPriceList1 = nullptr;
    catalog::CatalogueGrid* DBGridEhPriceList2 = nullptr;
    OrderGrid* DBGridEhOrder1 = nullptr;
    OrderGrid* DBGridEhOrder2 = nullptr;
    StatusLine* StatusBar = nullptr;
    StatusLine* StatusBar1 = nullptr;
    RXRunString* RXRunString1 = nullptr;
    QTimer* Timer1 = nullptr;
    QToolButton* filterButton = nullptr;
    QLabel* managerLabel = nullptr;
    QLabel* representativeLabel = nullptr;
    QLabel* customerLabel = nullptr;      // "Клиент:"
    QComboBox* customerChoice = nullptr;  // a sales representative's customers
    QPushButton* ButtonV = nullptr;       // "Обновить" on the settlements page
    QLabel* settlementsCaption = nullptr;
    QLineEdit* articleSearch = nullptr;  // find by article in any spelling, on the tool bar
    QLabel* articleSearchCount = nullptr;

    QAction* ActionAddProduct = nullptr;
    QAction* ActionEditProduct = nullptr;
    QAction* ActionDelProduct = nullptr;
    QAction* ActionNewOrder = nullptr;
    QAction* ActionOpenOrder = nullptr;
    QAction* ActionSaveOrderAs = nullptr;
    QAction* ActionCloseOrder = nullptr;
    QAction* ActionParams = nullptr;
    QAction* ActionSendToIShop = nullptr;
    QAction* ActionSendTo = nullptr;
    QAction* ActionCopyTo = nullptr;
    QAction* ActionPrintOrder = nullptr;
    QAction* ActionPrintPrice = nullptr;
    QAction* ActionExit = nullptr;
    QAction* ActionAbout = nullptr;
    QAction* ActionWeb = nullptr;
    QAction* ActionEmail = nullptr;
    QAction* ActionViewPrice = nullptr;
    QAction* ActionViewOrders = nullptr;
    QAction* ActionHelp = nullptr;
    QAction* ActionHotKeys = nullptr;
    QAction* ActionImportPrice = nullptr;
    QAction* ActionImportOrder = nullptr;
    QAction* ActionImportOrderFromTxt = nullptr;
    QAction* ActionExportPriceToExcel = nullptr;
    QAction* ActionExportOrder = nullptr;
    QAction* ActionSlide = nullptr;
    QAction* ActionDownload = nullptr;
    QAction* ActionChooseCatalogue = nullptr;
    QAction* ActionCheckUpdates = nullptr;
    QAction* ActionBackgroundPhotos = nullptr;
    QAction* ActionPhotosFromCurrent = nullptr;
    QAction* ActionShowOrder = nullptr;
    QAction* ActionHideOrder = nullptr;
    QAction* ActionSendOrder = nullptr;
    QAction* ActionOrdersList = nullptr;
    QAction* ActionFindArticle = nullptr;  // to the article search box
    QAction* ActionPasteOrderLines = nullptr;  // "Вставить строки заказа...", Ctrl+V on an order page
    QAction* ActionImportOrderTable = nullptr;  // "Импорт заказа из таблицы..."

    // Layout and commands.
    void buildLayout();
    QWidget* buildCataloguePages();
    QWidget* buildOrderPanel();
    // The shop window and the product's photo and description (form_main_shop.cpp).
    QWidget* buildShopWindowPage();
    QIcon shopWindowIcon() const;
    QWidget* buildPhotoBox();
    QWidget* buildDescriptionBox();
    void refreshSelectedTilePhoto();
    // A product chosen beside the price lists (a shop window tile, an
    // analogue) through the line dialog, into the order of its own kind.
    void addChosenProduct(std::int64_t code);
    // Whether the page shows the product (it is then the current one).
    bool showProductOnPricePage(orders::OrderKind kind, std::int64_t code);
    void createActions();
    // The parts behind the renewal, download, output and quick-order
    // commands, with the actions that call them.
    void makeParts();
    void buildMenus();
    void buildToolBar();
    void connectGrid(catalog::CatalogueGrid* grid);
    void keepGridLayout(const catalog::CatalogueGrid& grid);

    // The idle pass: the actions' state, the status line, the product shown.
    void idle();
    void onTimer();
    void firstActivation();
    void setStatusHint(const QString& hint);
    StatusLine* shownStatusLine() const;

    // The order panel and its commands (form_main_orders.cpp).
    void connectOrderCommands();
    void orderPageChanged(int page);
    void followCataloguePage();
    void afterLineWritten();
    void addProduct();
    void editProduct();
    void deleteProduct();
    void clearOrder();
    void moveOrderToDrafts();
    void changeCurrentOrder(const std::function<bool()>& command);
    void openArchive();
    void sortOrderGrid(OrderGrid* grid, int column);
    void saveOrderAs();
    void writeOrderWorkbook(const QString& file);
    void openOrder();
    // Reads an order file into the current order of the last shown price
    // list's kind and shows that order's page.
    void openOrderFile(const QString& file);
    void showHandedOverFile(const QString& file);
    void offerPendingOrderFiles();
    void offerOrderFile(const QString& file, const QString& question);
    void setOrderPageFile(const QString& file);
    QString chooseTextFile();
    void importOrderFromText();
    void importOrderNextToText();
    void importOrderText(const std::function<QString(const QString& text)>& orderFileFor);
    void importCatalogueFromText();
    QString activeOrderFile() const;
    void exportOrderAsText();
    void copyOrderFile();
    static QString removableMediaFolder();

    // The settings window and the exchange (form_main_exchange.cpp).
    void connectExchange();
    settings::MainWindowHooks settingsHooks();
    void sendOrder();
    void representativeCustomerChosen(int index);
    void followSettlements();
    void settlementsTick();

    // Find by article (form_main_article_search.cpp).
    void connectArticleSearch();
    // The typed text's products found and shown in the current price list.
    void applyArticleSearch();
    // Finds the typed text's products and counts them; no search when the
    // text holds nothing to look for.
    void findArticle();
    // Enter in the search box: to the price list that shows what was found.
    void goToArticleMatches();
    // After the catalogue was read: the index is built again, the search
    // in force finds its products in the new one, and the page "Аналоги"
    // is shown when the catalogue carries cross-reference groups.
    void catalogueReadAnew();

    // The page "Аналоги" (form_main_analogues.cpp).
    QWidget* buildAnaloguesGrid();
    // The shown product's analogues, read while the page is in front.
    void showAnalogues();

    // Catalogue commands.
    void titleClicked(catalog::CatalogueGrid* grid, int column);
    orders::OrderKind currentCatalogueKind() const;
    // Binds a price list to its model's dataset: columns and filter cells
    // (with the expressions given by field), the name's sort marker when sorted.
    void bindCatalogueGrid(catalog::CatalogueGrid* grid, const QHash<QString, QString>& expressions,
                           bool sortedByName);
    static QHash<QString, QString> filterExpressions(catalog::CatalogueGrid* grid);
    void openFilterWindow();
    void chooseCatalogue();
    void findInGrid();
    void showSlide();
    void requestPhotoDownload();
    void showProduct(std::int64_t code);
    void viewPriceToggled(bool checked);
    void showSettlements();
    void loadCurrentOrderIndex();
    // A table that could not be read: the program's message, the engine's reason as its detail.
    void showTableError(const QString& reason);

    // Links and small windows.
    void openWeb();
    void openMail();
    void openHelp();
    void showLabelsMessage();

    // The splitter's least height: the order panel takes at least this, and
    // room for one order line.
    static constexpr int kSplitterMinimum = 101;
    // What Timer1 is doing, by the tag numbers it has always carried.
    enum class TimerTask {
        StartupChecks = 0,         // the checks two seconds after the first activation
        Idle = 1,                  // the checks have run
        CatalogueConversion = 33,  // a catalogue without OUTLET is converted first
        SettlementsWait = 77,      // counting the settlements' wait down
    };
    static const QString kApplicationTitle;
    // The price lists' column widths and row height the user chose (velmar.ini).
    static const QString kChosenWidthsKey;
    static const QString kChosenRowHeightKey;

    MainWindowServices services_;
    QStringList arguments_;
    bool serviceItems_ = false;
    // "Проверить обновления" in the tool bar's "Сервис" drop-down.
    QAction* checkUpdatesDropDownItem_ = nullptr;

    catalog::PhotoDirectory photos_;
    catalog::DescriptionIndex descriptions_;
    catalog::CurrentOrderIndex currentOrders_;
    catalog::AttributeFilter attributes_;
    std::unique_ptr<catalog::CatalogueModel> generalModel_;
    std::unique_ptr<catalog::CatalogueModel> outletModel_;
    std::unique_ptr<core::DatasetTableModel> settlementsModel_;

    catalog::CatalogueGrid* currentGrid_ = nullptr;
    storage::TStoreTable* currentDataset_ = nullptr;
    StatusLine* currentStatus_ = nullptr;
    QString cataloguePath_;  // chosen in the catalogue choice; empty: the data module's
    int lastShownRecord_ = -1;
    bool openedPages_[3] = {false, false, false};
    std::optional<orders::ArticleIndex> articleIndex_;
    // While a search is typed: the products it found, and which search each
    // price list (general, OUTLET) shows, so the other list follows when shown.
    std::optional<std::vector<std::int64_t>> articleMatches_;
    int articleSearchNumber_ = 0;
    int articleSearchShown_[2] = {0, 0};
    QTimer articleSearchPause_;  // a burst of keys costs one search

    QSplitter* splitter_ = nullptr;
    QWidget* catalogueArea_ = nullptr;
    QWidget* orderPanel_ = nullptr;
    catalog::ShopWindowPage* shopWindow_ = nullptr;
    catalog::ProductPhotoBox* photoBox_ = nullptr;
    catalog::ProductDescriptionBox* descriptionBox_ = nullptr;
    AnaloguesGrid* analoguesGrid_ = nullptr;
    std::int64_t shownProduct_ = 0;  // the product of the photo, description and analogues
    std::unique_ptr<catalog::ProductInfoBoxes> productInfo_;
    QTableView* settlementsGrid_ = nullptr;
    QList<QPushButton*> orderButtons_;
    QPushButton* sendButton_ = nullptr;
    orders::TFormOrderDlg* orderDialog_ = nullptr;
    settings::TFormParams* params_ = nullptr;
    std::unique_ptr<exchange::ServerClient> serverClient_;
    std::unique_ptr<exchange::OrderSubmission> submission_;
    std::unique_ptr<exchange::SettlementsRetrieval> settlements_;
    int orderPageTag_ = 0;  // the order page the user chose last; 0 while a product is added
    bool orderFileErrorShown_ = false;
    QString orderPageFiles_[4];      // by OrderPanelPage
    QStringList pendingOrderFiles_;  // handed over before the window was shown
    widgets::SortMarker orderSortMarker_{};
    QString orderSortField_;
    TimerTask timerTask_ = TimerTask::StartupChecks;
    bool activated_ = false;
    int testMode_ = 0;
    // Made last, once every action exists, and let go first.
    std::unique_ptr<MainWindowRenewal> renewal_;
    std::unique_ptr<MainWindowDownloads> downloads_;
    std::unique_ptr<MainWindowOutput> output_;
    std::unique_ptr<MainWindowQuickOrder> quickOrder_;
};

}  // namespace torvix::main_window
