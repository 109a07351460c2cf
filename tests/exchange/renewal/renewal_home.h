#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <vector>

#include "exchange/renewal/change_file.h"

// Catalogue and comments tables written and read in the terms of change
// lines, and change lines written as the server writes them.
namespace torvix::exchange::test {

// The nineteen fields of a product's change line, with plain values.
QStringList productFields(std::int64_t id, const QString& name, const QString& price);
// The fields of a line that withdraws the product.
QStringList withdrawnFields(std::int64_t id);
QByteArray lineText(const QStringList& fields);
// The change file: the count, the lines and the tail, CR LF line ends.
QByteArray changeFileText(const QList<QByteArray>& lines, const QByteArray& tail = {});

// A product as the catalogue keeps it, from its change line's fields.
ChangeLine productOf(const QStringList& fields);

// product.d of the current layout with these products, in this order.
void writeCatalogue(const QString& file, const std::vector<ChangeLine>& products);
// The products in file order; comment and withdrawn are left empty.
std::vector<ChangeLine> readCatalogue(const QString& file);

using Comments = std::map<std::int64_t, QString>;
void writeComments(const QString& file, const Comments& comments);
Comments readComments(const QString& file);
std::vector<std::int64_t> commentOrder(const QString& file);

}  // namespace torvix::exchange::test
