#pragma once

#include <QString>
#include <QStringList>

// The first pass of the program's forgiving XML reader: the text cut into
// tokens, one a line, each a three-character kind and its text — "OT:"
// opening tag, "CT:" closing tag, "ET:" empty-element tag (its final "/"
// kept), "TX:" text, "CD:" CDATA section.
namespace torvix::exchange::xml_tokens {

// Line ends (CR LF) and tabs become blanks; blanks at both ends go.
QString cleaned(QString text);
// CR LF becomes "\n " and a tab "\t " (backslash, letter, blank); nothing is trimmed.
QString escaped(QString text);

// With firstOnly the scan stops as soon as more than four tokens are found.
QStringList tokenize(const QString& text, bool firstOnly);

}  // namespace torvix::exchange::xml_tokens
