/*
 * Reads the server's change file. The first line gives a declared line count. Each following
 * tab-separated UTF-8 product line is converted to Windows-1251 and parsed into a ChangeLine,
 * until a line starting with '<', which is kept as the tail. readChangeFile reads the whole file
 * and throws ChangeFileError when opening or reading fails.
 */
#include "exchange/change_file.h"

#include <QFile>
#include <QList>

#include "core/win1251_codec.h"
#include "exchange/text_lines.h"

namespace torvix::exchange {
namespace {

constexpr qsizetype kFields = 19;

bool isBlank(char c) {
    // The unsigned cast keeps high bytes such as Cyrillic letters from counting as blank; control
    // characters do.
    return static_cast<unsigned char>(c) <= ' ';
}

std::string trimmed(const QByteArray& field) {
    qsizetype begin = 0;
    qsizetype end = field.size();
    while (begin < end && isBlank(field.at(begin))) ++begin;
    while (end > begin && isBlank(field.at(end - 1))) --end;
    return std::string(field.constData() + begin, static_cast<std::size_t>(end - begin));
}

std::int64_t integerOf(const QByteArray& text) {
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    // Text that is not a whole number gives 0; for the product id that drops the line in
    // parseChangeFile.
    return ok ? value : 0;
}

double numberOf(const QByteArray& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0;
}

}  // namespace

ChangeLine parseChangeLine(const QByteArray& utf8Line) {
    // Characters the code page lacks are lost here, as in every text the program keeps.
    const std::string singleByte = core::win1251::fromQString(QString::fromUtf8(utf8Line));
    QList<QByteArray> fields = QByteArray::fromStdString(singleByte).split('\t');
    // Short lines are padded with empty fields, which give 0 or empty text.
    fields.resize(std::max(fields.size(), kFields));
    // text() counts fields from 1, the fields[] reads below from 0, so text(2) and fields[1] are
    // the same field.
    const auto text = [&](int number) { return trimmed(fields[number - 1]); };

    ChangeLine line;
    line.productId = integerOf(fields[0]);
    line.name = text(2);
    line.article = text(3);
    line.price = numberOf(fields[3]);
    line.withdrawn = text(15) == "1";
    // A withdrawn product's availability is always "-".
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
    const std::string flags = text(19);
    char photoSize[32];
    // Example: field 18 = 42 and flags "01" give groupId "000000004201" and, from the second flag,
    // outlet 1.
    std::snprintf(photoSize, sizeof photoSize, "%.10lld", static_cast<long long>(integerOf(fields[17])));
    line.groupId = photoSize + flags;
    line.outlet = flags.size() >= 2 && flags[1] == '1' ? 1 : 0;
    return line;
}

ChangeFile parseChangeFile(const QByteArray& bytes) {
    ChangeFile file;
    const QList<QByteArray> lines = splitLines(bytes);
    if (lines.isEmpty()) return file;
    // An unreadable count gives 0; it is not checked against the lines read.
    file.declaredLines = static_cast<int>(integerOf(lines.first()));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& text = lines[i];
        if (text.startsWith('<')) {
            file.tail = text;
            break;
        }
        // An empty line carries no product; the server never meant one.
        if (text.trimmed().isEmpty()) continue;
        ChangeLine line = parseChangeLine(text);
        // Set for every non-blank line, including one whose id read as 0 and is dropped.
        file.lastProductId = line.productId;
        if (line.productId != 0) file.lines.push_back(std::move(line));
    }
    return file;
}

ChangeFile readChangeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ChangeFileError("the change file " + path.toStdString() +
                              " cannot be read: " + file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    // A read failure after a successful open also throws.
    if (file.error() != QFileDevice::NoError)
        throw ChangeFileError("the change file " + path.toStdString() +
                              " cannot be read: " + file.errorString().toStdString());
    return parseChangeFile(bytes);
}

}  // namespace torvix::exchange
