#pragma once

#include <QElapsedTimer>
#include <QString>
#include <cstdint>
#include <functional>

#include "exchange/downloads/file_download.h"
#include "exchange/downloads/photo_work_list.h"
#include "exchange/transfer/step_log.h"

namespace torvix::core {
class Clock;
class Dialogs;
class Shell;
class TdmVelmar;
}  // namespace torvix::core

// What the download window does, without the window: the whole catalogue
// with its comments and promotions, the program's setup file, one photo or
// every photo from the current product on. The window shows display() after
// every change and forwards its buttons here.
namespace torvix::exchange {

// The window's controls as the work leaves them.
struct DownloadDisplay {
    QString label1;  // the stage
    QString label2;  // files, sizes and speed
    bool downloadButtonsEnabled = true;
    bool abortEnabled = false;
    bool closeEnabled = true;
    bool busyCursor = false;
    std::int64_t progressMaximum = 0;
    std::int64_t progressPosition = 0;
};

// What the download needs of the main window and of the window itself.
struct DownloadHooks {
    std::function<void()> displayChanged;
    // Lets the window handle its events, so "Прервать" is heard mid-transfer.
    std::function<void()> processEvents;
    std::function<void()> closeWindow;
    // The price lists let go of product.d (and their controls are disabled)…
    std::function<void()> closeCatalogue;
    // …product.d was unpacked: the main window's caption shows its date…
    std::function<void()> catalogueUnpacked;
    // …product.d lacks OUTLET: the renewal window makes it over…
    std::function<void()> prepareCatalogue;
    // …and after the work the price lists open it again.
    std::function<void()> reopenCatalogue;
    std::function<void()> closeComments;
    // The setup file was started: the program ends.
    std::function<void()> endApplication;
    // The current price list's products from its current record on.
    std::function<PhotoWorkList()> photosFromCurrent;
    std::function<std::int64_t()> currentProduct;
};

struct DownloadServices {
    core::TdmVelmar& dm;
    core::Dialogs& dialogs;
    core::Shell& shell;
    const core::Clock& clock;
};

class DownloadSession {
public:
    // Tags of the download buttons; the opening modes come from the openers.
    static constexpr int kAllPhotos = 0;     // Button4
    static constexpr int kCatalogue = 1;     // Button2
    static constexpr int kProgram = 2;       // Button3
    static constexpr int kCurrentPhoto = 3;  // Button5
    static constexpr int kAllPhotosOpening = 444;
    static constexpr int kPhotoOpening = 555;
    static constexpr int kProgramOpening = 888;

    DownloadSession(DownloadServices services, DownloadHooks hooks);
    // The transfers hold on to this session's observer.
    DownloadSession(const DownloadSession&) = delete;
    DownloadSession& operator=(const DownloadSession&) = delete;

    // The mode (set by the opener, then the pressed button's tag).
    int Tag = 0;
    // The product of a photo download; 0: the current catalogue record's.
    std::int64_t productNumber = 0;

    const DownloadDisplay& display() const { return display_; }
    bool running() const { return running_; }

    // Logs the start and disables the buttons for the opening modes. Returns
    // the tag of the button to run, or -1; delayMs: when.
    int FormShow(int* delayMs);
    void ActionDownloadExecute(int buttonTag);
    void Button1Click();  // "Прервать"
    void FormClose();

private:
    void downloadCatalogue();
    void downloadProgram();
    void downloadCurrentPhoto();
    void downloadAllPhotos();
    bool fetchCatalogueFile(const QString& name, const QString& stage, const QString& failure,
                            std::int64_t smallest, const QString& unpackStage, const QString& table);
    bool fetchSetupSignature(const QString& signatureFile) const;
    bool fetchPhoto(std::int64_t product, std::int64_t localSize);

    // The file download with the window's labels and failure marker.
    DownloadResult download(const QString& url, const QString& target, std::int64_t localSize,
                            const FileDownload::AnswerCheck& isTheFile = {});
    // A file put in place: the count and the total bytes of the window.
    void countInstalled(std::int64_t bytes);
    void setLabel1(const QString& text);
    void enableButtons();
    void changed();
    QString photoDirectory() const;

    DownloadServices services_;
    DownloadHooks hooks_;
    StepLog log_;
    TransferObserver observer_;
    FileDownload files_;
    DownloadDisplay display_;
    int openingMode_ = 0;
    bool abort_ = false;
    bool failed_ = false;  // the last file was not obtained
    bool running_ = false;
    int filesSaved_ = 0;
    std::int64_t bytesSaved_ = 0;
    QString speedText_;
    QElapsedTimer transferStarted_;
};

}  // namespace torvix::exchange
