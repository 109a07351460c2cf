#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// The change file "tmpdwnld.xml" of a catalogue renewal: the number of change
// lines, the lines (UTF-8, nineteen tab-separated fields), and the XML tail
// on the first line that begins with "<".
namespace torvix::exchange {

// One product's change, its texts in the program's code page (Windows-1251
// bytes) and trimmed, as the catalogue stores them.
struct ChangeLine {
    std::int64_t productId = 0;      // PRODUCTID
    std::string name;                // NAMEPRODUCT
    std::string article;             // GOSTPRODUCT
    double price = 0;                // PRICEPRODUCT
    std::string availability;        // HAVEPRODUCT; "-" when withdrawn
    double weight = 0;               // VEIGHT
    std::int64_t packQuantity = 0;   // BAMOUNTPRODUCT
    std::int64_t packingRule = 0;    // CANSPLITPRODUCT
    std::string group;               // SNAMEGROUP
    std::string brand;               // SNAMECOUNTRY
    std::int64_t marks = 0;          // DELTAPRODUCT
    std::string applicability;       // PRIMENYAEMOST
    double specialPrice = 0;         // MPRICEPRODUCT
    double largeWholesalePrice = 0;  // LPRICEPRODUCT
    bool withdrawn = false;
    std::string comment;       // COMMENT of Comments.d
    std::int64_t brandId = 0;  // COUNTRYID
    std::string groupId;       // GROUPID: the photo size as ten digits, then the flag text
    std::int64_t outlet = 0;   // OUTLET: the flag text's second character

    bool operator==(const ChangeLine&) const = default;
};

struct ChangeFile {
    int declaredLines = 0;           // the first line; only a progress maximum
    std::vector<ChangeLine> lines;   // empty lines and lines with product number 0 left out
    std::int64_t lastProductId = 0;  // the product number of the last line read
    QByteArray tail;                 // the XML line, empty when the file has none
};

// The file cannot be read; nothing of it should be applied.
class ChangeFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One change line: a missing field reads empty, a number that is not one as
// 0 (a product number of 0 means the line is to be skipped).
ChangeLine parseChangeLine(QByteArrayView utf8Line);
ChangeFile parseChangeFile(const QByteArray& bytes);
// Throws ChangeFileError when the file is missing or unreadable.
ChangeFile readChangeFile(const QString& path);

}  // namespace torvix::exchange
