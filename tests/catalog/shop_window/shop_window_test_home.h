#pragma once

#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "catalog/description_index.h"
#include "catalog/photo_directory.h"
#include "core/data_module.h"
#include "test_ports.h"

// A program home for the shop window's tests: the catalogue, the brand,
// promotion and comments tables made through the engine, photos written as
// JPEG files, and the data module over them.
namespace torvix::catalog::test {

struct Product {
    std::int64_t code;
    QString name;
    std::int64_t brand = 0;  // COUNTRYID
    std::int64_t marks = 0;  // DELTAPRODUCT
    QString groupId = QString();
    std::int64_t outlet = 0;
    double wholesale = 100;
    double special = 90;
    double large = 80;
};

struct Showcase {
    std::int64_t id;
    QString name;
    std::string picture;  // JPEG bytes; empty for none
};

// A JPEG picture of the given size; each variant looks different.
std::string jpegPicture(int width, int height, std::uint64_t variant = 1);

class ShopWindowHome {
public:
    ShopWindowHome();
    ~ShopWindowHome();

    void writeCatalogue(const std::vector<Product>& products, bool withOutlet = true);
    void writeBrands(const std::vector<Showcase>& brands);
    void writePromotions(const std::vector<Showcase>& promotions);
    void writeComments(const std::vector<std::pair<std::int64_t, QString>>& comments);
    void writePhoto(std::int64_t code, const std::string& bytes);
    QString photoFolder() const { return home_.filePath(QStringLiteral("FOTO")); }

    // Made at the first call, after the catalogue has been written.
    core::TdmVelmar& data();

    PhotoDirectory photos;
    std::unique_ptr<DescriptionIndex> descriptions;  // over the data module's comments table
    torvix::test::RecordingDialogs dialogs;

private:
    QTemporaryDir home_;
    core::ProgramPaths paths_;
    torvix::test::FixedClock clock_;
    std::unique_ptr<core::TdmVelmar> data_;
};

}  // namespace torvix::catalog::test
