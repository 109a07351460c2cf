/*
 * Runs pdftotext on a PDF and removes every whitespace character and hyphen from its output, so
 * that words can be found however the lines broke. printedInOrder then checks that a text's words
 * appear in that output one after another.
 */
#include "printed_pdf.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace torvix::journeys {

QString pdfTextWithoutBlanks(const QString& file, int page) {
    QStringList arguments{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                  << QString::number(page);
    arguments << file << QStringLiteral("-");
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), arguments);
    // If pdftotext fails to finish or exits with an error, the test gets a non-fatal failure and
    // an empty string, so later word searches find nothing.
    if (!pdftotext.waitForFinished() || pdftotext.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext (poppler-utils, see scripts/install-deps) could not read "
                      << file.toStdString();
        return {};
    }
    return QString::fromUtf8(pdftotext.readAllStandardOutput())
        .remove(QRegularExpression(QStringLiteral("[\\s-]")));
}

bool printedInOrder(const QString& printed, const QString& text) {
    qsizetype at = 0;
    // The text is split on the same whitespace-and-hyphen class that pdfTextWithoutBlanks removes,
    // so each word matches as it stands in the stripped output. Each search starts where the
    // previous word ended, which forces their order.
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("[\\s-]")), Qt::SkipEmptyParts)) {
        at = printed.indexOf(word, at);
        if (at < 0) return false;
        at += word.size();
    }
    return true;
}

}  // namespace torvix::journeys
