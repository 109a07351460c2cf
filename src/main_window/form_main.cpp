/*
 * The main order window. Its constructor builds the actions, menus, toolbar and layout: a vertical
 * splitter with the catalogue tabs (shop window, general price, outlet price, settlements) above
 * the order panel; the parts are made last. Start-up work is driven by the first show:
 * firstActivation picks a task for Timer1, and onTimer runs either the catalogue conversion or,
 * later, the ticker and the price check. An idle pass, run whenever the event loop is about to
 * wait, keeps the actions, the status lines and the shown product in step with the current record.
 * The destructor releases the parts before the tables they use.
 */
#include "main_window/form_main.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

#include "catalog/filters/record_filter_hook.h"
#include "catalog/price_list/catalogue_grid.h"
#include "catalog/price_list/catalogue_model.h"
#include "catalog/price_list/column_widths.h"
#include "catalog/price_list/filter_header.h"
#include "catalog/shop_window/product_info_boxes.h"
#include "catalog/shop_window/shop_window_page.h"
#include "core/data_module.h"
#include "core/dataset_table_model.h"
#include "core/log_writer.h"
#include "core/mail_link.h"
#include "core/ports.h"
#include "core/table_files.h"
#include "core/win1251_codec.h"
#include "exchange/settlements/settlements_retrieval.h"
#include "exchange/submission/order_submission.h"
#include "exchange/transfer/server_client.h"
#include "main_window/info_windows.h"
#include "main_window/main_window_downloads.h"
#include "main_window/main_window_output.h"
#include "main_window/main_window_quick_order.h"
#include "main_window/main_window_renewal.h"
#include "main_window/run_string.h"
#include "main_window/status_line.h"
#include "settings/arrived_settings.h"
#include "settings/form_params.h"
#include "settings/price_columns.h"
#include "storage/store_error.h"

namespace torvix::main_window {

const QString TFormMain::kApplicationTitle = QStringLiteral("Заказ для ГК КВТ");
const QString TFormMain::kChosenWidthsKey = QStringLiteral("PriceColumnWidths");
const QString TFormMain::kChosenRowHeightKey = QStringLiteral("PriceRowHeight");

namespace {

const QString kCompanyName = QStringLiteral("ГК \"КВТ\"");

// Catalogue notes are stored as Windows-1251 bytes; this reads them into a QString.
QString text(const std::string& bytes) {
    return core::win1251::toQString(bytes);
}

}  // namespace

TFormMain::TFormMain(MainWindowServices services, const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent), services_(services), arguments_(arguments), descriptions_(services.dm.vtComments) {
    setObjectName(QStringLiteral("TFormMain"));
    setWindowTitle(QStringLiteral("ГК \"КВТ\" заказ товара"));
    setMinimumSize(309, 309);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    core::TdmVelmar& dm = services_.dm;
    const core::ClientSettings& settings = dm.settings();

    // The start marker is written only while logging is on, through a writer made for this one
    // line.
    if (settings.logEnabled())
        core::LogWriter(dm.paths().logFile, services_.clock, &services_.dialogs)
            .write(QStringLiteral("00:LogStart"));
    // Only the first argument is checked for "-w"; openStartFiles later skips every argument that
    // starts with '-'.
    serviceItems_ = !arguments_.isEmpty() && arguments_.first() == QLatin1String("-w");
    photos_.setDirectory(settings.value(QStringLiteral("ImagesPath")));
    dm.setSaleType(settings.saleType());

    // Actions must come first, because the menus, the toolbar and connectGrid (called from
    // buildLayout) all refer to them.
    createActions();
    buildMenus();
    buildToolBar();
    buildLayout();
    connectOrderCommands();
    connectArticleSearch();
    connectExchange();

    const core::DeploySettings& deploy = dm.deploy();
    ActionWeb->setText(QStringLiteral("Посетить сайт %1 в Интернет").arg(kCompanyName));
    ActionWeb->setStatusTip(QStringLiteral(" Посетить сайт %1").arg(deploy.webSite));
    ActionEmail->setText(QStringLiteral("Отправить письмо в %1").arg(kCompanyName));
    ActionEmail->setStatusTip(QStringLiteral(" Отправить письмо по адресу %1").arg(deploy.supplierMail));
    managerLabel->setText(QStringLiteral("Менеджер:\n") + settings.managerName());
    representativeLabel->setText(QStringLiteral("Торговый представитель:\n") + settings.tpName());

    // Told after the painting that found it, never from inside it.
    descriptions_.unavailable = [this](const QString& reason) {
        // The reason is captured by value, since the message is shown after this call has
        // returned.
        QTimer::singleShot(0, this, [this, reason] {
            services_.dialogs.information(
                QStringLiteral("Описания товаров не прочитаны: %1\nТовары показываются без них.")
                    .arg(reason));
        });
    };
    loadCurrentOrderIndex();
    shopWindow_->selectCategory(0);  // the shop window opens on "ТОВАР МЕСЯЦА"
    connect(Timer1, &QTimer::timeout, this, &TFormMain::onTimer);
    // aboutToBlock fires each time the event loop runs out of events and is about to wait, so idle
    // runs after every batch of events and must stay cheap.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &TFormMain::idle);
    resize(1100, 760);
    makeParts();
}

TFormMain::~TFormMain() {
    // The parts go before anything they use: the worker threads end while
    // the window and its tables are whole.
    quickOrder_.reset();
    output_.reset();
    downloads_.reset();
    renewal_.reset();
    for (storage::TStoreTable* table : {&services_.dm.vtREFPRODUCT, &services_.dm.vtOutlet})
        catalog::removeRecordFilter(*table);
}

// --- Layout -------------------------------------------------------------

void TFormMain::buildLayout() {
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    RXRunString1 = new RXRunString(central);
    RXRunString1->setObjectName(QStringLiteral("RXRunString1"));
    layout->addWidget(RXRunString1);
    splitter_ = new QSplitter(Qt::Vertical, central);
    catalogueArea_ = buildCataloguePages();
    orderPanel_ = buildOrderPanel();
    splitter_->addWidget(catalogueArea_);
    splitter_->addWidget(orderPanel_);
    // Three parts of any extra height go to the catalogue and one part to the order panel.
    splitter_->setStretchFactor(0, 3);
    splitter_->setStretchFactor(1, 1);
    // Neither pane can be dragged down to nothing.
    splitter_->setChildrenCollapsible(false);
    splitter_->setObjectName(QStringLiteral("Splitter"));
    // At least the splitter's least height, and room for one order line.
    orderPanel_->setMinimumHeight(std::max(kSplitterMinimum, orderPanel_->minimumSizeHint().height()));
    layout->addWidget(splitter_, 1);
    setCentralWidget(central);
}

QWidget* TFormMain::buildCataloguePages() {
    PanelFilter = new QTabWidget;
    PanelFilter->setObjectName(QStringLiteral("PanelFilter"));
    // The tab positions are what ShopWindow, GeneralPrice and OutletPrice name, so pages must keep
    // being added in this order.
    PanelFilter->addTab(buildShopWindowPage(), QString());
    PanelFilter->setTabIcon(ShopWindow, shopWindowIcon());
    PanelFilter->setTabToolTip(ShopWindow, QStringLiteral("Бренды, товары месяца, новинки, акции"));

    const catalog::PriceListLookups lookups{currentOrders_, photos_, descriptions_};
    generalModel_ = std::make_unique<catalog::CatalogueModel>(lookups, 0);
    outletModel_ = std::make_unique<catalog::CatalogueModel>(lookups, 1);
    // grid and status are references to the member pointers, so each call fills in the page's own
    // members.
    const auto pricePage = [&](const QString& name, const QString& statusName, catalog::CatalogueGrid*& grid,
                               StatusLine*& status, catalog::CatalogueModel* model) {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        grid = new catalog::CatalogueGrid(page);
        grid->setObjectName(name);
        grid->setCatalogueModel(model);
        grid->setCellPixelSize(settings::cellPixelsFor(services_.dm.settings().fontSize()));
        // Both grids start from the same saved widths and row height, which keepGridLayout writes.
        grid->setChosenLayout(catalog::parseChosenWidths(services_.dm.settings().value(kChosenWidthsKey)),
                              services_.dm.settings().integer(kChosenRowHeightKey, 0));
        status = new StatusLine(page);
        status->setObjectName(statusName);
        layout->addWidget(grid, 1);
        layout->addWidget(status);
        connectGrid(grid);
        return page;
    };
    PanelFilter->addTab(pricePage(QStringLiteral("DBGridEhPriceList1"), QStringLiteral("StatusBar"),
                                  DBGridEhPriceList1, StatusBar, generalModel_.get()),
                        QStringLiteral("Общий прайс"));
    PanelFilter->addTab(pricePage(QStringLiteral("DBGridEhPriceList2"), QStringLiteral("StatusBar1"),
                                  DBGridEhPriceList2, StatusBar1, outletModel_.get()),
                        QStringLiteral("OUTLET"));
    // The general page is current after construction; openStartFiles sets the same pair by hand
    // when it switches page with signals blocked.
    currentGrid_ = DBGridEhPriceList1;
    currentStatus_ = StatusBar;

    auto* settlements = new QWidget;
    auto* layout = new QVBoxLayout(settlements);
    auto* bar = new QHBoxLayout;
    ButtonV = new QPushButton(QStringLiteral("Обновить"));
    ButtonV->setObjectName(QStringLiteral("ButtonV"));
    settlementsCaption = new QLabel(QStringLiteral("Взаиморасчеты"));
    customerLabel = new QLabel(QStringLiteral("Клиент:"));
    customerChoice = new QComboBox;
    customerChoice->setMinimumWidth(260);
    customerLabel->setVisible(false);
    customerChoice->setVisible(false);
    customerChoice->setEnabled(false);
    bar->addWidget(ButtonV);
    bar->addWidget(settlementsCaption, 1);
    bar->addWidget(customerLabel);
    bar->addWidget(customerChoice);
    settlementsGrid_ = new QTableView;
    settlementsGrid_->setObjectName(QStringLiteral("settlementsGrid"));
    settlementsGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    settlementsGrid_->verticalHeader()->hide();
    settlementsGrid_->horizontalHeader()->setStretchLastSection(true);
    settlementsModel_ = std::make_unique<core::DatasetTableModel>();
    settlementsGrid_->setModel(settlementsModel_.get());
    layout->addLayout(bar);
    layout->addWidget(settlementsGrid_, 1);
    PanelFilter->addTab(settlements, QStringLiteral("Взаиморасчеты"));

    // Connected only after every tab is in, because adding the first tab to an empty QTabWidget
    // already emits currentChanged, which would reach showCataloguePage before the pages exist.
    connect(PanelFilter, &QTabWidget::currentChanged, this, &TFormMain::showCataloguePage);
    return PanelFilter;
}

void TFormMain::connectGrid(catalog::CatalogueGrid* grid) {
    connect(grid, &catalog::CatalogueGrid::addProductRequested, ActionAddProduct, &QAction::trigger);
    connect(grid, &catalog::CatalogueGrid::slideRequested, this, &TFormMain::showSlide);
    connect(grid, &catalog::CatalogueGrid::photoRefreshRequested, this, &TFormMain::requestPhotoDownload);
    connect(grid, &catalog::CatalogueGrid::findRequested, this, &TFormMain::findInGrid);
    connect(grid, &catalog::CatalogueGrid::titleClicked, this,
            [this, grid](int column) { titleClicked(grid, column); });
    // Filter edits on the grid that is not current are not applied.
    connect(grid->filterHeader(), &catalog::FilterHeader::filtersChanged, this, [this, grid] {
        if (grid == currentGrid_) applyColumnFilters(catalog::FilterCaller::Grid);
    });
    connect(grid, &catalog::CatalogueGrid::layoutChosen, this, [this, grid] { keepGridLayout(*grid); });
}

// Both price lists show the same columns: what the user made of one is
// remembered for both.
void TFormMain::keepGridLayout(const catalog::CatalogueGrid& grid) {
    const core::ClientSettings& settings = services_.dm.settings();
    settings.setValue(kChosenWidthsKey, catalog::formatChosenWidths(grid.chosenWidths()));
    settings.setValue(kChosenRowHeightKey, QString::number(grid.chosenRowHeight()));
    // The other grid takes the same widths and row height at once, so switching pages shows no
    // difference.
    catalog::CatalogueGrid* other = &grid == DBGridEhPriceList1 ? DBGridEhPriceList2 : DBGridEhPriceList1;
    other->setChosenLayout(grid.chosenWidths(), grid.chosenRowHeight());
}

// --- Ticker and start-up ----------------------------------------------------

void TFormMain::buildTicker() {
    core::TdmVelmar& dm = services_.dm;
    storage::TStoreTable& catalogue = dm.vtREFPRODUCT;
    QString notes;
    try {
        // An open catalogue table gives its notes directly.
        if (catalogue.active()) {
            notes = text(catalogue.notes());
        } else {
            // Only the notes are wanted: the file's own copy of the catalogue is read and let go.
            storage::TStoreTable file;
            file.setTableName(cataloguePath().toStdString());
            file.open();
            notes = text(file.notes());
        }
    } catch (const storage::StoreError&) {
        // An unreadable catalogue just means no notes, so the ticker is cleared.
        notes.clear();
    }
    // Without notes, the window title keeps what it had, because the caption is set only below.
    if (notes.isEmpty()) {
        RXRunString1->setLines({});
        return;
    }
    const core::ClientSettings& settings = dm.settings();
    const QStringList lines =
        catalog::tickerLines(notes, settings.value(QStringLiteral("DrTxt")),
                             settings.value(QStringLiteral("Prsr")), settings.value(QStringLiteral("Ball")));
    showCatalogueCaption();
    RXRunString1->setLines(lines);
}

void TFormMain::showCatalogueCaption() {
    // The title is the application name, the customer name, and the catalogue file's time of last
    // change in the system's short format.
    const QDateTime changed = QFileInfo(cataloguePath()).lastModified();
    setWindowTitle(QStringLiteral("%1 - %2 - %3")
                       .arg(kApplicationTitle, services_.dm.customer().name,
                            QLocale::system().toString(changed, QLocale::ShortFormat)));
}

void TFormMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (activated_) return;
    activated_ = true;
    // Deferred so that the start-up work runs from the event loop after the showing is done, and
    // only on the first show.
    QTimer::singleShot(0, this, &TFormMain::firstActivation);
}

void TFormMain::firstActivation() {
    testMode_ = services_.dm.settings().testMode();
    offerPendingOrderFiles();
    // Start-up goes on only while the task is still StartupChecks and Timer1 is idle; in any other
    // state this call returns here.
    if (timerTask_ != TimerTask::StartupChecks || Timer1->isActive()) return;
    // There are three outcomes: an unreadable catalogue (no value) goes straight to the checks; a
    // missing OUTLET field means the older layout, which is converted first; a present field is
    // recorded in the settings.
    std::optional<bool> hasOutlet;
    try {
        hasOutlet = core::table_files::hasField(services_.dm.currentCataloguePath(), "OUTLET");
    } catch (const storage::StoreError&) {
        // A catalogue that cannot be read is no older layout to convert: its
        // damage was told where it was read, and the checks go on without it.
    }
    if (hasOutlet.has_value() && !*hasOutlet) {
        timerTask_ = TimerTask::CatalogueConversion;
        // Half a second later, onTimer runs the conversion, which schedules the checks when it
        // succeeds.
        Timer1->start(500);
        return;
    }
    if (hasOutlet.value_or(false))
        services_.dm.settings().setValue(QStringLiteral("IsFieldOutlet"), QStringLiteral("1"));
    timerTask_ = TimerTask::StartupChecks;
    Timer1->start(2000);
}

void TFormMain::onTimer() {
    if (timerTask_ == TimerTask::StartupChecks) {
        // The task is cleared and the timer stopped before the work, so even if something below
        // runs a nested event loop, the checks cannot start a second time.
        timerTask_ = TimerTask::Idle;
        Timer1->stop();
        buildTicker();
        downloads_->CheckPrice();
    } else if (timerTask_ == TimerTask::SettlementsWait) {
        // Timer1 is not stopped here; settlementsTick runs on every tick while this task lasts.
        settlementsTick();
    } else if (timerTask_ == TimerTask::CatalogueConversion) {
        Timer1->stop();
        // When the conversion fails, the timer stays stopped and the task stays
        // CatalogueConversion, so no startup checks run.
        if (renewal_->prepareCatalogueTable()) {
            timerTask_ = TimerTask::StartupChecks;
            Timer1->start(500);
        }
    }
}

void TFormMain::settingsTableCheck() {
    const core::TdmVelmar& dm = services_.dm;
    const core::ClientSettings& settings = dm.settings();
    // The setting "CheckForUpdetes" set to "1" turns these checks off; a customer of type 4 skips
    // them as well.
    const bool catalogueChecksOff =
        settings.value(QStringLiteral("CheckForUpdetes")).trimmed() == QLatin1String("1");
    if (catalogueChecksOff || dm.customer().type == 4) return;
    // A settings table that has arrived takes precedence: it is taken over, promotions are renewed
    // first for a known client (klientId above 0), and the start-up renewal is skipped this time.
    if (settings::settingsTableArrived(dm.paths().dataDirectory)) {
        if (settings.klientId() > 0) renewal_->renewPromotions();
        const QString failure = settings::takeArrivedSettingsTable(dm.paths().dataDirectory);
        if (!failure.isEmpty()) services_.dialogs.error(failure);
        return;
    }
    if (settings.checksCatalogueAtStart()) renewal_->renewAtStart();
}

// --- Idle pass and hints ------------------------------------------------------

StatusLine* TFormMain::shownStatusLine() const {
    // Every page except the general price list, including the shop window and settlements, uses
    // StatusBar1.
    return PanelFilter->currentIndex() == GeneralPrice ? StatusBar : StatusBar1;
}

void TFormMain::idle() {
    if (!isVisible()) return;
    photos_.refreshIfChanged();
    ActionViewOrders->setEnabled(true);
    ActionViewOrders->setChecked(true);
    const bool orders = ActionViewOrders->isChecked();
    const bool catalogue = ActionViewPrice->isChecked();
    for (QAction* action : {ActionSendToIShop, ActionSendTo, ActionCopyTo, ActionSaveOrderAs,
                            ActionCloseOrder, ActionPrintOrder, ActionExportOrder})
        action->setEnabled(orders);
    for (QAction* action : {ActionPrintPrice, ActionImportPrice, ActionExportPriceToExcel})
        action->setEnabled(catalogue);
    const QPalette::ColorRole background = orders || catalogue ? QPalette::Button : QPalette::Dark;
    // The role is set only when it changes, so the idle pass does not repaint the window each
    // time.
    if (centralWidget()->backgroundRole() != background) {
        centralWidget()->setBackgroundRole(background);
        centralWidget()->setAutoFillBackground(true);
    }

    const int page = PanelFilter->currentIndex();
    if (currentDataset_ && currentDataset_->active()) {
        // Panel 0 shows the record count of the current dataset; without an open dataset, panel 0
        // of the visible line is cleared.
        currentStatus_->setPanel(
            0, QStringLiteral(" Позиций в каталоге: %1").arg(currentDataset_->recordCount()));
    } else {
        shownStatusLine()->setPanel(0, {});
    }
    // The product panel follows the current record only on the two price pages, and only when the
    // record number has moved since it was last shown.
    if ((page == GeneralPrice || page == OutletPrice) && currentDataset_ && currentDataset_->active() &&
        currentDataset_->recNo() != lastShownRecord_) {
        if (currentDataset_->isEmpty()) {
            // Code 0 is passed for an empty dataset; lastShownRecord_ stays as it was, so a record
            // that appears later is still shown.
            showProduct(0);
        } else {
            lastShownRecord_ = currentDataset_->recNo();
            // The record number is kept even when its code is 0, so that record is not tried again
            // on the next pass.
            if (const std::int64_t code = currentProductCode(); code != 0) showProduct(code);
        }
    }
}

void TFormMain::setStatusHint(const QString& hint) {
    // Hints go to panel 1 of the visible page's status line, beside the record count.
    shownStatusLine()->setPanel(1, hint);
}

bool TFormMain::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        setStatusHint(static_cast<QStatusTipEvent*>(event)->tip());
        // The tip is consumed here, so it never reaches QMainWindow's own handling.
        return true;
    }
    if (event->type() == QEvent::WindowActivate) {
        // Test mode is read again on each activation, so a change made in the settings while the
        // window was inactive takes effect; settlements_ may not exist yet.
        testMode_ = services_.dm.settings().testMode();
        if (settlements_) settlements_->setTestMode(testMode_ >= 1);
    }
    return QMainWindow::event(event);
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == managerLabel || watched == representativeLabel) &&
        event->type() == QEvent::MouseButtonRelease) {
        // A click on either label shows both texts together, and the release is consumed.
        services_.dialogs.message(managerLabel->text() + QStringLiteral("\n\n") +
                                  representativeLabel->text());
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFormMain::closeEvent(QCloseEvent* event) {
    if (!services_.dialogs.confirmYesNo(QStringLiteral("Завершить работу программы ?"))) {
        event->ignore();
        return;
    }
    // The ticker and the timer are stopped only once closing is confirmed, so neither fires while
    // the window is torn down.
    RXRunString1->stop();
    Timer1->stop();
    event->accept();
}

// --- Links ------------------------------------------------------------------

void TFormMain::openWeb() {
    if (!services_.shell.openUrl(services_.dm.deploy().webSite))
        services_.dialogs.information(QStringLiteral("Интернет браузер не обнаружен."));
}

void TFormMain::openMail() {
    // mailLink gets only the supplier's address, with its other parts empty.
    if (!services_.shell.openUrl(core::mailLink(services_.dm.deploy().supplierMail, {}, {}, {})))
        services_.dialogs.information(QStringLiteral("Почтовая программа не обнаружена."));
}

void TFormMain::openHelp() {
    // programDirectory is joined by concatenation, so it must end with a separator.
    const QString readMe = services_.dm.paths().programDirectory + QStringLiteral("readme.txt");
    if (!services_.shell.openDocument(readMe))
        services_.dialogs.information(QStringLiteral("Не удается открыть файл '%1'.").arg(readMe));
}

// --- Start files --------------------------------------------------------------

void TFormMain::openStartFiles() {
    QStringList files;
    // Arguments starting with '-', such as "-w", are switches; the rest are files to open.
    for (const QString& argument : arguments_)
        if (!argument.startsWith(QLatin1Char('-'))) files << argument;
    if (files.isEmpty()) return;
    {
        // Signals are blocked so that showCataloguePage does not run; the page's state is set by
        // hand just below instead.
        const QSignalBlocker quiet(PanelFilter);
        PanelFilter->setCurrentIndex(GeneralPrice);
    }
    openedPages_[GeneralPrice] = true;
    currentGrid_ = DBGridEhPriceList1;
    currentStatus_ = StatusBar;
    openCatalogue(cataloguePath(), false);
    // Files that do not exist are skipped without a message.
    for (const QString& file : files)
        if (QFileInfo::exists(file)) openHandedOverFile(file);
}

}  // namespace torvix::main_window
