/*
 * The window's work starts from showEvent through a zero-delay timer to FormActivate, which
 * chooses the job by Tag. One job is the OUTLET copy. The other is the promotion files followed,
 * in Renewal mode, by the catalogue renewal. Each job ends in reject(), and done() clears busy_
 * and shows the price grid again however the window closes. PriceRenewal reports through Label2
 * and ProgressBar1, and processEvents lets a press of "Прервать" reach Button1Click during a
 * transfer.
 */
#include "exchange/renewal/renewal_window.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>

#include "core/data_module.h"
#include "core/log_writer.h"
#include "core/ports.h"
#include "core/table_error.h"
#include "exchange/renewal/catalogue_preparation.h"
#include "exchange/renewal/promotion_files.h"
#include "exchange/transfer/server_address.h"
#include "storage/store_error.h"

namespace torvix::exchange {
namespace {

const QString kChecking = QStringLiteral("Проверка обновлений...");

void processEvents() {
    QCoreApplication::processEvents();
}

}  // namespace

TForm3::TForm3(RenewalWindowServices services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint),
      services_(services),
      log_(services.dm.settings(),
           core::LogWriter(services.dm.paths().logFile, services.clock, &services.dialogs)),
      renewal_(services.dm, services.dialogs, log_) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Torvix 2.0.5"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(kChecking);
    QFont big = Label1->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    Label1->setFont(big);
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = new QLabel;
    Label2->setAlignment(Qt::AlignCenter);
    ProgressBar1 = new QProgressBar;
    ProgressBar1->setTextVisible(false);
    Button1 = new QPushButton(QStringLiteral("Прервать"));
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(ProgressBar1);
    layout->addWidget(Button1, 0, Qt::AlignCenter);
    setFixedSize(360, 160);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);

    // Without processEvents the window would neither repaint nor take the button's click while the
    // renewal runs.
    renewal_.setDisplay({.smallStatus = [this](const QString& text) { Label2->setText(text); },
                         .progressMaximum = [this](int maximum) { ProgressBar1->setMaximum(maximum); },
                         .progressPosition = [this](int position) { ProgressBar1->setValue(position); },
                         .processEvents = processEvents});
}

void TForm3::renewCatalogue(std::int64_t productId) {
    Tag = Mode::Renewal;
    TVRKD = productId;
    // exec() returns only once the work has closed the window.
    exec();
}

void TForm3::renewPromotions() {
    Tag = Mode::PromotionsOnly;
    exec();
}

bool TForm3::copyIntoOutletLayout() {
    // busy_ and copied_ are set before exec(), so an earlier success is not returned and the
    // window shows the copy's label without the button.
    busy_ = true;
    copied_ = false;
    Button1->setVisible(false);
    Label1->setText(QStringLiteral("Подготовка таблицы..."));
    Tag = Mode::OutletLayout;
    exec();
    return copied_;
}

void TForm3::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The work runs once the window is on the screen, inside its own loop.
    QTimer::singleShot(0, this, &TForm3::FormActivate);
}

void TForm3::FormActivate() {
    // OutletLayout is tested before busy_, because copyIntoOutletLayout sets busy_ before showing
    // the window.
    if (Tag == Mode::OutletLayout) {
        copyInPlace();
        return;
    }
    // A second activation while the work runs starts nothing.
    if (busy_) return;
    renewInPlace();
}

void TForm3::renewInPlace() {
    busy_ = true;
    log_.write(QStringLiteral("0:LogStart"));
    emit priceGridShown(false);
    // "Прервать" is disabled while the promotion files are fetched and enabled again for the
    // catalogue transfer.
    Button1->setEnabled(false);
    fetchPromotionFiles();
    Button1->setEnabled(true);
    // PromotionsOnly, or Aborted after a press during the transfer, skips the catalogue renewal.
    if (Tag == Mode::Renewal) {
        if (const std::optional<RenewalOutcome> outcome = renewal_.RenewPriceOrder(TVRKD))
            emit catalogueRenewed(*outcome);
    }
    // Closed at once rather than by a posted event, which could reach a later showing.
    reject();
}

void TForm3::fetchPromotionFiles() {
    const core::TdmVelmar& dm = services_.dm;
    const QString directory = dm.paths().dataDirectory;
    const QTime now = services_.clock.now().time();
    // The result for Actions.d is not used; only the notes file's result leads to a signal.
    fetchPromotionFile({webUrl(dm.deploy(), QStringLiteral("/img/Actions.d")),
                        directory + QStringLiteral("Actions.d"), false},
                       dm.currentCataloguePath(), now, log_);
    processEvents();
    const bool notes = fetchPromotionFile({webUrl(dm.deploy(), QStringLiteral("/img/Akcii.txt")),
                                           directory + QStringLiteral("Akcii.txt"), true},
                                          dm.currentCataloguePath(), now, log_);
    if (notes) emit catalogueNotesRenewed();
}

void TForm3::copyInPlace() {
    // Tag goes back to Renewal, so a later showing renews unless the caller sets another mode.
    Tag = Mode::Renewal;
    emit catalogueGridsEnabled(false);
    try {
        exchange::copyIntoOutletLayout(services_.dm.paths().dataDirectory,
                                       {[this](int records) { ProgressBar1->setMaximum(records); },
                                        [this](int copied) {
                                            ProgressBar1->setValue(copied);
                                            processEvents();
                                        }});
        // Reached only when the copy threw nothing; both caught error kinds show the same message
        // and leave copied_ false.
        copied_ = true;
    } catch (const storage::StoreError& e) {
        services_.dialogs.error(QStringLiteral("Каталог не переведен на новый формат: ") +
                                core::errorReason(e));
    } catch (const std::filesystem::filesystem_error& e) {
        services_.dialogs.error(QStringLiteral("Каталог не переведен на новый формат: ") +
                                core::errorReason(e));
    }
    // The window is restored for renewals: button, label and busy_.
    Button1->setVisible(true);
    busy_ = false;
    Label1->setText(kChecking);
    // IsFieldOutlet is set only after a successful copy.
    if (copied_) services_.dm.settings().setValue(QStringLiteral("IsFieldOutlet"), QStringLiteral("1"));
    emit catalogueGridsEnabled(true);
    reject();
}

void TForm3::Button1Click() {
    // Tag becomes Aborted, so renewInPlace does not start the catalogue renewal after the current
    // step returns.
    Tag = Mode::Aborted;
    renewal_.abort();
    reject();
}

void TForm3::done(int result) {
    // busy_ is cleared here as well, so a window closed by Escape or by "Прервать" can renew again
    // when shown next.
    busy_ = false;
    emit priceGridShown(true);
    QDialog::done(result);
}

}  // namespace torvix::exchange
