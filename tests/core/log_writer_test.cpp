// The diagnostic log: line format, threshold, new files and failures.
#include "core/log_writer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "qt_files.h"
#include "qt_printers.h"
#include "test_ports.h"

namespace torvix::core {
namespace {

using test::readBytes;
using test::writeBytes;

class Log : public ::testing::Test {
protected:
    // The date part follows the system locale's short format, so the expected text matches the
    // machine running the test; the time part is fixed.
    QString stampText() const {
        return QLocale::system().toString(clock.time.date(), QLocale::ShortFormat) +
               QStringLiteral(" 10:20:30");
    }

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("TaskManager.log"));
    // The clock stands at millisecond 7 of 10:20:30.
    test::FixedClock clock{QDateTime(QDate(2026, 12, 12), QTime(10, 20, 30, 7))};
    test::RecordingDialogs dialogs;
};

TEST_F(Log, MillisecondPartIsPaddedToSevenCharacters) {
    const LogWriter log(path, clock, &dialogs);
    // "[7]" is followed by three spaces, the same width as "[123]" with one, so the messages line
    // up.
    EXPECT_EQ(log.line(QStringLiteral("00:LogStart"), true),
              stampText() + QStringLiteral(" [7]   00:LogStart"));
    clock.time = clock.time.addMSecs(116);  // millisecond 123
    EXPECT_EQ(log.line(QStringLiteral("x"), true), stampText() + QStringLiteral(" [123] x"));
    // With false the line is the message alone, without a stamp.
    EXPECT_EQ(log.line(QStringLiteral("x"), false), QStringLiteral("x"));
}

TEST_F(Log, AppendsLinesAndStartsAnewWhenAsked) {
    const LogWriter log(path, clock, &dialogs);
    log.write(QStringLiteral("1:Первая"));
    log.write(QStringLiteral("2:second"));
    // A level above kThreshold is not written.
    log.write(QStringLiteral("too detailed"), LogWriter::kThreshold + 1);
    const QByteArray stamp = stampText().toLatin1();
    EXPECT_EQ(readBytes(path),
              stamp + " [7]   1:\xCF\xE5\xF0\xE2\xE0\xFF\r\n" + stamp + " [7]   2:second\r\n");
    // With the last two arguments true the file starts anew, so only this line remains.
    log.write(QStringLiteral("0:DwnldStart"), LogWriter::kThreshold, true, true);
    EXPECT_EQ(readBytes(path), stamp + " [7]   0:DwnldStart\r\n");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Log, FailuresAreReportedAndDoNotStopTheProgram) {
    const LogWriter log(dir.filePath(QStringLiteral("missing/TaskManager.log")), clock, &dialogs);
    log.write(QStringLiteral("00:LogStart"));
    // A missing directory gives two reports, the failed rewrite and then the failed write, and
    // write returns without throwing.
    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("error rewriting message 00:LogStart"),
                                            QStringLiteral("error writing message 00:LogStart")}));
    const LogWriter silent(dir.filePath(QStringLiteral("missing/TaskManager.log")), clock, nullptr);
    // With no dialogs the failure goes unreported, and the call must still return.
    silent.write(QStringLiteral("no one to tell"));
}

}  // namespace
}  // namespace torvix::core
