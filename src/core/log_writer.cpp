/*
 * Appends time-stamped lines to the log, reopening the file on every write. line builds the stamp
 * from the injected Clock and the system locale's short date; write filters by level, opens in
 * append or truncate mode, writes the Windows-1251 line with CR LF, and reports each failed step
 * through Dialogs when one is given.
 */
#include "core/log_writer.h"

#include <QFile>
#include <QLocale>

#include "core/ports.h"
#include "core/win1251_codec.h"

namespace torvix::core {

QString LogWriter::line(const QString& message, bool withTimeStamp) const {
    if (!withTimeStamp) return message;
    const QDateTime now = clock_.now();
    const QString stamp = QLocale::system().toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                          now.time().toString(QStringLiteral("hh:mm:ss"));
    // leftJustified pads to seven characters and never cuts: msec 5 gives " [5] " plus two spaces,
    // msec 123 gives " [123] " exactly.
    const QString millisecond =
        (QStringLiteral(" [") + QString::number(now.time().msec()) + QStringLiteral("] "))
            .leftJustified(7, QLatin1Char(' '));
    return stamp + millisecond + message;
}

void LogWriter::write(const QString& message, int level, bool withTimeStamp, bool newFile) const {
    // Only levels from the threshold of 3 downward are written.
    if (level > kThreshold) return;
    auto report = [&](const char* what) {
        if (dialogs_ != nullptr) dialogs_->message(QLatin1String(what) + message);
    };
    QFile file(path_);
    // newFile truncates only an existing file; a missing one is created either way.
    if (file.exists()) {
        const QIODevice::OpenMode mode =
            newFile ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::WriteOnly | QIODevice::Append;
        if (!file.open(mode)) report("error appending message ");
    } else if (!file.open(QIODevice::WriteOnly)) {
        report("error rewriting message ");
    }
    const std::string bytes = win1251::fromQString(line(message, withTimeStamp) + QStringLiteral("\r\n"));
    // A failed open still reaches here, so it is reported once more as a write error.
    if (!file.isOpen() ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        report("error writing message ");
    }
    if (file.isOpen() && !file.flush()) report("error closing message ");
    file.close();
}

}  // namespace torvix::core
