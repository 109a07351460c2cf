// The main window's settings window and exchange with the order server:
// "Параметры", "ОТПРАВИТЬ ЗАЯВКУ", the settlements' "Обновить" with its
// countdown, and a representative's customer on the settlements page.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "catalog/price_list/catalogue_grid.h"
#include "catalog/price_list/catalogue_model.h"
#include "core/data_module.h"
#include "core/dataset_table_model.h"
#include "core/log_writer.h"
#include "core/ports.h"
#include "core/table_error.h"
#include "exchange/settlements/picked_customer.h"
#include "exchange/settlements/settlements_retrieval.h"
#include "exchange/submission/order_submission.h"
#include "exchange/transfer/server_client.h"
#include "main_window/form_main.h"
#include "main_window/run_string.h"
#include "settings/form_params.h"
#include "settings/price_columns.h"
#include "widgets/busy_cursor.h"

namespace torvix::main_window {
// Creation order matters: the server client goes first because the submission, the settlements
// retrieval and the settings window all take it by reference. The settlements retrieval must exist
// before the settings hooks are built, since those hooks call into it.
void TFormMain::connectExchange() {
    core::TdmVelmar& dm = services_.dm;
    // One step log, writing to the data module's log file, is shared by the server client, the
    // submission and the settlements retrieval.
    const exchange::StepLog log(dm.settings(),
                                core::LogWriter(dm.paths().logFile, services_.clock, &services_.dialogs));
    serverClient_ =
        std::make_unique<exchange::ServerClient>(dm.deploy(), dm.settings(), services_.dialogs, log);
    submission_ = std::make_unique<exchange::OrderSubmission>(dm, *serverClient_, services_.dialogs,
                                                              services_.clock, log);
    settlements_ =
        std::make_unique<exchange::SettlementsRetrieval>(dm, *serverClient_, services_.dialogs, log);
    // The newest statement is the last row: the grid moves there.
    settlements_->statementsStored = [this] {
        showSettlements();
        // The guard keeps an empty statement list from asking for row -1.
        if (const int rows = settlementsModel_->rowCount(); rows > 0) {
            settlementsGrid_->setCurrentIndex(settlementsModel_->index(rows - 1, 0));
            settlementsGrid_->scrollToBottom();
        }
    };

    connect(sendButton_, &QPushButton::clicked, this, &TFormMain::sendOrder);
    connect(ButtonV, &QPushButton::clicked, this, [this] {
        // Test mode is switched on for any testMode_ of 1 or more. It is set before start() so
        // that the run picks it up.
        settlements_->setTestMode(testMode_ >= 1);
        settlements_->start();
        // The button state, caption and countdown are mirrored right after start(), so the button
        // can be disabled at once.
        followSettlements();
    });
    connect(customerChoice, &QComboBox::currentIndexChanged, this, &TFormMain::representativeCustomerChosen);

    // The settings window receives the poster and script address of the same server client. It
    // reaches back into this window only through settingsHooks().
    params_ = new settings::TFormParams({dm, services_.dialogs, serverClient_->poster(),
                                         serverClient_->scriptUrl({}), kApplicationTitle, settingsHooks()},
                                        this);
    connect(ActionParams, &QAction::triggered, this, [this] {
        params_->exec();
        // The settings may change prices or columns, so both catalogues repaint. Pages 1 and 2 are
        // the order pages, and an order shown there is reread.
        for (catalog::CatalogueModel* model : {generalModel_.get(), outletModel_.get()}) model->repaintAll();
        if (pgcOrders->currentIndex() == 1 || pgcOrders->currentIndex() == 2) showCurrentOrder();
        loadCurrentOrderIndex();
    });
}

settings::MainWindowHooks TFormMain::settingsHooks() {
    settings::MainWindowHooks hooks;
    hooks.setCaption = [this](const QString& caption) { setWindowTitle(caption); };
    hooks.setManagerLabel = [this](const QString& text) { managerLabel->setText(text); };
    hooks.setRepresentativeLabel = [this](const QString& text) { representativeLabel->setText(text); };
    hooks.showRepresentativeCustomers = [this](const std::vector<settings::ListEntry>& customers) {
        // Blocking signals keeps clear() and the refill from calling representativeCustomerChosen
        // for every change of index.
        const QSignalBlocker quiet(customerChoice);
        customerChoice->clear();
        for (const settings::ListEntry& customer : customers)
            customerChoice->addItem(customer.text, QVariant::fromValue<qint64>(customer.value));
        customerChoice->setCurrentIndex(-1);
        customerChoice->setVisible(true);
        customerChoice->setEnabled(true);
        customerLabel->setVisible(true);
        settlements_->setPickedCustomer(std::nullopt);
    };
    hooks.hideRepresentativeCustomers = [this] {
        customerChoice->setVisible(false);
        customerLabel->setVisible(false);
        settlements_->setPickedCustomer(std::nullopt);
    };
    hooks.settlementsChanged = [this] {
        // This is skipped while another page is shown.
        if (PanelFilter->currentIndex() == SettlementsPage) showSettlements();
    };
    hooks.showUpdateMenuItem = [this](bool visible) { checkUpdatesDropDownItem_->setVisible(visible); };
    hooks.columnsChanged = [this] {
        // Only grids whose model already has a dataset are rebound; a grid with none is left as it
        // is.
        for (catalog::CatalogueGrid* grid : {DBGridEhPriceList1, DBGridEhPriceList2})
            if (grid->catalogueModel()->dataset()) bindCatalogueGrid(grid, filterExpressions(grid), false);
    };
    hooks.applyFontSize = [this](int pixels) {
        for (catalog::CatalogueGrid* grid : {DBGridEhPriceList1, DBGridEhPriceList2})
            grid->setCellPixelSize(pixels);
        RXRunString1->setTextPixelSize(pixels);
    };
    hooks.usePhotoFolder = [this](const QString& folder) {
        photos_.setDirectory(folder);
        // A value of -1 matches no record, so the record followed next is not taken as already
        // shown, and its photo comes from the new folder.
        lastShownRecord_ = -1;
        if (currentDataset_ && currentDataset_->active()) {
            currentDataset_->first();
            currentGrid_->followDataset();
        }
    };
    hooks.saleTypeChanged = [this] {
        for (catalog::CatalogueModel* model : {generalModel_.get(), outletModel_.get()}) model->repaintAll();
    };
    return hooks;
}

void TFormMain::sendOrder() {
    changeCurrentOrder([this] {
        // The questions and messages on the way lift it while they wait.
        const widgets::BusyCursor busy;
        // Any nonzero result from send() counts as a changed order, so changeCurrentOrder shows
        // the order again.
        return submission_->send(pgcOrders->currentIndex()) != 0;
    });
}

// A representative picked a customer of his on the settlements page: the
// settlements are asked and shown for that customer.
void TFormMain::representativeCustomerChosen(int index) {
    // A negative index means nothing is selected. The pick is dropped, and the settlements model
    // is not reloaded.
    if (index < 0) {
        settlements_->setPickedCustomer(std::nullopt);
        return;
    }
    try {
        // Filters the settlements to the picked customer as well.
        settlements_->setPickedCustomer(
            exchange::pickCustomer(services_.dm, customerChoice->itemData(index).toLongLong()));
    } catch (const std::runtime_error& e) {
        // After a failed pick the model is still reloaded below, with whatever pick the retrieval
        // kept.
        showTableError(core::errorReason(e));
    }
    settlementsModel_->reload();
}

// The retrieval's outputs on the page, and Timer1 counting its wait.
void TFormMain::followSettlements() {
    ButtonV->setEnabled(settlements_->buttonEnabled());
    if (!settlements_->caption().isEmpty()) settlementsCaption->setText(settlements_->caption());
    if (settlements_->timerRunning()) {
        // Timer1 serves more than one task, so timerTask_ records that it is counting the
        // settlements wait now.
        timerTask_ = TimerTask::SettlementsWait;
        // The timer is started only when idle, so repeated calls do not restart the running
        // one-second interval.
        if (!Timer1->isActive()) Timer1->start(1000);
    } else if (timerTask_ == TimerTask::SettlementsWait) {
        Timer1->stop();
    }
}

void TFormMain::settlementsTick() {
    // Each tick advances the retrieval's countdown. followSettlements then stops Timer1 once the
    // retrieval reports that its timer is no longer running.
    settlements_->tick();
    followSettlements();
}

}  // namespace torvix::main_window
