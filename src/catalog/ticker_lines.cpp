/*
 * Builds the ticker's list of lines and counts its passes. tickerLines splits the notes with
 * splitKeepingQuotes and then adds the extra messages. TickerPasses must get start before any
 * passEnded; each pass after that rotates the list.
 */
#include "catalog/ticker_lines.h"

namespace torvix::catalog {
namespace {

QStringList splitKeepingQuotes(const QString& text) {
    QStringList lines;
    QString line;
    QChar quote;
    for (const QChar c : text) {
        // Inside quotes, every character is taken as is, CR and LF included, until the same quote
        // sign comes again. A quote that is never closed takes the rest of the text into one line.
        if (!quote.isNull()) {
            line += c;
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (!line.isEmpty()) lines << line;
            line.clear();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) quote = c;
        line += c;
    }
    if (!line.isEmpty()) lines << line;
    return lines;
}

}  // namespace

QStringList tickerLines(const QString& notes, const QString& greeting, const QString& debt,
                        const QString& bonus) {
    QStringList lines = splitKeepingQuotes(notes);
    for (const QString& extra : {greeting, debt, bonus})
        if (!extra.trimmed().isEmpty()) lines << extra;
    return lines;
}

void TickerPasses::start(const QStringList& lines) {
    lines_ = lines;
    // An empty list gives 0 passes, so the first passEnded already returns false. Two lines give 6
    // passes: passEnded returns true six times and false on the seventh call.
    remaining_ = 3 * static_cast<int>(lines.size());
}

bool TickerPasses::passEnded() {
    if (remaining_ <= 0) {
        remaining_ = 0;
        return false;
    }
    if (!lines_.isEmpty()) lines_.move(0, lines_.size() - 1);
    --remaining_;
    return true;
}

}  // namespace torvix::catalog
