#include "exchange/downloads/background_thread.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QSemaphore>

#include "exchange/downloads/update_offer.h"

namespace torvix::exchange {
namespace {

constexpr int kStopCheckMs = 50;

}  // namespace

TMyThread::TMyThread(TMyThreadHooks hooks) : hooks_(std::move(hooks)) {
    stopWatch_.abortRequested = [this] { return stopping_.load(); };
}

TMyThread::~TMyThread() {
    stopping_ = true;
    Mode = Work::Idle;
    wait();
}

void TMyThread::setPhotoDownload(PhotoWorkList list, std::unique_ptr<PhotoRefresh> refresh) {
    photos_ = std::move(list);
    refresh_ = std::move(refresh);
}

QString TMyThread::progressText(std::size_t index, std::size_t count) {
    const double percent =
        count > 1 ? static_cast<double>(index) * 100.0 / static_cast<double>(count - 1) : 0.0;
    return QString::asprintf("Загрузка фотографий запчастей. Обработано %.2f %%", percent);
}

void TMyThread::run() {
    if (isInterruptionRequested()) return;
    const Work mode = Mode;
    if (mode == Work::UpdateCheck || mode == Work::CatalogueCheck)
        checkForUpdate(mode);
    else if (mode == Work::PhotoDownload)
        downloadPhotos();
    // An ended thread is idle, so the menu starts a photo download rather
    // than taking the click for a stop request.
    Mode = Work::Idle;
}

void TMyThread::checkForUpdate(Work mode) {
    if (mode == Work::UpdateCheck) {
        const QFileInfo program(updateCheck_.programFile);
        const std::int64_t localSize = program.exists() ? program.size() : -1;
        TransferOptions options = updateCheck_.options;
        options.observer = &stopWatch_;
        const TransferReply reply = headRequest(updateCheck_.publishedUrl, options);
        if (reply.error || !reply.contentLength) return;
        if (offersProgramUpdate(localSize, reply.contentLength)) runOnWindowSide(hooks_.offerUpdate);
    }
    runOnWindowSide(hooks_.startupCatalogueCheck);
}

void TMyThread::downloadPhotos() {
    const std::size_t count = photos_.size();
    for (std::size_t i = 0; i < count && Mode == Work::PhotoDownload; ++i) {
        if (hooks_.showStatus) postToWindowSide(std::bind(hooks_.showStatus, progressText(i, count)));
        if (refresh_) refresh_->refresh(photos_[i], &stopWatch_);
    }
    // Idle before the user hears of the end: a click right after the box
    // starts a download anew instead of being taken for a stop request.
    Mode = Work::Idle;
    if (hooks_.setMenuCaption)
        postToWindowSide(
            std::bind(hooks_.setMenuCaption, QStringLiteral("Фоновая загрузка всех фотографий")));
    runOnWindowSide(hooks_.photosFinished);
}

// A blocking queued call of our own: the worker waits for the window side
// but gives up once the thread object is being destroyed, so destroying it
// on the window side never waits for a call that can no longer run.
void TMyThread::runOnWindowSide(const std::function<void()>& hook) {
    if (!hook || stopping_) return;
    auto done = std::make_shared<QSemaphore>();
    QMetaObject::invokeMethod(
        this,
        [hook, done] {
            hook();
            done->release();
        },
        Qt::QueuedConnection);
    while (!done->tryAcquire(1, kStopCheckMs))
        if (stopping_) return;
}

void TMyThread::postToWindowSide(std::function<void()> call) {
    if (!stopping_) QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

}  // namespace torvix::exchange
