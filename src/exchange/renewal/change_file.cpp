/*
 * Turns the renewal's change file into ChangeLine values. readChangeFile reads the whole file and
 * hands the bytes to parseChangeFile. parseChangeFile takes the first line as a declared count,
 * then parses each following line with parseChangeLine until the first line starting with '<',
 * which it keeps as the tail. parseChangeLine converts a line to the single-byte code page, splits
 * it into at most nineteen tab-separated fields, and maps them by position onto ChangeLine
 * members.
 */
#include "exchange/renewal/change_file.h"

#include <QByteArrayView>
#include <QFile>
#include <array>
#include <cstdio>
#include <string_view>

#include "core/win1251_codec.h"
#include "exchange/renewal/text_lines.h"

namespace torvix::exchange {
namespace {

constexpr std::size_t kFields = 19;

QByteArrayView viewOf(std::string_view field) {
    return QByteArrayView(field.data(), static_cast<qsizetype>(field.size()));
}

std::int64_t integerOf(std::string_view text) {
    bool ok = false;
    // Surrounding blanks are ignored; text that is not a whole number, an empty field included,
    // gives 0.
    const qlonglong value = viewOf(trimmedText(text)).toLongLong(&ok);
    return ok ? value : 0;
}

double numberOf(std::string_view text) {
    bool ok = false;
    const double value = viewOf(trimmedText(text)).toDouble(&ok);
    return ok ? value : 0;
}

// The tab-separated fields of a line, views into it; missing ones empty.
std::array<std::string_view, kFields> fieldsOf(std::string_view line) {
    // Only nineteen fields are kept. The nineteenth ends at the next tab, if there is one, and
    // anything after it is dropped; a line with fewer tabs leaves the remaining fields empty.
    std::array<std::string_view, kFields> fields;
    for (std::size_t i = 0; i < kFields; ++i) {
        const std::size_t tab = line.find('\t');
        fields[i] = line.substr(0, tab);
        if (tab == std::string_view::npos) break;
        line.remove_prefix(tab + 1);
    }
    return fields;
}

}  // namespace

ChangeLine parseChangeLine(QByteArrayView utf8Line) {
    // Characters the code page lacks are lost here, as in every text the program keeps.
    const std::string singleByte =
        core::win1251::fromUtf8(std::string_view(utf8Line.data(), static_cast<std::size_t>(utf8Line.size())));
    // The views point into singleByte, which lives until this function returns; text copies each
    // value out before then.
    const std::array<std::string_view, kFields> fields = fieldsOf(singleByte);
    // text takes a 1-based field number while the direct indexing below is 0-based, so text(2) and
    // fields[1] name the same field.
    const auto text = [&](int number) { return std::string(trimmedText(fields[number - 1])); };

    ChangeLine line;
    line.productId = integerOf(fields[0]);
    line.name = text(2);
    line.article = text(3);
    line.price = numberOf(fields[3]);
    line.withdrawn = trimmedText(fields[14]) == "1";
    line.availability = line.withdrawn ? "-" : text(5);
    line.weight = numberOf(fields[5]);
    line.packQuantity = integerOf(fields[6]);
    line.packingRule = integerOf(fields[7]);
    line.group = text(9);
    line.brand = text(10);
    line.marks = integerOf(fields[10]);
    line.applicability = text(12);
    line.specialPrice = numberOf(fields[12]);
    line.largeWholesalePrice = numberOf(fields[13]);
    line.comment = text(16);
    line.brandId = integerOf(fields[16]);
    const std::string_view flags = trimmedText(fields[18]);
    char photoSize[32];
    // %.10lld pads the number to at least ten digits. For example, a photo size of 42 with flags
    // "01" gives groupId "000000004201" and outlet 1.
    std::snprintf(photoSize, sizeof photoSize, "%.10lld", static_cast<long long>(integerOf(fields[17])));
    line.groupId = std::string(photoSize).append(flags);
    line.outlet = flags.size() >= 2 && flags[1] == '1' ? 1 : 0;
    return line;
}

ChangeFile parseChangeFile(const QByteArray& bytes) {
    ChangeFile file;
    const std::vector<QByteArrayView> lines = lineViews(bytes);
    if (lines.empty()) return file;
    file.declaredLines =
        static_cast<int>(integerOf(std::string_view(lines.front().data(), lines.front().size())));
    // lines is non-empty here, so lines.size() - 1 cannot wrap around.
    file.lines.reserve(lines.size() - 1);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const QByteArrayView text = lines[i];
        // Nothing after the tail line is read, including any later change lines.
        if (text.startsWith('<')) {
            file.tail = text.toByteArray();
            break;
        }
        // An empty line carries no product; the server never meant one.
        if (text.trimmed().isEmpty()) continue;
        ChangeLine line = parseChangeLine(text);
        // This is set before the product-number filter, so a last line whose product number reads
        // as 0 leaves lastProductId at 0.
        file.lastProductId = line.productId;
        if (line.productId != 0) file.lines.push_back(std::move(line));
    }
    return file;
}

ChangeFile readChangeFile(const QString& path) {
    QFile file(path);
    // Opening and reading are checked separately; either failure throws, so no partial content is
    // ever parsed.
    if (!file.open(QIODevice::ReadOnly))
        throw ChangeFileError("the change file " + path.toStdString() +
                              " cannot be read: " + file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw ChangeFileError("the change file " + path.toStdString() +
                              " cannot be read: " + file.errorString().toStdString());
    return parseChangeFile(bytes);
}

}  // namespace torvix::exchange
