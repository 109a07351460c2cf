/*
 * Sets up a client installation under a home folder by creating DATA and FOTO and filling them. It
 * writes the catalogue, comments, brands, promotions and managers tables from the demo data, and
 * saves empty tables for orders, product0.d, settlements, order properties and settings. The
 * protected tables take their passwords from the default DeploySettings. It then writes each
 * client photo as F<id>.jpg and the help text as readme.txt.
 */
#include "client_home.h"

#include "catalogue_tables.h"
#include "core/deploy_settings.h"
#include "core/table_schemas.h"
#include "demo_accounts.h"
#include "help_text.h"
#include "new_table.h"
#include "output_files.h"
#include "shop_window_tables.h"
#include "vocabulary.h"

namespace torvix::demo {
namespace {

// The count passed to writeBrandsTable as the number of brands shown.
constexpr int kBrandsShown = 40;

void writeManagersTable(const QString& path) {
    NewTable table(core::schemas::managers(), core::DeploySettings::defaults().managersPassword);
    for (const Manager& m : demoManagers()) {
        table.append();
        table.setInteger("ID", m.kod);
        table.setText("NAME", m.name);
        table.setInteger("TIP", m.tip);
        table.setText("MAIL", m.email);
        table.setText("TELEFON", m.phone);
        table.post();
    }
    table.saveAs(path);
}

// Saves a table with the given schema and no records. Without a password argument it uses a
// default-constructed QString, as for product0.d, VR.d and ordrprpts.d.
void writeEmptyTable(const QString& path, std::vector<storage::FieldDef> fields,
                     const QString& password = {}) {
    NewTable(std::move(fields), password).saveAs(path);
}

}  // namespace

void writeClientHome(const QString& home, const DemoCatalogue& catalogue, std::uint64_t seed) {
    const QString data = home + QStringLiteral("/DATA/");
    const QString photos = home + QStringLiteral("/FOTO/");
    // Both folders are created before anything is written into them, and their paths end in a
    // slash so file names can be appended directly.
    makeDirectory(data);
    makeDirectory(photos);
    const core::DeploySettings deploy = core::DeploySettings::defaults();

    // The catalogue and comments tables are built from the client side of the catalogue, and the
    // same seed is passed to both the brands and the promotions tables.
    writeCatalogueTable(data + QStringLiteral("product.d"), catalogue.client, tickerText(0));
    writeCommentsTable(data + QStringLiteral("Comments.d"), catalogue.client);
    writeBrandsTable(data + QStringLiteral("GrpPost.d"), catalogue.brands, kBrandsShown, seed);
    writePromotionsTable(data + QStringLiteral("Actions.d"), seed, 0);
    writeManagersTable(data + QStringLiteral("Mngr.d"));
    writeEmptyTable(data + QStringLiteral("Orders.d"), core::schemas::orders(), deploy.ordersPassword);
    writeEmptyTable(data + QStringLiteral("product0.d"), core::schemas::catalogue());
    writeEmptyTable(data + QStringLiteral("VR.d"), core::schemas::settlements());
    writeEmptyTable(data + QStringLiteral("ordrprpts.d"), core::schemas::orderProperties());
    writeEmptyTable(data + QStringLiteral("Settings.d"), core::schemas::settings(), deploy.settingsPassword);

    // Each photo's file name comes from its id, so id 42 is saved as FOTO/F42.jpg.
    for (const auto& [id, photo] : catalogue.clientPhotos)
        writeBytes(photos + QStringLiteral("F%1.jpg").arg(id), photo);
    // UTF-8, not the code page of the data files: the program never reads
    // it, the desktop's text viewer does.
    writeText(home + QStringLiteral("/readme.txt"), helpText());
}

}  // namespace torvix::demo
