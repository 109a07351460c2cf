#pragma once

#include <QString>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

#include "exchange/downloads/photo_refresh.h"
#include "exchange/downloads/photo_work_list.h"
#include "exchange/transfer/http_transfer.h"

// The one worker thread of the program: at start it asks whether a newer
// program is published and then has the catalogue check run; on request it
// brings every product photo up to date in the background. It never touches
// a window: what must be shown or asked is handed to the thread of the
// object given as the window side (uiContext), which outlives the thread or,
// when it goes first, drops what was still waiting for it.
namespace torvix::exchange {

struct TMyThreadHooks {
    // Run on the window side while the worker waits for them.
    std::function<void()> offerUpdate;  // "Доступно обновление программы. Обновить ?"
    std::function<void()> startupCatalogueCheck;  // the main window's settings-table check
    std::function<void()> photosFinished;  // "Обновление фотографий запчастей закончено !"
    // Posted to the window side; the worker goes on at once.
    std::function<void(const QString& text)> showStatus;
    std::function<void(const QString& caption)> setMenuCaption;
};

// The published program file and the running one, for the update check.
struct ProgramUpdateCheck {
    QString programFile;   // the running program
    QString publishedUrl;  // "/img/Torvix.exe" on the web server
    TransferOptions options;
};

class TMyThread : public QThread {
public:
    // What the thread is doing, by the numbers it has always carried.
    enum class Work {
        Idle = 0,            // also: stop the photo download
        UpdateCheck = 1,     // update check, then the catalogue check
        CatalogueCheck = 2,  // the catalogue check only
        PhotoDownload = 3,
        Nothing = 9,
    };

    explicit TMyThread(TMyThreadHooks hooks);
    ~TMyThread() override;

    void setUpdateCheck(ProgramUpdateCheck check) { updateCheck_ = std::move(check); }
    // Built on the window side before the thread starts; only read after.
    void setPhotoDownload(PhotoWorkList list, std::unique_ptr<PhotoRefresh> refresh);

    // Written by the window side (a stop request: Work::Idle), read by the worker
    // once per photo.
    std::atomic<Work> Mode{Work::Idle};

    // "Загрузка фотографий запчастей. Обработано %.2f %%" for entry i of n.
    static QString progressText(std::size_t index, std::size_t count);

protected:
    void run() override;

private:
    void checkForUpdate(Work mode);
    void downloadPhotos();
    void runOnWindowSide(const std::function<void()>& hook);
    void postToWindowSide(std::function<void()> call);

    TMyThreadHooks hooks_;
    std::atomic<bool> stopping_{false};
    // Ends a transfer under way once the thread object is being destroyed.
    TransferObserver stopWatch_;
    ProgramUpdateCheck updateCheck_;
    PhotoWorkList photos_;
    std::unique_ptr<PhotoRefresh> refresh_;
};

}  // namespace torvix::exchange
