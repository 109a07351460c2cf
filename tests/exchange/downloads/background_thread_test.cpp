/*
 * Tests TMyThread in two kinds of work on a DownloadFixture home. The update check sends a HEAD
 * for the published program and then calls the offer and catalogue-check hooks, while the photo
 * download reports progress and skips photos already on disk at their expected size. Every hook
 * records its call and marks calls made off the main thread with "worker: ", so the expected lists
 * also check that hooks run on the window side. Each test waits for the thread to finish, then
 * processes events to deliver the queued hook calls before comparing. Other cases stop a download
 * by setting Mode to Idle or by destroying the thread mid-work.
 */
#include "exchange/downloads/background_thread.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "download_home.h"
#include "exchange/downloads/download_client.h"
#include "exchange/downloads/photo_files.h"
#include "exchange/transfer/server_address.h"
#include "qt_files.h"

namespace torvix::exchange::test {
namespace {

using torvix::test::readBytes;
using torvix::test::writeBytes;

class BackgroundThreadTest : public DownloadFixture {
protected:
    BackgroundThreadTest() {
        hooks.offerUpdate = [this] { calls << onWindowSide(QStringLiteral("offer")); };
        hooks.startupCatalogueCheck = [this] { calls << onWindowSide(QStringLiteral("catalogue check")); };
        hooks.photosFinished = [this] { calls << onWindowSide(QStringLiteral("finished")); };
        hooks.showStatus = [this](const QString& text) { statuses << onWindowSide(text); };
        hooks.setMenuCaption = [this](const QString& caption) { calls << onWindowSide(caption); };
    }

    // What the hook was called with; marked when it ran on another thread.
    static QString onWindowSide(const QString& call) {
        // A hook that runs on any thread other than the application's own gets the prefix, which
        // no expected list contains.
        return QThread::currentThread() == QCoreApplication::instance()->thread() ? call : "worker: " + call;
    }

    std::unique_ptr<TMyThread> updateCheck(TMyThread::Work mode, std::int64_t programSize) {
        const QString program = home.filePath(QStringLiteral("torvix"));
        // The local program is programSize bytes of filler; only this size varies against the
        // published file.
        writeBytes(program, QByteArray(programSize, 'p'));
        auto thread = std::make_unique<TMyThread>(hooks);
        // The thread is given the local program, the published program's URL and the client
        // options before it starts.
        thread->setUpdateCheck(
            {program, webUrl(dm->deploy(), QStringLiteral("/img/Torvix.exe")), downloadClientOptions()});
        // The cases choose the work through Mode, which is set before the thread starts.
        thread->Mode = mode;
        thread->start(QThread::LowPriority);
        return thread;
    }

    std::unique_ptr<TMyThread> photoDownload(PhotoWorkList photos) {
        auto thread = std::make_unique<TMyThread>(hooks);
        const core::DeploySettings deploy = dm->deploy();
        thread->setPhotoDownload(std::move(photos),
                                 std::make_unique<PhotoRefresh>(
                                     photoDirectory, [deploy](std::int64_t c) { return photoUrl(deploy, c); },
                                     downloadClientOptions(), clock));
        thread->Mode = TMyThread::Work::PhotoDownload;
        thread->start(QThread::IdlePriority);
        return thread;
    }

    TMyThreadHooks hooks;
    QStringList calls;
    QStringList statuses;
};

TEST_F(BackgroundThreadTest, TheUpdateIsOfferedOnTheWindowSideBeforeTheCatalogueCheck) {
    publish(QStringLiteral("Torvix.exe"), QByteArray(1500000, 'n'));
    // The published program is 1500000 bytes, and each case varies only the local size and Mode;
    // only the 2000000-byte program gets the offer.
    const struct {
        const char* what;
        TMyThread::Work mode;
        std::int64_t programSize;
        QStringList calls;
        QStringList requests;
    } cases[] = {
        {"a newer program",
         TMyThread::Work::UpdateCheck,
         2000000,
         {"offer", "catalogue check"},
         {"HEAD /img/Torvix.exe"}},
        {"the same program",
         TMyThread::Work::UpdateCheck,
         1500001,
         {"catalogue check"},
         {"HEAD /img/Torvix.exe"}},
        {"a program of 999999 bytes",
         TMyThread::Work::UpdateCheck,
         999999,
         {"catalogue check"},
         {"HEAD /img/Torvix.exe"}},
        {"the check switched off", TMyThread::Work::CatalogueCheck, 2000000, {"catalogue check"}, {}},
        {"nothing to do", TMyThread::Work::Nothing, 2000000, {}, {}},
    };
    for (const auto& c : cases) {
        // Calls and requests are cleared for each case so that each case is checked on its own.
        calls.clear();
        forgetRequests();
        const std::unique_ptr<TMyThread> thread = updateCheck(c.mode, c.programSize);
        EXPECT_TRUE(waitFor([&] { return thread->isFinished(); })) << c.what;
        // Hook calls posted to the main thread run only when its events are processed, so this
        // comes before the comparison.
        QCoreApplication::processEvents();
        EXPECT_EQ(calls, c.calls) << c.what;
        // Update mode makes one HEAD request for the program; the other modes send nothing.
        EXPECT_EQ(requests(c.requests.size()), c.requests) << c.what;
        // Mode goes back to Idle when the work is done.
        EXPECT_EQ(thread->Mode, TMyThread::Work::Idle) << c.what;
    }
}

TEST_F(BackgroundThreadTest, WithoutAPublishedProgramNeitherTheOfferNorTheCatalogueCheckRuns) {
    // With no program to compare against, the thread ends without calling either hook.
    unpublish(QStringLiteral("Torvix.exe"));
    const std::unique_ptr<TMyThread> thread = updateCheck(TMyThread::Work::UpdateCheck, 2000000);
    EXPECT_TRUE(waitFor([&] { return thread->isFinished(); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(BackgroundThreadTest, DestroyingTheThreadWhileItWaitsForTheWindowSideEndsIt) {
    publish(QStringLiteral("Torvix.exe"), QByteArray(1500000, 'n'));
    std::unique_ptr<TMyThread> thread = updateCheck(TMyThread::Work::UpdateCheck, 2000000);
    requests(1);
    QThread::msleep(100);  // the worker has posted the offer and waits; no event is handled here
    // Destroying the thread while it waits for the window side ends it, and the offer it had
    // posted is never delivered.
    thread.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(calls.isEmpty()) << "what was posted went with the thread";
}

TEST_F(BackgroundThreadTest, PhotosOfTheExpectedSizesSendNoRequest) {
    PhotoWorkList photos;
    for (std::int64_t code = 1; code <= 5; ++code) {
        // Each photo on disk already has its expected size, 2000 plus its code.
        writeBytes(photo(code), jpeg(2000 + code));
        photos.push_back({code, 2000 + code});
    }
    const std::unique_ptr<TMyThread> thread = photoDownload(photos);
    EXPECT_TRUE(waitFor([&] { return thread->isFinished(); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(requests().isEmpty());
    // Five photos give five statuses from 0 to 100 % in steps of 25, each with two decimals.
    EXPECT_EQ(statuses, QStringList({"Загрузка фотографий запчастей. Обработано 0.00 %",
                                     "Загрузка фотографий запчастей. Обработано 25.00 %",
                                     "Загрузка фотографий запчастей. Обработано 50.00 %",
                                     "Загрузка фотографий запчастей. Обработано 75.00 %",
                                     "Загрузка фотографий запчастей. Обработано 100.00 %"}));
    // The menu caption is set when the download starts, and the finished hook runs last.
    EXPECT_EQ(calls, QStringList({"Фоновая загрузка всех фотографий", "finished"}));
    EXPECT_EQ(thread->Mode, TMyThread::Work::Idle);
}

TEST_F(BackgroundThreadTest, AOneProductCatalogueShowsNoughtPercentAndFinishes) {
    // Photo 9 exists only on the server, so it is fetched.
    publishPhoto(9, jpeg(3000));
    const std::unique_ptr<TMyThread> thread = photoDownload({{9, 3000}});
    EXPECT_TRUE(waitFor([&] { return thread->isFinished(); }));
    QCoreApplication::processEvents();
    // With one photo, only the 0.00 % status appears.
    EXPECT_EQ(statuses, QStringList({"Загрузка фотографий запчастей. Обработано 0.00 %"}));
    EXPECT_EQ(readBytes(photo(9)), jpeg(3000));
    EXPECT_EQ(calls.last(), "finished");
}

TEST_F(BackgroundThreadTest, AStopRequestEndsTheDownloadAfterTheCurrentPhotoWhole) {
    PhotoWorkList photos;
    for (std::int64_t code = 1; code <= 4; ++code) {
        publishPhoto(code, jpeg(50000, static_cast<unsigned>(code)));
        photos.push_back({code, 50000});
    }
    switchFault("slow", 1);  // the first photo's GET takes its time (a size probe is answered at once)
    const std::unique_ptr<TMyThread> thread = photoDownload(photos);
    // The first status means the download is under way on the slow first photo.
    ASSERT_TRUE(waitFor([&] { return !statuses.isEmpty(); }));
    thread->Mode = TMyThread::Work::Idle;  // "Прервать фоновую загрузку фотографий"
    EXPECT_TRUE(waitFor([&] { return thread->isFinished(); }));
    QCoreApplication::processEvents();

    EXPECT_EQ(readBytes(photo(1)), jpeg(50000, 1)) << "the photo under way arrived whole";
    EXPECT_EQ(QDir(photoDirectory).entryList(QDir::Files), QStringList({"F1.jpg"}));
    // Only the first status was shown, because photos 2 to 4 were never started.
    EXPECT_EQ(statuses.size(), 1);
    EXPECT_EQ(calls, QStringList({"Фоновая загрузка всех фотографий", "finished"}));
}

TEST_F(BackgroundThreadTest, DestroyingThePhotoThreadMidTransferLeavesNoHalfPhoto) {
    publishPhoto(1, jpeg(50000, 1));
    // A copy of another size is on disk before the download begins.
    writeBytes(photo(1), jpeg(700, 2));
    switchFault("slow", 1);
    std::unique_ptr<TMyThread> thread = photoDownload({{1, 50000}});
    ASSERT_TRUE(waitFor([&] { return !statuses.isEmpty(); }));
    thread.reset();  // the program ends while the photo is on its way

    // After the thread is destroyed mid-transfer, the old photo's bytes are unchanged and no other
    // file is left in the directory.
    EXPECT_EQ(readBytes(photo(1)), jpeg(700, 2));
    EXPECT_EQ(QDir(photoDirectory).entryList(QDir::Files), QStringList({"F1.jpg"}));
}

}  // namespace
}  // namespace torvix::exchange::test
