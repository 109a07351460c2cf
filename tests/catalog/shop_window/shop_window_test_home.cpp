/*
 * Builds, in a temporary program home, the tables and photo files a shop-window test reads. Each
 * write function fills a demo::NewTable from the engine's schema and saves it under the data
 * directory, while photos go to the path the PhotoDirectory gives for a code. data() makes the
 * data module and the description index on first use, so the catalogue must be written before that
 * call; writeComments itself calls data() to get the comments password. The store session's
 * passwords are cleared both on construction and on destruction, so one test's passwords do not
 * reach the next.
 */
#include "shop_window_test_home.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/table_schemas.h"
#include "jpeg_picture.h"
#include "new_table.h"
#include "storage/store_session.h"

namespace torvix::catalog::test {
namespace {

// Brands and promotions share this table layout. The Img field is set only when picture bytes are
// given, so an empty picture leaves it unset.
void writeShowcase(const QString& path, const std::vector<Showcase>& items,
                   std::vector<storage::FieldDef> fields) {
    demo::NewTable table(std::move(fields));
    for (const Showcase& item : items) {
        table.append();
        table.setInteger("Id", item.id);
        table.setText("Name", item.name);
        if (!item.picture.empty()) table.setBytes("Img", item.picture);
        table.post();
    }
    table.saveAs(path);
}

}  // namespace

std::string jpegPicture(int width, int height, std::uint64_t variant) {
    return demo::shapesPicture(width, height, variant);
}

ShopWindowHome::ShopWindowHome()
    : paths_(core::programPathsIn(home_.path())), clock_(QDateTime(QDate(2026, 12, 12), QTime(10, 0))) {
    storage::TStoreSession::instance().clearPasswords();
    QDir().mkpath(paths_.dataDirectory);
    QDir().mkpath(photoFolder());
    photos.setDirectory(photoFolder());
}

ShopWindowHome::~ShopWindowHome() {
    storage::TStoreSession::instance().clearPasswords();
}

void ShopWindowHome::writeCatalogue(const std::vector<Product>& products, bool withOutlet) {
    std::vector<storage::FieldDef> fields = core::schemas::catalogue();
    // With withOutlet false, the OUTLET field is removed from the schema, giving a catalogue
    // without that column. The loop below then skips setting it.
    if (!withOutlet) std::erase_if(fields, [](const storage::FieldDef& f) { return f.name == "OUTLET"; });
    demo::NewTable table(std::move(fields));
    for (const Product& product : products) {
        table.append();
        table.setInteger("PRODUCTID", product.code);
        table.setText("NAMEPRODUCT", product.name);
        table.setInteger("COUNTRYID", product.brand);
        table.setInteger("DELTAPRODUCT", product.marks);
        table.setText("GROUPID", product.groupId);
        if (withOutlet) table.setInteger("OUTLET", product.outlet);
        table.setFloat("PRICEPRODUCT", product.wholesale);
        table.setFloat("MPRICEPRODUCT", product.special);
        table.setFloat("LPRICEPRODUCT", product.large);
        table.post();
    }
    table.saveAs(paths_.dataDirectory + QStringLiteral("product.d"));
}

void ShopWindowHome::writeBrands(const std::vector<Showcase>& brands) {
    writeShowcase(paths_.dataDirectory + QStringLiteral("GrpPost.d"), brands, core::schemas::brands());
}

void ShopWindowHome::writePromotions(const std::vector<Showcase>& promotions) {
    writeShowcase(paths_.dataDirectory + QStringLiteral("Actions.d"), promotions,
                  core::schemas::promotions());
}

void ShopWindowHome::writeComments(const std::vector<std::pair<std::int64_t, QString>>& comments) {
    // Calling data() here builds the data module if it does not exist yet. The table is written
    // with the deploy settings' comments password.
    demo::NewTable table(core::schemas::comments(), data().deploy().commentsPassword);
    for (const auto& [code, text] : comments) {
        table.append();
        table.setInteger("PRODUCTID", code);
        table.setText("COMMENT", text);
        table.post();
    }
    table.saveAs(paths_.dataDirectory + QStringLiteral("Comments.d"));
}

void ShopWindowHome::writePhoto(std::int64_t code, const std::string& bytes) {
    // The ASSERT ends only this helper while marking the test failed. The bytes are written as
    // given, so they need not form a valid picture.
    QFile file(photos.photoPath(code));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

core::TdmVelmar& ShopWindowHome::data() {
    // The module is built once; later calls return it and leave descriptions as it was.
    if (!data_) {
        data_ = std::make_unique<core::TdmVelmar>(paths_, clock_);
        descriptions = std::make_unique<DescriptionIndex>(data_->vtComments);
    }
    return *data_;
}

}  // namespace torvix::catalog::test
