#pragma once

#include <cstdint>
#include <memory>

#include "main_window/form_main.h"

namespace torvix::exchange {
class TForm3;
struct RenewalOutcome;
}  // namespace torvix::exchange

namespace torvix::main_window {

// The catalogue renewal in the main window: "Проверить обновления", the
// renewal and the promotion files at start, the OUTLET layout of an older
// catalogue at the first activation, and what a renewal changes on screen
// (the catalogue, the caption, the running text, the manager's and the
// representative's labels).
class MainWindowRenewal {
public:
    MainWindowRenewal(TFormMain& window, MainWindowServices services);
    ~MainWindowRenewal();
    MainWindowRenewal(const MainWindowRenewal&) = delete;
    MainWindowRenewal& operator=(const MainWindowRenewal&) = delete;

    // "Обновить цену (F3)" of the order line dialog: the changes of one
    // product; true when they were merged into the catalogue.
    bool refreshPrice(std::int64_t productId);
    // After a whole catalogue came (or at the first activation): a catalogue
    // without OUTLET is copied into the current layout and takes the old
    // one's place. True when the catalogue has OUTLET afterwards.
    bool prepareCatalogueTable();

    // "Проверить обновления": the catalogue renewed, or a word that no account is chosen.
    void checkForUpdates();
    // At start: the catalogue renewed for a chosen account, without a word otherwise.
    void renewAtStart();
    // At start, when a settings table arrived: the promotion files renewed.
    void renewPromotions();

    exchange::TForm3& renewalWindow() { return *form3_; }

private:
    void showRenewal(const exchange::RenewalOutcome& outcome);

    TFormMain& window_;
    MainWindowServices services_;
    std::unique_ptr<exchange::TForm3> form3_;
    bool renewed_ = false;
};

}  // namespace torvix::main_window
