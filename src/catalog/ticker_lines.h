#pragma once

#include <QString>
#include <QStringList>

// The running line under the toolbar: its lines and how many times they pass.
namespace torvix::catalog {

// The catalogue's notes split into lines — CR and LF end a line, empty lines
// are dropped, and a span between matching ' or " is not split and keeps
// its quotes — followed by the greeting, the debt and the bonus messages
// that are not blank.
QStringList tickerLines(const QString& notes, const QString& greeting, const QString& debt,
                        const QString& bonus);

// Each line passes three times: after a pass the first line moves to the
// end, until the passes are used up.
class TickerPasses {
public:
    void start(const QStringList& lines);
    // Called when a pass has ended; false when the ticker is to stop.
    bool passEnded();
    const QStringList& lines() const { return lines_; }
    int remaining() const { return remaining_; }

private:
    QStringList lines_;
    int remaining_ = 0;
};

}  // namespace torvix::catalog
