#pragma once

#include <QByteArray>

namespace torvix::output::test {

// The page objects of a PDF file as Qt writes it (uncompressed dictionaries).
inline int pdfPageCount(const QByteArray& pdf) {
    return static_cast<int>(pdf.count("/Type /Page") - pdf.count("/Type /Pages"));
}

// A whole PDF file: the header, the end marker and the pages expected.
inline bool isPdfWithPages(const QByteArray& pdf, int pages) {
    return pdf.startsWith("%PDF-") && pdf.trimmed().endsWith("%%EOF") && pdfPageCount(pdf) == pages;
}

}  // namespace torvix::output::test
