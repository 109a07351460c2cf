/*
 * Builds a copy of the catalogue in the layout that has an OUTLET field, then swaps it in.
 * copyIntoOutletLayout starts from an empty product_0.d and walks product.d record by record. It
 * copies the fields listed in kCopiedFields by matching position and derives OUTLET from the
 * source GROUPID. swapInOutletCatalogue runs after that, keeping the old catalogue as product1.d
 * and moving the copy over product.d.
 */
#include "exchange/renewal/catalogue_preparation.h"

#include <filesystem>
#include <system_error>

#include "core/table_schemas.h"
#include "storage/store_table.h"

namespace torvix::exchange {
namespace {

using storage::TStoreTable;

// Each name is looked up in both tables and copied into the field of the same name; OUTLET is the
// only field of the copy not filled from this list.
constexpr const char* kCopiedFields[] = {
    "PRODUCTID",     "GOSTPRODUCT",   "COUNTRYID",    "GROUPID",       "NAMEPRODUCT",    "PRICEPRODUCT",
    "MPRICEPRODUCT", "LPRICEPRODUCT", "HAVEPRODUCT",  "VEIGHT",        "BAMOUNTPRODUCT", "CANSPLITPRODUCT",
    "SNAMEGROUP",    "SNAMECOUNTRY",  "DELTAPRODUCT", "PRIMENYAEMOST",
};

// Matches the change file's GROUPID, which is ten digits of photo size followed by the flag text,
// so the flag text's second character is the twelfth overall.
constexpr int kOutletFlagPosition = 12;  // 1-based, in the trimmed GROUPID

std::int64_t outletOf(const std::string& groupId) {
    const QByteArray trimmed = QByteArray::fromStdString(groupId).trimmed();
    // For example, "000000004201" has '1' at position 12 and gives 1; a GROUPID shorter than
    // twelve characters after trimming gives 0.
    return trimmed.size() >= kOutletFlagPosition && trimmed.at(kOutletFlagPosition - 1) == '1' ? 1 : 0;
}

std::filesystem::path pathOf(const QString& dataDirectory, const char* name) {
    return std::filesystem::path((dataDirectory + QLatin1String(name)).toStdString());
}

void makeEmptyCopy(const QString& dataDirectory) {
    std::error_code ignored;
    // Any earlier copy is removed first, with its error ignored, so the copy always starts from
    // the supplied file or a freshly created table.
    std::filesystem::remove(pathOf(dataDirectory, "product_0.d"), ignored);
    const std::filesystem::path supplied = pathOf(dataDirectory, "product0.d");
    if (std::filesystem::exists(supplied)) {
        // This overload reports a failure by throwing std::filesystem::filesystem_error.
        std::filesystem::copy_file(supplied, pathOf(dataDirectory, "product_0.d"),
                                   std::filesystem::copy_options::overwrite_existing);
        return;
    }
    TStoreTable empty;
    empty.setTableName(pathOf(dataDirectory, "product_0.d").string());
    empty.fieldDefs = core::schemas::catalogue();
    empty.CreateTable();
}

}  // namespace

void copyIntoOutletLayout(const QString& dataDirectory, const PreparationProgress& progress) {
    makeEmptyCopy(dataDirectory);
    TStoreTable source;
    source.setTableName(pathOf(dataDirectory, "product.d").string());
    source.open();
    TStoreTable copy;
    copy.setTableName(pathOf(dataDirectory, "product_0.d").string());
    copy.open();

    std::vector<storage::Field*> from;
    std::vector<storage::Field*> to;
    for (const char* name : kCopiedFields) {
        from.push_back(&source.fieldByName(name));
        to.push_back(&copy.fieldByName(name));
    }
    storage::Field& outlet = copy.fieldByName("OUTLET");
    storage::Field& groupId = source.fieldByName("GROUPID");

    if (progress.begin) progress.begin(source.recordCount());
    int copied = 0;
    for (source.first(); !source.eof(); source.next()) {
        copy.append();
        // from and to were filled in the same order, so index i pairs each source field with its
        // namesake in the copy.
        for (std::size_t i = 0; i < from.size(); ++i) to[i]->setValue(from[i]->value());
        outlet.setInteger(outletOf(groupId.asString()));
        copy.post();
        if (progress.step) progress.step(++copied);
    }
    // The copy is written once, after every record has been appended.
    copy.Save();
}

bool swapInOutletCatalogue(const QString& dataDirectory) {
    std::error_code error;
    const std::filesystem::path catalogue = pathOf(dataDirectory, "product.d");
    const std::filesystem::path previous = pathOf(dataDirectory, "product1.d");
    std::filesystem::remove(previous, error);
    // If this copy fails, product.d stays as it was and product_0.d is left where it is.
    if (!std::filesystem::copy_file(catalogue, previous, std::filesystem::copy_options::overwrite_existing,
                                    error))
        return false;
    // std::filesystem::rename replaces the existing product.d with the copy in a single call.
    std::filesystem::rename(pathOf(dataDirectory, "product_0.d"), catalogue, error);
    return !error;
}

}  // namespace torvix::exchange
