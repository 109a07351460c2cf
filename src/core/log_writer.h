#pragma once

#include <QString>

namespace torvix::core {

class Clock;
class Dialogs;

// The diagnostic log, one line per call: the local date and time, " [" +
// millisecond + "] " padded to seven characters, the message; CR LF line ends,
// Windows-1251. The file is opened and closed on every call.
class LogWriter {
public:
    static constexpr int kThreshold = 3;

    LogWriter(QString path, const Clock& clock, Dialogs* dialogs)
        : path_(std::move(path)), clock_(clock), dialogs_(dialogs) {}

    // Failures are reported through the dialogs (when given) with the four
    // English messages and never stop the program.
    void write(const QString& message, int level = kThreshold, bool withTimeStamp = true,
               bool newFile = false) const;

    // The line as written, without its line end.
    QString line(const QString& message, bool withTimeStamp) const;

private:
    QString path_;
    const Clock& clock_;
    Dialogs* dialogs_;
};

}  // namespace torvix::core
