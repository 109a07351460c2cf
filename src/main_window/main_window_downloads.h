#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "exchange/downloads/download_session.h"
#include "main_window/form_main.h"

namespace torvix::exchange {
class TMyThread;
}

namespace torvix::main_window {

// The main window's downloads: "Загрузка обновлений с сайта", the photos
// from the current product on, one photo (F3, "F3 - Обновить"), the
// background download of every photo and the update check after start-up.
// Made by the window, which calls it for these commands.
class MainWindowDownloads {
public:
    // prepareCatalogue: the renewal window's table preparation, for a
    // downloaded catalogue without OUTLET.
    MainWindowDownloads(TFormMain& window, MainWindowServices services,
                        std::function<void()> prepareCatalogue);
    ~MainWindowDownloads();
    MainWindowDownloads(const MainWindowDownloads&) = delete;
    MainWindowDownloads& operator=(const MainWindowDownloads&) = delete;

    // The running program, whose size the update check compares with the
    // published one; the executable unless set.
    void setProgramFile(const QString& file) { programFile_ = file; }
    // The download window in a mode (0, 444, 555, 888) for a product (0: the
    // current record's), shown modally.
    void openDownloadWindow(int mode, std::int64_t product);
    // "Загрузка обновлений с сайта".
    void downloadUpdates();
    // "Загрузить все фотографии начиная с текущего товара", on a price page.
    void downloadPhotosFromCurrent();
    // F3, "F3 - Обновить": the product's photo through the download window.
    void downloadPhoto(std::int64_t product);
    // The start-up thread: the update check unless the settings skip it,
    // then the settings-table check (CheckPrice).
    void CheckPrice();
    // "Фоновая загрузка всех фотографий": starts or stops the photo thread.
    void N12Click();
    // The worker threads while they exist.
    exchange::TMyThread* startupThread() const { return startupThread_.get(); }
    exchange::TMyThread* photoThread() const { return photoThread_.get(); }

private:
    exchange::DownloadHooks downloadHooks();

    TFormMain& window_;
    MainWindowServices services_;
    std::function<void()> prepareCatalogue_;
    QString programFile_;
    bool catalogueShown_ = true;
    // Kept apart, so a photo download started before the start-up check
    // came round is not cut short by it.
    std::unique_ptr<exchange::TMyThread> startupThread_;
    std::unique_ptr<exchange::TMyThread> photoThread_;
};

}  // namespace torvix::main_window
