#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "exchange/transfer/form.h"
#include "exchange/transfer/step_log.h"

namespace torvix::core {
class Dialogs;
class TdmVelmar;
}  // namespace torvix::core

namespace torvix::exchange {

class ServerClient;

// The customer a sales representative picked on the settlements page, with
// the form prepared for him.
struct PickedCustomer {
    std::int64_t number = 0;  // the customer's ID_POK
    Form form;
};

// "Обновить" on the settlements page: one request, and while the server is
// still preparing the statements, two more a minute apart, counted down by
// the main window's timer. The window drives it with start() and tick() and
// shows what the outputs say after each call.
class SettlementsRetrieval {
public:
    static constexpr int kRetries = 2;
    static constexpr int kWaitSeconds = 60;

    SettlementsRetrieval(core::TdmVelmar& dm, const ServerClient& server, core::Dialogs& dialogs,
                         StepLog log);

    // TESTMODE of velmar.ini as the main window read it when activated.
    void setTestMode(bool testMode) { testMode_ = testMode; }
    // The representative's pick of the client list; nothing when the list has no selection.
    void setPickedCustomer(std::optional<PickedCustomer> picked) { picked_ = std::move(picked); }

    // ButtonVClick.
    void start();
    // Timer1Timer, settlements branch: once a second while timerRunning().
    void tick();

    // The page's caption label; empty until a retrieval sets one.
    const QString& caption() const { return caption_; }
    bool buttonEnabled() const { return buttonEnabled_; }
    // Timer1 should run at 1000 ms for the settlements.
    bool timerRunning() const { return timerRunning_; }
    // Called after VR.d got new statements, so the grid reads them anew.
    std::function<void()> statementsStored;

private:
    void attempt();
    // The form of one attempt; nothing when a representative has no customer to ask for.
    std::optional<Form> form() const;
    std::int64_t customerNumber() const;
    void endFailed();

    core::TdmVelmar& dm_;
    const ServerClient& server_;
    core::Dialogs& dialogs_;
    StepLog log_;
    bool testMode_ = false;
    std::optional<PickedCustomer> picked_;

    int retriesLeft_ = 0;
    int secondsWaited_ = 0;
    std::int64_t preparedAt_ = 0;
    QString caption_;
    bool buttonEnabled_ = true;
    bool timerRunning_ = false;
};

}  // namespace torvix::exchange
