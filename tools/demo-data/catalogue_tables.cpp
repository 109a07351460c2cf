/*
 * Writes demo Product records as the client's catalogue and comments tables. Each product becomes
 * one appended and posted record, with its fields set by column name, and then the table is saved
 * to the given path. The catalogue uses the shared schema plus CROSSID and carries the given
 * notes. The comments table is created with the deployment's default comments password and holds
 * only products that have a comment.
 */
#include "catalogue_tables.h"

#include "core/deploy_settings.h"
#include "core/table_schemas.h"
#include "new_table.h"

namespace torvix::demo {

std::vector<storage::FieldDef> demoCatalogueFields() {
    std::vector<storage::FieldDef> fields = core::schemas::catalogue();
    fields.push_back({"CROSSID", storage::DataType::Integer});
    return fields;
}

void writeCatalogueTable(const QString& path, const std::vector<Product>& products, const QString& notes) {
    NewTable table(demoCatalogueFields());
    for (const Product& p : products) {
        table.append();
        table.setInteger("PRODUCTID", p.id);
        table.setText("GOSTPRODUCT", p.article);
        table.setInteger("COUNTRYID", p.brandId);
        table.setText("GROUPID", p.groupId());
        table.setText("NAMEPRODUCT", p.name);
        // Prices are stored in whole hundredths, so 12345 is written as 123.45. Below, grams are
        // written in thousands, so 1500 becomes 1.5.
        table.setFloat("PRICEPRODUCT", static_cast<double>(p.price) / 100.0);
        table.setFloat("MPRICEPRODUCT", static_cast<double>(p.special) / 100.0);
        table.setFloat("LPRICEPRODUCT", static_cast<double>(p.large) / 100.0);
        table.setText("HAVEPRODUCT", p.availability);
        table.setFloat("VEIGHT", p.grams / 1000.0);
        table.setInteger("BAMOUNTPRODUCT", p.packSize);
        table.setInteger("CANSPLITPRODUCT", p.wholePacks);
        table.setText("SNAMEGROUP", p.group);
        table.setText("SNAMECOUNTRY", p.brand);
        table.setInteger("DELTAPRODUCT", p.marks);
        table.setText("PRIMENYAEMOST", p.applicability);
        table.setInteger("OUTLET", p.outlet());
        table.setInteger("CROSSID", p.crossId);
        table.post();
    }
    // The notes are set once, after every record is posted and before the table is saved.
    table.setNotes(notes);
    table.saveAs(path);
}

void writeCommentsTable(const QString& path, const std::vector<Product>& products) {
    NewTable table(core::schemas::comments(), core::DeploySettings::defaults().commentsPassword);
    for (const Product& p : products) {
        if (p.comment.isEmpty()) continue;
        table.append();
        table.setInteger("PRODUCTID", p.id);
        table.setText("COMMENT", p.comment);
        table.post();
    }
    table.saveAs(path);
}

}  // namespace torvix::demo
