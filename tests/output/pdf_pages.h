#pragma once

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

namespace torvix::output::test {

// The page objects of a PDF file as Qt writes it (uncompressed dictionaries).
inline int pdfPageCount(const QByteArray& pdf) {
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    int count = 0;
    for (auto match = page.globalMatch(QString::fromLatin1(pdf)); match.hasNext(); match.next()) ++count;
    return count;
}

// A whole PDF file: the header, the end marker and the pages expected.
inline bool isPdfWithPages(const QByteArray& pdf, int pages) {
    return pdf.startsWith("%PDF-") && pdf.trimmed().endsWith("%%EOF") && pdfPageCount(pdf) == pages;
}

}  // namespace torvix::output::test
