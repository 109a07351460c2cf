#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "exchange/transfer/http_transfer.h"
#include "exchange/transfer/step_log.h"

namespace torvix::core {
class Clock;
}

// One file of the download window: its size asked first, then the file
// fetched whole and written only once all of it has arrived.
namespace torvix::exchange {

enum class DownloadOutcome {
    Aborted,    // "Прервать" came first; nothing was asked
    Current,    // the local file already has the published size
    NotFound,   // no file (or one under 1000 bytes), a failed transfer or an abort
    ErrorPage,  // an HTML page came instead of the file
    Refused,    // what came is not the file the caller asked for
    Saved,
    WriteFailed,  // the file came but the target could not be written
};

struct DownloadResult {
    DownloadOutcome outcome = DownloadOutcome::NotFound;
    std::int64_t bytes = 0;  // saved to the target
};

class FileDownload {
public:
    // A published size below this means the file is not there.
    static constexpr std::int64_t kSmallestFile = 1000;

    // options: the window's client (user agent, language, time-outs, progress).
    FileDownload(TransferOptions options, StepLog log, const core::Clock& clock,
                 std::function<bool()> abortRequested);

    // Whether an answer is the file asked for, given the size the server stated.
    using AnswerCheck = std::function<bool(const QByteArray& answer, std::int64_t statedSize)>;

    // Probes the size of the address (with "?rndtm="), stops when the local
    // size is above 0 and equals it, else GETs the file and, unless it is an
    // error page or isTheFile refuses it, writes it to the target through a
    // temporary file, so the target is either the whole answer or what it was
    // before.
    DownloadResult download(const QString& url, const QString& target, std::int64_t localSize,
                            const AnswerCheck& isTheFile = {}) const;

private:
    TransferOptions options_;
    StepLog log_;
    const core::Clock& clock_;
    std::function<bool()> abortRequested_;
};

}  // namespace torvix::exchange
