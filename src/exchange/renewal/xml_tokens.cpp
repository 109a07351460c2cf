/*
 * Cuts text into kind-prefixed tokens in one left-to-right scan. Text between tags goes through
 * cleaned and is kept only when something is left. CDATA content goes through escaped. A tag's
 * body goes through cleaned once a leading or trailing "/" has chosen its kind. Tokens come out in
 * document order, and Load in xml_tree.cpp builds its nodes from them.
 */
#include "exchange/renewal/xml_tokens.h"

namespace torvix::exchange::xml_tokens {
namespace {

const QString kCDataOpener = QStringLiteral("<![CDATA[");
const QString kCDataCloser = QStringLiteral("]]>");
// The count is checked only before each step, and one step can add a text and a tag, so a
// firstOnly scan ends with five or six tokens.
constexpr int kFirstTokens = 4;

// Blanks and control characters at both ends, as the program trims.
QString trimmed(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= ' ') ++begin;
    while (end > begin && text.at(end - 1).unicode() <= ' ') --end;
    return text.mid(begin, end - begin);
}

void addText(QStringList& tokens, const QString& text) {
    const QString value = cleaned(text);
    if (!value.isEmpty()) tokens << QStringLiteral("TX:") + value;
}

}  // namespace

QString cleaned(QString text) {
    // CR LF is replaced before tabs; a lone CR or LF stays, and trimmed strips it only at the
    // ends.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return trimmed(text);
}

QString escaped(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\\n "));
    text.replace(QStringLiteral("\t"), QStringLiteral("\\t "));
    return text;
}

QStringList tokenize(const QString& text, bool firstOnly) {
    QStringList tokens;
    qsizetype position = 0;
    while (!firstOnly || tokens.size() <= kFirstTokens) {
        const qsizetype open = text.indexOf(QLatin1Char('<'), position);
        if (open < 0) {
            addText(tokens, text.mid(position));
            break;
        }
        addText(tokens, text.mid(position, open - position));
        // The opener is compared upper-cased, so "<![cdata[" also opens a section.
        if (text.mid(open, kCDataOpener.size()).toUpper() == kCDataOpener) {
            const qsizetype contentStart = open + kCDataOpener.size();
            const qsizetype close = text.indexOf(kCDataCloser, contentStart);
            const QString content =
                close < 0 ? text.mid(contentStart) : text.mid(contentStart, close - contentStart);
            tokens << QStringLiteral("CD:") + escaped(content);
            // A section without "]]>" takes the rest of the text and ends the scan.
            if (close < 0) break;
            position = close + kCDataCloser.size();
            continue;
        }
        const qsizetype close = text.indexOf(QLatin1Char('>'), open + 1);
        // A "<" with no later ">" is dropped on its own; the scan resumes one character on, so
        // what follows is read as text.
        if (close < 0) {
            position = open + 1;
            continue;
        }
        const QString tag = text.mid(open + 1, close - open - 1);
        // Closing is tested first, so "</a/>" gives CT:"a/"; an empty "<>" yields no token.
        if (tag.startsWith(QLatin1Char('/')))
            tokens << QStringLiteral("CT:") + cleaned(tag.mid(1));
        else if (tag.endsWith(QLatin1Char('/')))
            tokens << QStringLiteral("ET:") + cleaned(tag);
        else if (!tag.isEmpty())
            tokens << QStringLiteral("OT:") + cleaned(tag);
        position = close + 1;
    }
    return tokens;
}

}  // namespace torvix::exchange::xml_tokens
