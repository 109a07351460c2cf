/*
 * Runs the download window's jobs on the calling thread without touching widgets: each change goes
 * into display_ and is announced through hooks_.displayChanged. ActionDownloadExecute picks the
 * job by Tag and returns only when that job has ended. Every file passes through download(), which
 * wraps files_ and sets the labels and failed_. observer_ feeds the bar and the speed text and
 * calls processEvents mid-transfer, so Button1Click can set abort_, which observer_ and files_
 * both read.
 */
#include "exchange/downloads/download_session.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cmath>

#include "core/data_module.h"
#include "core/log_writer.h"
#include "core/ports.h"
#include "core/table_files.h"
#include "exchange/downloads/download_client.h"
#include "exchange/downloads/photo_answer.h"
#include "exchange/downloads/photo_files.h"
#include "exchange/downloads/setup_signature.h"
#include "exchange/downloads/zlib_inflate.h"
#include "exchange/renewal/price_renewal.h"
#include "exchange/transfer/server_address.h"
#include "storage/store_error.h"

namespace torvix::exchange {
namespace {

// A catalogue or comments archive under its smallest counts as failed. Promotions replace
// Actions.d only above kLargestFaultyPromotions: 10000 bytes do, 9999 do not. A setup under
// kSmallestSetup is not put in place.
constexpr std::int64_t kSmallestCatalogue = 1000000;
constexpr std::int64_t kSmallestComments = 500000;
constexpr std::int64_t kLargestFaultyPromotions = 9999;
constexpr std::int64_t kSmallestSetup = 1000000;
constexpr int kOpeningDelayMs = 300;

// A table that cannot be read counts as having OUTLET, so prepareCatalogue runs only for a
// readable product.d without the field.
bool hasOutlet(const QString& catalogue) {
    try {
        return core::table_files::hasField(catalogue, "OUTLET");
    } catch (const storage::StoreError&) {
        return true;  // no table to make over
    }
}

}  // namespace

// files_ gets the shared options with &observer_ attached; the callbacks in the body are set
// before any transfer can call them.
DownloadSession::DownloadSession(DownloadServices services, DownloadHooks hooks)
    : services_(services),
      hooks_(std::move(hooks)),
      log_(services.dm.settings(),
           core::LogWriter(services.dm.paths().logFile, services.clock, &services.dialogs)),
      files_(
          [this] {
              TransferOptions options = downloadClientOptions();
              options.observer = &observer_;
              return options;
          }(),
          log_, services.clock, [this] { return abort_; }) {
    // Each transfer restarts the speed clock. In the all-photos job the bar counts photos, so the
    // byte size does not become its maximum.
    observer_.begin = [this](std::int64_t expected) {
        transferStarted_.start();
        if (Tag != kAllPhotos) display_.progressMaximum = std::max<std::int64_t>(expected, 0);
        changed();
    };
    observer_.progress = [this](std::int64_t bytes) {
        if (hooks_.processEvents) hooks_.processEvents();
        // Kb per second since begin: 512000 bytes after 2000 ms give 500 / 2 = 250; at 0 ms the
        // speed stays 0. The bar follows bytes only in the catalogue and current-photo jobs.
        const double seconds = static_cast<double>(transferStarted_.elapsed()) / 1000.0;
        const double speed = seconds > 0 ? static_cast<double>(bytes) / 1024.0 / seconds : 0.0;
        speedText_ = speedText(speed);
        if (Tag != kProgram && Tag != kAllPhotos) display_.progressPosition = bytes;
        changed();
    };
    // The speed text stays for the count of files that follows.
    observer_.end = [this] {
        // In the all-photos job the position is the count of photos handled, so it is kept.
        if (Tag != kAllPhotos) display_.progressPosition = 0;
        changed();
    };
    observer_.abortRequested = [this] { return abort_; };
}

// The photo opening runs the current-photo button at once and leaves the buttons as they are. The
// all-photos and program openings disable the buttons first and run their button after
// kOpeningDelayMs. Any other Tag gives -1.
int DownloadSession::FormShow(int* delayMs) {
    log_.write(QStringLiteral("0:DwnldStart"));
    *delayMs = 0;
    if (Tag == kPhotoOpening) return kCurrentPhoto;
    if (Tag != kAllPhotosOpening && Tag != kProgramOpening) return -1;
    display_.downloadButtonsEnabled = false;
    display_.abortEnabled = true;
    display_.closeEnabled = false;
    changed();
    *delayMs = kOpeningDelayMs;
    return Tag == kAllPhotosOpening ? kAllPhotos : kProgram;
}

void DownloadSession::ActionDownloadExecute(int buttonTag) {
    // "Прервать" enables the buttons while the stopped work is still
    // unwinding; a second download does not start inside it.
    if (running_) return;
    display_.label2.clear();
    abort_ = false;
    // Opened with 555 and called with 3, openingMode_ becomes 555 and Tag becomes 3. A later click
    // moves the previous button tag into openingMode_, so downloadCurrentPhoto treats only the
    // first run as the photo opening.
    if (Tag < 999) {
        openingMode_ = Tag;
        Tag = buttonTag;
    }
    // A blank or whitespace-only ImagesPath ends the photo jobs here, with the buttons enabled and
    // running_ never set.
    if ((Tag == kAllPhotos || Tag == kCurrentPhoto) && photoDirectory().trimmed().isEmpty()) {
        setLabel1(QStringLiteral("В настройках не указан каталог для фотографий !"));
        enableButtons();
        return;
    }
    display_.downloadButtonsEnabled = false;
    display_.abortEnabled = true;
    display_.closeEnabled = false;
    filesSaved_ = 0;
    bytesSaved_ = 0;
    running_ = true;
    changed();
    switch (Tag) {
        case kCatalogue:
            downloadCatalogue();
            break;
        case kProgram:
            downloadProgram();
            break;
        case kCurrentPhoto:
            downloadCurrentPhoto();
            break;
        case kAllPhotos:
            downloadAllPhotos();
            break;
        default:
            break;
    }
    // Cleared only after the job returns, which covers each processEvents turn in which a click
    // could call back here.
    running_ = false;
}

void DownloadSession::Button1Click() {
    // The running job sees abort_ at its next check and returns by itself, while the buttons come
    // back at once.
    abort_ = true;
    switch (Tag) {
        case kCatalogue:
            display_.label1 = QStringLiteral("Загрузка обновления прайса с сайта прервана !");
            break;
        case kProgram:
            display_.label1 = QStringLiteral("Загрузка обновления программы с сайта прервана !");
            break;
        case kAllPhotos:
            display_.label1 = QStringLiteral("Загрузка всех фотографий с сайта прервана !");
            break;
        case kCurrentPhoto:
            display_.label1 = QStringLiteral("Загрузка фотографии текущего товара с сайта прервана !");
            break;
        default:
            break;
    }
    enableButtons();
}

void DownloadSession::FormClose() {
    abort_ = false;
}

void DownloadSession::downloadCatalogue() {
    const QString data = services_.dm.paths().dataDirectory;
    display_.busyCursor = true;
    changed();
    // product.d is let go first, since a successful fetch unpacks straight onto it.
    if (hooks_.closeCatalogue) hooks_.closeCatalogue();
    const bool catalogueDone = fetchCatalogueFile(
        QStringLiteral("product"), QStringLiteral("Загружается файл обновления прайса: 1 из 3"),
        QStringLiteral("0: Не удалось обновить прайс !"), kSmallestCatalogue,
        QStringLiteral("Файлы обновления прайса распаковываются: 1 из 2"), QStringLiteral("product.d"));
    if (catalogueDone && !hasOutlet(data + QStringLiteral("product.d")) && hooks_.prepareCatalogue)
        hooks_.prepareCatalogue();
    if (catalogueDone) {
        if (hooks_.closeComments) hooks_.closeComments();
        // Comments follow only a renewed catalogue. Either failure has already shown its error,
        // and the job goes straight to reopening.
        if (fetchCatalogueFile(QStringLiteral("Comments"),
                               QStringLiteral("Загружаются файлы обновления прайса: 2 из 3"),
                               QStringLiteral("1: Не удалось обновить прайс !"), kSmallestComments,
                               QStringLiteral("Файлы обновления прайса распаковываются: 2 из 2"),
                               QStringLiteral("Comments.d"))) {
            setLabel1(QStringLiteral("Загружаются файлы обновления акций: 3 из 3"));
            const QString promotions = data + QStringLiteral("Actions.tmp");
            // Always fetched anew (local size 0) into Actions.tmp. A missing or short file leaves
            // Actions.d as it was, shows no error dialog, and the job still reports success.
            const DownloadResult fetched =
                download(webUrl(services_.dm.deploy(), QStringLiteral("/img/Actions.d")), promotions, 0);
            if (fetched.bytes > kLargestFaultyPromotions &&
                replaceFile(promotions, data + QStringLiteral("Actions.d")))
                countInstalled(fetched.bytes);
            // A stopped download keeps its own message rather than reporting success.
            if (!abort_) {
                if (hooks_.closeWindow) hooks_.closeWindow();
                const QString done = QStringLiteral("Загрузка обновления прайса завершена !");
                setLabel1(done);
                services_.dialogs.information(done);
            }
        }
    }
    // The price lists are given their catalogue back also after a failure,
    // rather than being left without one.
    if (hooks_.reopenCatalogue) hooks_.reopenCatalogue();
    display_.busyCursor = false;
    enableButtons();
}

// Downloads "<name>.zip" afresh and unpacks it into the table. False when
// the work ends here: "Прервать" was pressed, or the table was not renewed
// (a missing file, an error page, a file too small to be the table, a
// damaged stream, a file that could not be written), which is told and
// leaves the table as it was.
bool DownloadSession::fetchCatalogueFile(const QString& name, const QString& stage, const QString& failure,
                                         std::int64_t smallest, const QString& unpackStage,
                                         const QString& table) {
    const QString data = services_.dm.paths().dataDirectory;
    const QString packed = data + name + QStringLiteral(".zip");
    QFile::remove(packed);
    setLabel1(stage);
    const DownloadResult fetched = download(
        webUrl(services_.dm.deploy(), QStringLiteral("/img/") + name + QStringLiteral(".zip")), packed, 0);
    // A stop ends the work with no error dialog and keeps Button1Click's label.
    if (abort_) return false;
    // With kSmallestCatalogue a saved archive of 999999 bytes fails like a missing one, while
    // 1000000 bytes go on to unpacking.
    if (fetched.outcome == DownloadOutcome::Saved && fetched.bytes >= smallest) {
        setLabel1(unpackStage);
        if (inflateFile(packed, data + table)) {
            countInstalled(fetched.bytes);
            if (table == QLatin1String("product.d") && hooks_.catalogueUnpacked) hooks_.catalogueUnpacked();
            return true;
        }
    }
    // Reached for any outcome but Saved, for a short archive, or for a failed unpack; it
    // overwrites any label1 set by download().
    setLabel1(failure);
    services_.dialogs.error(failure);
    return false;
}

void DownloadSession::downloadProgram() {
    const QString data = services_.dm.paths().dataDirectory;
    const core::DeploySettings& deploy = services_.dm.deploy();
    const QString setup = data + deploy.setupFileName;
    // completeBaseName drops only the last suffix: Setup.exe downloads to Setup.tmp, and a.b.exe
    // to a.b.tmp.
    const QString temporary =
        data + QFileInfo(deploy.setupFileName).completeBaseName() + QStringLiteral(".tmp");
    setLabel1(QStringLiteral("Загружается файл TorvixSetup.exe                 "));
    const DownloadResult fetched =
        download(webUrl(deploy, QStringLiteral("/img/") + deploy.setupFileName), temporary, 0);
    enableButtons();
    // A short setup, or one that cannot replace the old file, ends the job with no dialog.
    if (fetched.bytes < kSmallestSetup || !replaceFile(temporary, setup)) return;
    countInstalled(fetched.bytes);

    const QString signature = setup + QStringLiteral(".sig");
    // A failed fetch removes the old .sig, so a signature from an earlier download is not checked
    // against the new setup.
    if (!fetchSetupSignature(signature)) QFile::remove(signature);
    const SetupSignature check = checkSetupSignature(setup, signature, deploy.setupSigningKey);
    if (check != SetupSignature::Valid) {
        services_.dialogs.warning(setupNotRunMessage(check, setup));
        return;
    }
    QFile::setPermissions(setup, QFile::permissions(setup) | QFile::ExeOwner | QFile::ExeUser);
    services_.shell.startDetached(setup, {});
    if (hooks_.closeWindow) hooks_.closeWindow();
    if (hooks_.endApplication) hooks_.endApplication();
}

// The signature is 64 bytes, below what counts as a file for the window's
// download, so it is fetched on its own.
bool DownloadSession::fetchSetupSignature(const QString& signatureFile) const {
    const core::DeploySettings& deploy = services_.dm.deploy();
    const QString url =
        webUrl(deploy, QStringLiteral("/img/") + deploy.setupFileName + QStringLiteral(".sig"));
    TransferOptions options = downloadClientOptions();
    // Unlike the options of files_, these carry no observer_, and no size is probed; the time
    // query is added as it is for the other files.
    const TransferReply reply = getRequest(withCacheBuster(url, services_.clock.now().time()), options);
    if (reply.error) return false;
    QSaveFile file(signatureFile);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(reply.body);
    return file.commit();
}

void DownloadSession::downloadCurrentPhoto() {
    // A productNumber above 0 wins, then the current record's product, then 0. Local size 0 means
    // the photo is always fetched.
    const std::int64_t product =
        productNumber > 0 ? productNumber : (hooks_.currentProduct ? hooks_.currentProduct() : 0);
    setLabel1(QStringLiteral("Загружается файл фото текущего товара"));
    const bool arrived = fetchPhoto(product, 0);
    if (arrived) setLabel1(QStringLiteral("Файл фото текущего товара загружен !"));
    enableButtons();
    // The window stays open only when it was not opened for this photo and the photo arrived.
    // Opened with 555, an arrived photo closes the window silently, while a photo not found shows
    // the message first.
    if (openingMode_ != kPhotoOpening && arrived) return;
    if (failed_) services_.dialogs.information(QStringLiteral("Не удалось обновить фото текущего товара !"));
    if (hooks_.closeWindow) hooks_.closeWindow();
}

void DownloadSession::downloadAllPhotos() {
    const PhotoWorkList photos = hooks_.photosFromCurrent ? hooks_.photosFromCurrent() : PhotoWorkList{};
    display_.progressMaximum = static_cast<std::int64_t>(photos.size());
    display_.progressPosition = 0;
    setLabel1(QStringLiteral("Загружаются все фотографии"));
    const QString directory = photoDirectory();
    for (const PhotoEntry& entry : photos) {
        // Handled before each photo, so Прервать stops the loop before the next request.
        if (hooks_.processEvents) hooks_.processEvents();
        if (abort_) break;
        const std::int64_t localSize = localFileSize(photoFile(directory, entry.product));
        // An equal local size skips the request. Otherwise that size goes to FileDownload, which
        // still skips the photo when the size is above 0 and matches the server's. Skipped photos
        // advance the bar too.
        if (localSize != entry.expectedSize) fetchPhoto(entry.product, localSize);
        ++display_.progressPosition;
        changed();
    }
    // An abort keeps its own message rather than reporting the loop as done.
    if (!abort_) setLabel1(QStringLiteral("Загрузка всех фотографий завершена !"));
    enableButtons();
}

// The photo into "F<code>.tmp", put in place when the answer is a photo.
bool DownloadSession::fetchPhoto(std::int64_t product, std::int64_t localSize) {
    const QString directory = photoDirectory();
    const QString temporary = photoTemporaryFile(directory, product);
    const DownloadResult fetched =
        download(photoUrl(services_.dm.deploy(), product), temporary, localSize, isInstallablePhoto);
    // Counted only when isInstallablePhoto accepted the answer and installPhoto put the file in
    // place.
    if (fetched.outcome != DownloadOutcome::Saved || !installPhoto(temporary, photoFile(directory, product)))
        return false;
    countInstalled(fetched.bytes);
    return true;
}

DownloadResult DownloadSession::download(const QString& url, const QString& target, std::int64_t localSize,
                                         const FileDownload::AnswerCheck& isTheFile) {
    const DownloadResult result = files_.download(url, target, localSize, isTheFile);
    // failed_ describes the last file only. A missing or unwritable file shows in label2, while an
    // error page or a refused answer replaces the stage in label1.
    failed_ = false;
    const QString notFound = QStringLiteral("Обновление файла %1 не найдено !").arg(target);
    switch (result.outcome) {
        case DownloadOutcome::Aborted:
        case DownloadOutcome::Current:
        case DownloadOutcome::Saved:
            break;
        case DownloadOutcome::NotFound:
        case DownloadOutcome::WriteFailed:
            display_.label2 = notFound;
            failed_ = true;
            break;
        case DownloadOutcome::ErrorPage:
        case DownloadOutcome::Refused:
            display_.label1 = notFound;
            failed_ = true;
            break;
    }
    changed();
    return result;
}

// Only a file put in place counts: one that arrived and was refused, or
// could not be unpacked, did not renew anything.
void DownloadSession::countInstalled(std::int64_t bytes) {
    ++filesSaved_;
    bytesSaved_ += bytes;
    // speedText_ comes from the last progress call. Files of 1048576 and 524288 bytes total
    // 1572864, shown as 1536 Кб.
    display_.label2 = speedText_ + QStringLiteral(". Обновлено %1 файлов").arg(filesSaved_);
    if (bytesSaved_ > 0)
        display_.label2 += QStringLiteral(", всего %1 Кб.").arg(std::llround(bytesSaved_ / 1024.0));
    changed();
}

void DownloadSession::setLabel1(const QString& text) {
    display_.label1 = text;
    changed();
}

void DownloadSession::enableButtons() {
    display_.abortEnabled = false;
    display_.closeEnabled = true;
    display_.downloadButtonsEnabled = true;
    changed();
}

void DownloadSession::changed() {
    if (hooks_.displayChanged) hooks_.displayChanged();
}

QString DownloadSession::photoDirectory() const {
    return services_.dm.settings().value(QStringLiteral("ImagesPath"));
}

}  // namespace torvix::exchange
