/*
 * Runs the settlements request as a small state machine driven by start and tick. start checks
 * that there is a customer to ask for and makes the first attempt. Each attempt posts the form and
 * either stores the statements or, while the server is not ready, arms a countdown. tick counts
 * the seconds and, after each wait, lowers retriesLeft_ and attempts again. After each call the
 * window reads caption_, buttonEnabled_ and timerRunning_.
 */
#include "exchange/settlements/settlements_retrieval.h"

#include <pugixml.hpp>

#include "core/data_module.h"
#include "core/ports.h"
#include "core/time_stamp.h"
#include "exchange/settlements/settlements_reply.h"
#include "exchange/settlements/settlements_table.h"
#include "exchange/transfer/reply_text.h"
#include "exchange/transfer/server_client.h"

namespace torvix::exchange {
namespace {

constexpr int kRepresentative = 3;

}  // namespace

SettlementsRetrieval::SettlementsRetrieval(core::TdmVelmar& dm, const ServerClient& server,
                                           core::Dialogs& dialogs, StepLog log)
    : dm_(dm), server_(server), dialogs_(dialogs), log_(std::move(log)) {}

void SettlementsRetrieval::start() {
    const bool representative = dm_.customer().type == kRepresentative;
    // Every customer needs a nonzero client id; a representative (type 3) also needs a picked
    // customer.
    if (dm_.settings().klientId() == 0 || (representative && !picked_)) {
        dialogs_.message(representative ? QStringLiteral("Не выбран клиент !")
                                        : QStringLiteral("В настройках не задан код и пароль клиента !"));
        return;
    }
    buttonEnabled_ = false;
    retriesLeft_ = kRetries;
    attempt();
}

void SettlementsRetrieval::tick() {
    // A wait ends on the tick after sixty counted seconds; retriesLeft_ drops before the attempt,
    // so the last retry runs with 0 left and three requests are made in all.
    if (secondsWaited_ >= kWaitSeconds) {
        timerRunning_ = false;
        --retriesLeft_;
        attempt();
        return;
    }
    timerRunning_ = true;
    // The countdown covers every wait still ahead: with 2 retries left and 10 seconds waited it
    // shows 110 seconds.
    caption_ = QStringLiteral("Получение взаиморасчетов с ") + core::formatStamp(preparedAt_) +
               QStringLiteral(". Осталось ") + QString::number(retriesLeft_ * kWaitSeconds - secondsWaited_) +
               QStringLiteral(" сек.");
    ++secondsWaited_;
}

std::optional<Form> SettlementsRetrieval::form() const {
    const core::CustomerContext& customer = dm_.customer();
    if (customer.type == kRepresentative) {
        // A picked customer whose number is 0 has no form either, and the attempt fails.
        if (!picked_ || picked_->number == 0) return std::nullopt;
        return picked_->form;
    }
    // Other customers send supplier 1 and representative 0, together with their own idPok, client
    // id, account and login.
    return Form{
        {QStringLiteral("ID_POST"), QStringLiteral("1")},
        {QStringLiteral("ID_POK"), QString::number(customer.idPok)},
        {QStringLiteral("ID_ACCOUNT"), QString::number(dm_.settings().klientId())},
        {QStringLiteral("ACCOUNT"), customer.account.trimmed()},
        {QStringLiteral("LOGIN"), customer.login.trimmed()},
        {QStringLiteral("ID_TP"), QStringLiteral("0")},
    };
}

std::int64_t SettlementsRetrieval::customerNumber() const {
    // Called only after form() returned a form, so for a representative picked_ is set here.
    return dm_.customer().type == kRepresentative ? picked_->number : dm_.customer().idPok;
}

// Whatever went wrong was shown; the user may try again.
void SettlementsRetrieval::endFailed() {
    timerRunning_ = false;
    buttonEnabled_ = true;
}

void SettlementsRetrieval::attempt() {
    const std::optional<Form> request = form();
    if (!request) return endFailed();
    const QString path =
        testMode_ ? QStringLiteral("/TST/getVzaimorasch.php") : QStringLiteral("/getVzaimorasch.php");
    const QByteArray answer = server_.post(server_.scriptUrl(path), *request);
    pugi::xml_document document;
    // An empty answer or a lone "*" ends the attempt without a message; an answer that is not
    // well-formed was already shown by readReplyDocument.
    if (answer.isEmpty() || answer == "*" || !readReplyDocument(answer, document, dialogs_))
        return endFailed();
    const SettlementsReply reply = readSettlementsReply(document);
    preparedAt_ = reply.preparedAt;

    if (reply.notReady()) {
        log_.write(QStringLiteral("00:GetVR %1. %2").arg(retriesLeft_).arg(secondsWaited_));
        // With retries left, the countdown restarts from 0; after the last retry the attempt fails
        // with a caption saying so.
        if (retriesLeft_ != 0) {
            secondsWaited_ = 0;
            timerRunning_ = true;
        } else {
            endFailed();
            caption_ = QStringLiteral("Не удалось получить взаиморасчеты !");
        }
        return;
    }
    replaceStatements(dm_.vtSettlements, dm_.customer().idPost, customerNumber(), reply.statements);
    buttonEnabled_ = true;
    timerRunning_ = false;
    retriesLeft_ = 0;
    // The caption shows the first statement's time stamp, or the server's preparation time when
    // there are no statements.
    const std::int64_t shownAt = reply.statements.empty() ? reply.preparedAt : reply.statements.front().dt;
    caption_ = QStringLiteral("Взаиморасчеты с ") + core::formatStamp(shownAt);
    // The callback may be unset, and then nothing is called.
    if (statementsStored) statementsStored();
}

}  // namespace torvix::exchange
