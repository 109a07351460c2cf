/*
 * Fetches one file in two requests: a HEAD for its size, then a GET only when that size reaches
 * kSmallestFile. It sorts the result into a DownloadOutcome. The body is held in memory and is
 * written only after the error-page and caller checks pass. abortRequested_ is asked before any
 * request and again once the body has arrived.
 */
#include "exchange/downloads/file_download.h"

#include <QSaveFile>

#include "core/ports.h"
#include "exchange/transfer/reply_text.h"

namespace torvix::exchange {
namespace {

// QSaveFile replaces the target only when commit succeeds, so a failed open or write leaves the
// old file.
bool writeWhole(const QString& target, const QByteArray& body) {
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(body);
    return file.commit();
}

}  // namespace

FileDownload::FileDownload(TransferOptions options, StepLog log, const core::Clock& clock,
                           std::function<bool()> abortRequested)
    : options_(std::move(options)),
      log_(std::move(log)),
      clock_(clock),
      abortRequested_(std::move(abortRequested)) {}

DownloadResult FileDownload::download(const QString& url, const QString& target, std::int64_t localSize,
                                      const AnswerCheck& isTheFile) const {
    const auto aborted = [this] { return abortRequested_ && abortRequested_(); };
    if (aborted()) return {DownloadOutcome::Aborted, 0};
    const QString address = withCacheBuster(url, clock_.now().time());
    log_.write(QStringLiteral("1:DwnldStart ") + address);

    const TransferReply probe = headRequest(address, options_);
    // A failed probe or a missing length gives 0, which is under kSmallestFile, so no GET is made
    // and the result is NotFound.
    const std::int64_t size = probe.error ? 0 : probe.contentLength.value_or(0);
    log_.write(QStringLiteral("2:DwnldStart ") + QString::number(size));
    if (localSize > 0 && localSize == size) return {DownloadOutcome::Current, 0};

    log_.write(QStringLiteral("3:DwnldStart"));
    QByteArray body;
    if (size >= kSmallestFile) {
        TransferReply reply = getRequest(address, options_);
        if (!reply.error && !reply.aborted) body = std::move(reply.body);
    }
    log_.write(QStringLiteral("4:DwnldStart ") + QString::number(body.size()));

    DownloadResult result;
    // A stop during the GET yields NotFound, not Aborted.
    if (body.isEmpty() || aborted()) {
        result.outcome = DownloadOutcome::NotFound;
    } else if (isErrorPage(body)) {
        return {DownloadOutcome::ErrorPage, 0};
    } else if (isTheFile && !isTheFile(body, size)) {
        result.outcome = DownloadOutcome::Refused;
    } else if (writeWhole(target, body)) {
        result = {DownloadOutcome::Saved, body.size()};
    } else {
        result.outcome = DownloadOutcome::WriteFailed;
    }
    log_.write(QStringLiteral("5:DwnldStart"));
    return result;
}

}  // namespace torvix::exchange
