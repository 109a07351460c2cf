#pragma once

#include <QDialog>
#include <cstdint>

#include "exchange/renewal/price_renewal.h"
#include "exchange/transfer/step_log.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace torvix::core {
class Clock;
class Dialogs;
class TdmVelmar;
}  // namespace torvix::core

namespace torvix::exchange {

struct RenewalWindowServices {
    core::TdmVelmar& dm;
    core::Dialogs& dialogs;
    const core::Clock& clock;
};

// "Torvix 2.0.5": the small window that stays on top while the promotion
// files and the catalogue are renewed, or an older catalogue is copied into
// the OUTLET layout. It does its work when it is shown and closes itself.
class TForm3 : public QDialog {
    Q_OBJECT
public:
    // What the window is doing, by the tag numbers it has always carried.
    enum class Mode {
        Renewal = 0,         // the promotion files, then the catalogue's changes
        PromotionsOnly = 2,  // the promotion files at start
        OutletLayout = 333,  // an older catalogue copied into the OUTLET layout
        Aborted = 9,         // "Прервать" was pressed
    };

    explicit TForm3(RenewalWindowServices services, QWidget* parent = nullptr);

    // The promotion files, then the catalogue's changes (of one product, or all for 0).
    void renewCatalogue(std::int64_t productId);
    void renewPromotions();
    // The older catalogue copied into "product_0.d"; true when the copy is made.
    bool copyIntoOutletLayout();

    Mode Tag = Mode::Renewal;
    std::int64_t TVRKD = 0;
    bool busy() const { return busy_; }

    QLabel* Label1 = nullptr;  // "Проверка обновлений..."
    QLabel* Label2 = nullptr;  // the transfer's speed, "Обработка архива ..."
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* Button1 = nullptr;  // "Прервать"

signals:
    // What the main window changes while the window works.
    void priceGridShown(bool visible);         // hidden while the window is open
    void catalogueGridsEnabled(bool enabled);  // off while the catalogue is copied
    void catalogueNotesRenewed();              // the running text's notes came anew
    void catalogueRenewed(const torvix::exchange::RenewalOutcome& outcome);

protected:
    void showEvent(QShowEvent* event) override;
    // However the window closes: its own close, "Прервать", Escape.
    void done(int result) override;

private:
    void FormActivate();
    void Button1Click();
    void renewInPlace();
    void copyInPlace();
    void fetchPromotionFiles();

    RenewalWindowServices services_;
    StepLog log_;
    PriceRenewal renewal_;
    bool busy_ = false;
    bool copied_ = false;
};

}  // namespace torvix::exchange
