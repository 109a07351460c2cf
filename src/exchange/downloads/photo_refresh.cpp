/*
 * Brings one product photo up to date in three steps, each run only when the one before found a
 * difference. It compares the local size with the catalogue, then asks the server for the size
 * with a HEAD request, then fetches the body. It checks the body with isInstallablePhoto and
 * installs it through the background download's own temporary file.
 */
#include "exchange/downloads/photo_refresh.h"

#include "core/ports.h"
#include "exchange/downloads/photo_answer.h"
#include "exchange/downloads/photo_files.h"

namespace torvix::exchange {

PhotoRefresh::PhotoRefresh(QString photoDirectory, std::function<QString(std::int64_t code)> photoUrlOf,
                           TransferOptions options, const core::Clock& clock)
    : directory_(std::move(photoDirectory)),
      photoUrlOf_(std::move(photoUrlOf)),
      options_(std::move(options)),
      clock_(clock) {}

PhotoOutcome PhotoRefresh::refresh(const PhotoEntry& entry, const TransferObserver* observer) const {
    const QString photo = photoFile(directory_, entry.product);
    const std::int64_t localSize = localFileSize(photo);
    // localFileSize gives 0 for a missing file, so a missing photo with an unknown catalogue size
    // (0) also counts as matching and sends nothing.
    if (localSize == entry.expectedSize) return PhotoOutcome::MatchesCatalogue;

    TransferOptions options = options_;
    if (observer) options.observer = observer;
    // The time-stamped address differs on each call, so the HEAD and GET ask the same fresh
    // address.
    const QString url = withCacheBuster(photoUrlOf_(entry.product), clock_.now().time());
    const TransferReply probe = headRequest(url, options);
    if (probe.error || !probe.contentLength) return PhotoOutcome::NotOnServer;
    // localSize >= 1 keeps a missing file from matching a server size of 0.
    if (localSize >= 1 && localSize == *probe.contentLength) return PhotoOutcome::MatchesServer;

    const TransferReply reply = getRequest(url, options);
    if (reply.error || reply.aborted) return PhotoOutcome::NotFetched;
    // The body is held to the size the HEAD request stated, so a cut-off answer is refused.
    if (!isInstallablePhoto(reply.body, *probe.contentLength)) return PhotoOutcome::NotAPhoto;
    const QString temporary = backgroundPhotoTemporaryFile(directory_, entry.product);
    return installPhoto(reply.body, temporary, photo) ? PhotoOutcome::Fetched : PhotoOutcome::NotFetched;
}

}  // namespace torvix::exchange
