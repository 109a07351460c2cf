/*
 * Fetches one promotion file from the web server. A HEAD request gives its size, and when
 * promotionFileWanted agrees, a GET follows and its body replaces the local file. For the notes
 * file, that body is also written into the catalogue table as its notes. A HEAD that fails ends
 * the fetch before the log line. Once the HEAD has answered, the URL is logged whatever happens
 * next.
 */
#include "exchange/renewal/promotion_files.h"

#include <QFileInfo>
#include <QSaveFile>
#include <chrono>

#include "exchange/transfer/http_transfer.h"
#include "exchange/transfer/reply_text.h"
#include "storage/store_error.h"
#include "storage/store_table.h"

namespace torvix::exchange {
namespace {

constexpr std::chrono::milliseconds kTimeout{10000};
// Stated sizes up to 999 bytes are not fetched unless the file is the notes: 999 is skipped, 1000
// is fetched.
constexpr qint64 kSmallestPromotionFile = 999;

// QSaveFile replaces the file only on commit, so a failed or short write keeps the old copy.
bool saveFile(const QString& path, const QByteArray& body) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(body) == body.size() && file.commit();
}

// A StoreError from opening, setting the notes or saving gives false, and the table is left as it
// was on disk.
bool storeAsNotes(const QString& catalogueFile, const QByteArray& body) {
    try {
        storage::TStoreTable catalogue;
        catalogue.setTableName(catalogueFile.toStdString());
        catalogue.open();
        catalogue.setNotes(body.toStdString());
        catalogue.Save();
        return true;
    } catch (const storage::StoreError&) {
        return false;  // the running text keeps its old notes
    }
}

}  // namespace

bool promotionFileWanted(qint64 remoteSize, qint64 localSize, bool catalogueNotes) {
    // For example, notes with 500 bytes remote and 500 local gives false, because the sizes are
    // equal; notes with 500 remote and no local file (0) gives true.
    return (catalogueNotes || remoteSize > kSmallestPromotionFile) && remoteSize != localSize;
}

bool fetchPromotionFile(const PromotionFile& file, const QString& catalogueFile, const QTime& localTime,
                        const StepLog& log) {
    TransferOptions options;
    options.connectTimeout = kTimeout;
    options.readTimeout = kTimeout;
    const TransferReply head = headRequest(file.url, options);
    if (head.error) return false;
    bool notesStored = false;
    // A reply without Content-Length fetches nothing; only the log line is written.
    if (head.contentLength) {
        const QFileInfo local(file.localFile);
        const qint64 localSize = local.exists() ? local.size() : 0;
        if (promotionFileWanted(*head.contentLength, localSize, file.catalogueNotes)) {
            const TransferReply reply = getRequest(withCacheBuster(file.url, localTime), options);
            // A failed GET becomes an empty body, which the next check refuses.
            const QByteArray body = reply.error ? QByteArray() : reply.body;
            // The notes are stored only after the body passed the checks and was saved as the
            // local file.
            if (!body.isEmpty() && !isErrorPage(body) && saveFile(file.localFile, body) &&
                file.catalogueNotes)
                notesStored = storeAsNotes(catalogueFile, body);
        }
    }
    log.write(QStringLiteral("0:Actions - ") + file.url);
    return notesStored;
}

}  // namespace torvix::exchange
