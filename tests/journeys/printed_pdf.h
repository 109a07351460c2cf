#pragma once

#include <QString>

// What a PDF the program wrote says, as pdftotext (poppler-utils) reads it.
namespace torvix::journeys {

// The text of the file, or of one page of it (1-based; 0 for all), without
// blanks and line breaks; hyphens go too, as a line may end on one.
QString pdfTextWithoutBlanks(const QString& file, int page = 0);

// Whether the words of a text wrapped in its cell stand in the printed text
// in their order (a neighbouring cell's text may come between its lines).
bool printedInOrder(const QString& printed, const QString& text);

}  // namespace torvix::journeys
