/*
 * Lays out the supplier's side of the demo under root. It writes supplier.json, the full catalogue
 * and change lines, compressed client tables, promotions and the ticker, the setup files with
 * their signature and public key, the demo authority, the server photos and a web-shop page. The
 * img, FOTO and catalog directories are created first because every later write goes into them.
 */
#include "supplier_side.h"

#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

#include "catalogue_tables.h"
#include "change_lines.h"
#include "core/deploy_settings.h"
#include "core/table_files.h"
#include "core/win1251_codec.h"
#include "demo_accounts.h"
#include "demo_authority.h"
#include "output_files.h"
#include "setup_files.h"
#include "shop_window_tables.h"
#include "vocabulary.h"

namespace torvix::demo {
namespace {

void writeLines(const QString& path, const QStringList& lines) {
    LineFile file(path);
    for (const QString& line : lines) file.add(line);
    file.finish();
}

void writeCatalogueLines(const QString& path, const std::vector<Product>& products) {
    // Each product's line goes to the file as it is built, without collecting them into one list
    // as writeLines needs.
    LineFile file(path);
    for (const Product& p : products) file.add(changeLine(p, false));
    file.finish();
}

// The current tables as the client would hold them, each as one zlib stream.
void writeCompressedTables(const QString& img, const DemoCatalogue& catalogue) {
    // The uncompressed tables exist only in this temporary directory, which QTemporaryDir removes
    // when it goes out of scope after both archives are written.
    QTemporaryDir work;
    if (!work.isValid()) throw std::runtime_error("cannot create a temporary directory");
    const QString product = work.filePath(QStringLiteral("product.d"));
    const QString comments = work.filePath(QStringLiteral("Comments.d"));
    // The ticker text of edition 1 matches the Actions.d and Akcii.txt written after this call.
    writeCatalogueTable(product, catalogue.current, tickerText(1));
    writeCommentsTable(comments, catalogue.current);
    core::table_files::compressFile(product, img + QStringLiteral("product.zip"));
    core::table_files::compressFile(comments, img + QStringLiteral("Comments.zip"));
}

void writeSetupFiles(const QString& root, const QString& img, std::uint64_t seed) {
    writeBytes(img + QStringLiteral("Torvix.exe"), programFile(seed));
    const std::string setup = setupScript();
    const QString setupPath = img + QStringLiteral("TorvixSetup.exe");
    writeBytes(setupPath, setup);
    // Gives the owner read, write and execute, and group and others read and execute, so the
    // script can be run.
    QFile::setPermissions(setupPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                         QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                         QFile::ExeOther);
    const SigningKey key = demoSigningKey(seed);
    // The signature covers exactly the bytes of setup that were just written to the setup file.
    writeBytes(img + QStringLiteral("TorvixSetup.exe.sig"), detachedSignature(setup, key));
    writeBytes(root + QStringLiteral("setup-signing-key.pub"), hexText(key.publicKey) + "\n");
}

QString webShopPage() {
    return QStringLiteral(
               "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
               "<title>Интернет-магазин — %1</title>\n</head>\n<body>\n<h1>%1: интернет-магазин "
               "автозапчастей</h1>\n"
               "<p>Чтобы перенести заказ из программы, сохраните его как текстовый файл и импортируйте "
               "этот файл заказа на странице корзины.</p>\n</body>\n</html>\n")
        .arg(core::DeploySettings::defaults().supplierLines[0].toHtmlEscaped());
}

}  // namespace

void writeSupplierSide(const QString& root, const DemoCatalogue& catalogue, std::uint64_t seed,
                       const QDateTime& now) {
    // root comes without a trailing slash; base adds one, and img and photos end with '/', so the
    // helpers build paths by plain concatenation.
    const QString base = root + QLatin1Char('/');
    const QString img = base + QStringLiteral("img/");
    const QString photos = base + QStringLiteral("FOTO/");
    makeDirectory(img);
    makeDirectory(photos);
    makeDirectory(base + QStringLiteral("catalog"));

    const QByteArray json = supplierDocument(seed, now).toJson(QJsonDocument::Indented);
    writeBytes(base + QStringLiteral("supplier.json"), std::string_view(json.constData(), json.size()));
    writeCatalogueLines(base + QStringLiteral("catalogue.txt"), catalogue.current);
    writeLines(base + QStringLiteral("changes.txt"), changeLines(catalogue.client, catalogue.current));

    writeCompressedTables(img, catalogue);
    writePromotionsTable(img + QStringLiteral("Actions.d"), seed, 1);
    writeBytes(img + QStringLiteral("Akcii.txt"), core::win1251::fromQString(tickerText(1)));
    writeSetupFiles(base, img, seed);
    writeDemoAuthority(base);

    for (const auto& [id, photo] : catalogue.serverPhotos)
        writeBytes(photos + QStringLiteral("f%1.jpg").arg(id), photo);
    writeText(base + QStringLiteral("catalog/index.html"), webShopPage());
}

}  // namespace torvix::demo
