#pragma once

#include <QElapsedTimer>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "exchange/renewal/catalogue_merge.h"
#include "exchange/renewal/customer_news.h"
#include "exchange/transfer/form.h"
#include "exchange/transfer/step_log.h"

namespace torvix::core {
class Dialogs;
class TdmVelmar;
}  // namespace torvix::core

namespace torvix::exchange {

struct TransferObserver;

// How the renewal window follows the work; every member is optional.
struct RenewalDisplay {
    std::function<void(const QString& text)> smallStatus;
    std::function<void(int maximum)> progressMaximum;
    std::function<void(int position)> progressPosition;
    // Lets the window repaint and "Прервать" be pressed.
    std::function<void()> processEvents;
};

// A catalogue renewal that came through: what changed and what the window
// shows anew.
struct RenewalOutcome {
    MergeCounts counts;
    bool catalogueSaved = false;  // product.d or Comments.d was written
    NewsForWindow news;
};

// The catalogue renewal: the request to the order server, the transfer with
// its progress and stop, the archive, and the merge of the change file into
// product.d and Comments.d with the customer's news after it.
class PriceRenewal {
public:
    static constexpr const char* kVersion = "2.0.5.2";
    // The archive's one member that is unpacked: the change file merged.
    static constexpr const char* kChangeFile = "tmpdwnld.xml";
    // The change file can take the server a while, so an answer may keep
    // still longer than a form's answer; still, a dead connection ends.
    static constexpr std::chrono::milliseconds kReadTimeout{30000};

    PriceRenewal(core::TdmVelmar& dm, core::Dialogs& dialogs, StepLog log);

    void setDisplay(RenewalDisplay display) { display_ = std::move(display); }
    // "Прервать": the running transfer ends at its next step and its failure
    // is not shown. Cleared by the next request.
    void abort() { aborted_ = true; }
    bool aborted() const { return aborted_; }

    // The request for the changes of one product, or of all (0); the merge
    // when the archive came. Nothing when the catalogue was left unchanged.
    std::optional<RenewalOutcome> RenewPriceOrder(std::int64_t productId);
    // Posts the form; with unpack, the zip answer is unpacked into the data
    // directory. "!!!" on success, empty when it failed (already shown).
    QString GetHTTP(const QString& url, const Form& form, bool unpack);
    // Merges "tmpdwnld.xml" of the data directory. A change file that cannot
    // be read, or a table that cannot be opened, is shown and changes nothing.
    std::optional<RenewalOutcome> RenewPriceOrder0();

    Form renewalForm(std::int64_t productId) const;

private:
    TransferObserver progressObserver(QElapsedTimer& started);
    bool unpackReply(const QByteArray& body);
    void storeNews(const QByteArray& tail, RenewalOutcome& outcome);

    core::TdmVelmar& dm_;
    core::Dialogs& dialogs_;
    StepLog log_;
    RenewalDisplay display_;
    bool aborted_ = false;
};

// The transfer speed as the window shows it: "Скорость доступа 12.34 Кб/с".
QString speedText(double kilobytesPerSecond);

}  // namespace torvix::exchange
