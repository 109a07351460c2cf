#pragma once

#include <QString>
#include <cstdint>

namespace torvix::demo {

// One catalogue product as the supplier publishes it. Prices are kept in
// kopecks and the weight in grams so that their decimal texts and the
// table's floating values always agree.
struct Product {
    int id = 0;                // PRODUCTID
    QString article;           // GOSTPRODUCT
    int brandId = 0;           // COUNTRYID
    QString brand;             // SNAMECOUNTRY
    QString group;             // SNAMEGROUP
    QString name;              // NAMEPRODUCT
    QString applicability;     // PRIMENYAEMOST
    std::int64_t price = 0;    // PRICEPRODUCT, kopecks
    std::int64_t special = 0;  // MPRICEPRODUCT, kopecks
    std::int64_t large = 0;    // LPRICEPRODUCT, kopecks
    QString availability;      // HAVEPRODUCT
    int grams = 0;             // VEIGHT
    int packSize = 1;          // BAMOUNTPRODUCT
    int wholePacks = 0;        // CANSPLITPRODUCT
    int marks = 0;             // DELTAPRODUCT
    int photoSize = 0;         // the photo's size on the server, 0 without a photo
    QString flags;             // GROUPID after the ten digits of the photo size
    QString comment;           // COMMENT of Comments.d, empty without a description
    int crossId = 0;           // CROSSID: the cross-reference group of its analogues, 0 for none

    // The photo size as ten digits followed by the flags.
    QString groupId() const;
    // The second flag character.
    int outlet() const;

    bool operator==(const Product&) const = default;
};

// "123.45" (or "-123.45") from kopecks, "0.250" from grams: the texts of the change lines.
QString decimalText(std::int64_t hundredths);
QString weightText(int grams);

}  // namespace torvix::demo
