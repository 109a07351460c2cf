#pragma once

#include <QString>
#include <QTime>

#include "exchange/transfer/step_log.h"

// The two promotion files of the web server, "Actions.d" and "Akcii.txt",
// fetched when their size on the server differs from the local copy.
namespace torvix::exchange {

struct PromotionFile {
    QString url;        // on the web server, "/img/Actions.d"
    QString localFile;  // in the data directory
    // The file is the running text's notes: fetched whatever its size and
    // also kept as the notes of the catalogue table.
    bool catalogueNotes = false;
};

// HEAD for the size (10 s to connect and to read), then, when the size
// calls for it, GET with "?rndtm=" of the given time; a body that is not an
// HTML page replaces the local file. Failures end the fetch quietly.
// True when the catalogue's notes were rewritten.
bool fetchPromotionFile(const PromotionFile& file, const QString& catalogueFile, const QTime& localTime,
                        const StepLog& log);

// Whether the sizes call for a fetch: a stated size that differs from the
// local one, above 999 bytes unless the file is the notes.
bool promotionFileWanted(qint64 remoteSize, qint64 localSize, bool catalogueNotes);

}  // namespace torvix::exchange
