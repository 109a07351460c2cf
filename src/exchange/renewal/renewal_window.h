#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>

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

// What the renewal window changes in the main window; a hook left empty is
// not called.
struct RenewalWindowHooks {
    std::function<void(bool visible)> showPriceGrid;         // hidden while the window is open
    std::function<void(bool enabled)> enableCatalogueGrids;  // off while the catalogue is copied
    std::function<void()> catalogueNotesRenewed;             // the running text's notes came anew
    std::function<void(const RenewalOutcome& outcome)> catalogueRenewed;
};

// "Torvix 2.0.5": the small window that stays on top while the promotion
// files and the catalogue are renewed, or an older catalogue is copied into
// the OUTLET layout. It does its work when it is shown and closes itself.
class TForm3 : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRenewal = 0;
    static constexpr int kPromotionsOnly = 2;
    static constexpr int kOutletLayout = 333;
    static constexpr int kAborted = 9;

    TForm3(RenewalWindowServices services, RenewalWindowHooks hooks, QWidget* parent = nullptr);

    // The promotion files, then the catalogue's changes (of one product, or all for 0).
    void renewCatalogue(std::int64_t productId);
    void renewPromotions();
    // The older catalogue copied into "product_0.d"; true when the copy is made.
    bool copyIntoOutletLayout();

    int Tag = kRenewal;
    std::int64_t TVRKD = 0;
    bool busy() const { return busy_; }

    QLabel* Label1 = nullptr;  // "Проверка обновлений..."
    QLabel* Label2 = nullptr;  // the transfer's speed, "Обработка архива ..."
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* Button1 = nullptr;  // "Прервать"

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
    RenewalWindowHooks hooks_;
    StepLog log_;
    PriceRenewal renewal_;
    bool busy_ = false;
    bool copied_ = false;
};

}  // namespace torvix::exchange
