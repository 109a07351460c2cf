/*
 * Drives FileDownload and PhotoRefresh against the fixture's HTTP server. Each test publishes
 * files into the supplier directory, runs one download or refresh, then checks the outcome, the
 * bytes on disk and the sorted request list. A transfer first sends HEAD for the size and only
 * then a GET for the whole file. So a case decided by size alone shows just the HEAD, and a fetch
 * shows both.
 */
#include "exchange/downloads/file_download.h"

#include <QDir>
#include <QFile>

#include "core/log_writer.h"
#include "download_home.h"
#include "exchange/downloads/download_client.h"
#include "exchange/downloads/photo_files.h"
#include "exchange/downloads/photo_refresh.h"
#include "exchange/transfer/server_address.h"
#include "qt_files.h"

namespace torvix::exchange::test {
namespace {

using torvix::test::readBytes;
using torvix::test::writeBytes;

class FileDownloadTest : public DownloadFixture {
protected:
    // A fresh FileDownload is built per call, logging step by step into paths.logFile. The abort
    // callback reads `aborted` each time it is asked.
    DownloadResult download(const QString& name, const QString& target, std::int64_t localSize) {
        const FileDownload files(downloadClientOptions(),
                                 StepLog(dm->settings(), core::LogWriter(paths.logFile, clock, &dialogs)),
                                 clock, [this] { return aborted; });
        // The URL is the deployment's web server plus /img/<name>; localSize is the size of the
        // copy already held.
        return files.download(webUrl(dm->deploy(), QStringLiteral("/img/") + name), target, localSize);
    }

    bool aborted = false;
};

// The local size of 123 differs from the 4000 bytes served, so the file is fetched whole into the
// target.
TEST_F(FileDownloadTest, TheFileIsAskedForItsSizeThenFetchedWholeWithACacheBuster) {
    const QByteArray setup = noise(4000);
    publish(QStringLiteral("Actions.d"), setup);
    const QString target = dataFile(QStringLiteral("Actions.tmp"));

    const DownloadResult result = download(QStringLiteral("Actions.d"), target, 123);
    EXPECT_EQ(result.outcome, DownloadOutcome::Saved);
    EXPECT_EQ(result.bytes, 4000);
    EXPECT_EQ(readBytes(target), setup);
    EXPECT_EQ(requests(2), QStringList({"GET /img/Actions.d", "HEAD /img/Actions.d"}));

    const QString log = QString::fromLatin1(readBytes(paths.logFile));
    // The five numbered DwnldStart steps must appear in the log. Step 1 carries the URL, and steps
    // 2 and 4 carry the 4000-byte size.
    for (const char* step : {"1:DwnldStart http://127.0.0.1:", "2:DwnldStart 4000", "3:DwnldStart",
                             "4:DwnldStart 4000", "5:DwnldStart"})
        EXPECT_TRUE(log.contains(QLatin1String(step))) << step;
    // The cache buster comes from the fixed clock as milliseconds since midnight, so at 15:30 the
    // URL ends in ?rndtm=55800000.
    EXPECT_TRUE(
        log.contains(QStringLiteral("/img/Actions.d?rndtm=%1").arg(now.time().msecsSinceStartOfDay())));
}

// Cases: an equal local size gives Current after HEAD alone. A 999-byte file and an unpublished
// one are both NotFound without a GET. A 2000-byte HTML page is fetched and then rejected as
// ErrorPage.
TEST_F(FileDownloadTest, ACurrentSmallMissingOrErrorPageFileLeavesTheTarget) {
    publish(QStringLiteral("Actions.d"), noise(4000));
    publish(QStringLiteral("Akcii.txt"), noise(999));
    publish(QStringLiteral("Comments.zip"),
            "<!doctype html><html><body>" + QByteArray(2000, ' ') + "</body></html>");
    const QString target = dataFile(QStringLiteral("Actions.tmp"));
    const struct {
        const char* what;
        QString name;
        std::int64_t localSize;
        DownloadOutcome outcome;
        QStringList requests;
    } cases[] = {
        {"current", QStringLiteral("Actions.d"), 4000, DownloadOutcome::Current, {"HEAD /img/Actions.d"}},
        {"below 1000 bytes",
         QStringLiteral("Akcii.txt"),
         0,
         DownloadOutcome::NotFound,
         {"HEAD /img/Akcii.txt"}},
        {"missing",
         QStringLiteral("TorvixSetup.exe"),
         0,
         DownloadOutcome::NotFound,
         {"HEAD /img/TorvixSetup.exe"}},
        {"an error page",
         QStringLiteral("Comments.zip"),
         0,
         DownloadOutcome::ErrorPage,
         {"GET /img/Comments.zip", "HEAD /img/Comments.zip"}},
    };
    // The target is reset and the request log forgotten before each case, so leftovers from a
    // previous case cannot make it pass.
    for (const auto& c : cases) {
        writeBytes(target, "what was there");
        forgetRequests();
        const DownloadResult result = download(c.name, target, c.localSize);
        EXPECT_EQ(result.outcome, c.outcome) << c.what;
        // Only Saved reports bytes. Every other outcome reports 0 and leaves the target as it was.
        EXPECT_EQ(result.bytes, 0) << c.what;
        EXPECT_EQ(readBytes(target), "what was there") << c.what;
        EXPECT_EQ(requests(c.requests.size()), c.requests) << c.what;
    }
}

// With `aborted` already set, the download returns Aborted before any request is sent.
TEST_F(FileDownloadTest, AnAbortBeforeTheStartAsksNothing) {
    aborted = true;
    EXPECT_EQ(download(QStringLiteral("Torvix.exe"), dataFile(QStringLiteral("x.tmp")), 0).outcome,
              DownloadOutcome::Aborted);
    // requests() with no count does a single pass, so this checks the log right after the call.
    EXPECT_TRUE(requests().isEmpty());
}

class PhotoRefreshTest : public DownloadFixture {
protected:
    // The lambda captures a copy of the deploy settings, so each photo URL is built from it
    // without reading the data module again.
    PhotoOutcome refresh(std::int64_t code, std::int64_t expectedSize) {
        const core::DeploySettings deploy = dm->deploy();
        const PhotoRefresh photos(
            photoDirectory, [deploy](std::int64_t c) { return photoUrl(deploy, c); }, downloadClientOptions(),
            clock);
        return photos.refresh({code, expectedSize});
    }
};

// Trace for product 7, with 3072 bytes served. A local size equal to the catalogue's expected size
// gives MatchesCatalogue with no request; so does having no file when 0 is expected. Otherwise a
// HEAD follows. A local size equal to the server's 3072 gives MatchesServer. Any other size,
// including no file, leads to a GET that replaces the photo.
TEST_F(PhotoRefreshTest, APhotoIsAskedForOnlyWhenItsSizeDiffersFromTheCataloguesAndTheServers) {
    const QByteArray served = jpeg(3072);
    publishPhoto(7, served);
    const struct {
        const char* what;
        QByteArray local;  // empty: no local photo
        std::int64_t expected;
        PhotoOutcome outcome;
        QStringList requests;
        QByteArray after;
    } cases[] = {
        {"the catalogue's size", jpeg(2000, 2), 2000, PhotoOutcome::MatchesCatalogue, {}, jpeg(2000, 2)},
        {"none, none expected", {}, 0, PhotoOutcome::MatchesCatalogue, {}, {}},
        {"the server's size",
         jpeg(3072, 3),
         5000,
         PhotoOutcome::MatchesServer,
         {"HEAD /Torvix/FOTO/f7.jpg"},
         jpeg(3072, 3)},
        {"another size",
         jpeg(100, 4),
         3072,
         PhotoOutcome::Fetched,
         {"GET /Torvix/FOTO/f7.jpg", "HEAD /Torvix/FOTO/f7.jpg"},
         served},
        {"missing",
         {},
         3072,
         PhotoOutcome::Fetched,
         {"GET /Torvix/FOTO/f7.jpg", "HEAD /Torvix/FOTO/f7.jpg"},
         served},
    };
    // The local photo is removed and rewritten per case; an empty `local` means no file at all.
    for (const auto& c : cases) {
        QFile::remove(photo(7));
        if (!c.local.isEmpty()) writeBytes(photo(7), c.local);
        forgetRequests();
        EXPECT_EQ(refresh(7, c.expected), c.outcome) << c.what;
        EXPECT_EQ(requests(c.requests.size()), c.requests) << c.what;
        EXPECT_EQ(QFile::exists(photo(7)) ? readBytes(photo(7)) : QByteArray(), c.after) << c.what;
    }
    // After every case F7.jpg is the only file, so fetches leave no temporary file behind.
    EXPECT_EQ(QDir(photoDirectory).entryList(QDir::Files), QStringList({"F7.jpg"})) << "no temporary file";
}

// Four rejections, each keeping the old 2000-byte photo: an HTML answer, a body shorter than
// announced, bytes without the JPEG marker, and a real-looking JPEG of only 1499 bytes.
TEST_F(PhotoRefreshTest, AnAnswerThatIsNoWholeJpegIsNotInstalled) {
    const struct {
        const char* what;
        QByteArray served;
        const char* fault;  // of the stand-in, on the photo's GET; empty: none
    } cases[] = {
        {"an error page", jpeg(3072), "html"},
        {"shorter than the server stated", jpeg(3072), "malformed"},
        {"no JPEG", noise(3072), ""},
        {"a JPEG of 1499 bytes", jpeg(1499), ""},
    };
    for (const auto& c : cases) {
        // The photo is republished and the old local one rewritten per case, so every case starts
        // from a size that differs from both 3072 and the served one.
        publishPhoto(7, c.served);
        writeBytes(photo(7), jpeg(2000, 2));
        if (*c.fault) switchFault(c.fault, 1);
        EXPECT_EQ(refresh(7, 3072), PhotoOutcome::NotAPhoto) << c.what;
        EXPECT_EQ(readBytes(photo(7)), jpeg(2000, 2)) << c.what;
        EXPECT_EQ(QDir(photoDirectory).entryList(QDir::Files), QStringList({"F7.jpg"})) << c.what;
    }
}

// HEAD finds no photo, so the refresh stops at NotOnServer. The 500-byte local file is kept even
// though it differs from the expected 3072.
TEST_F(PhotoRefreshTest, APhotoTheServerDoesNotHaveIsLeftAsItIs) {
    writeBytes(photo(8), jpeg(500));
    EXPECT_EQ(refresh(8, 3072), PhotoOutcome::NotOnServer);
    EXPECT_EQ(requests(1), QStringList({"HEAD /Torvix/FOTO/f8.jpg"}));
    EXPECT_EQ(readBytes(photo(8)), jpeg(500));
}

}  // namespace
}  // namespace torvix::exchange::test
