/*
 * Turns the catalogue's field list into the columns the user may show or hide, and converts their
 * marks to and from a VisibleFields value. priceColumns orders the fields as the grids do and
 * drops hidden ones. visibleFieldsValue writes the same comma-separated marks that priceColumns
 * reads, so a value read and written back keeps its marks. catalogueFields takes the names from
 * the open general catalogue, or else from the catalogue file's header plus the calculated fields.
 */
#include "settings/price_columns.h"

#include "catalog/price_list/catalogue_columns.h"
#include "core/data_module.h"
#include "storage/file_io.h"
#include "storage/table_image.h"

namespace torvix::settings {
namespace {

// Only the first 256 fields are offered; any beyond them are ignored.
constexpr int kMostFields = 256;
// The data module's calculated fields of the catalogue, which a file does not list.
const char* const kCalculatedFields[] = {"CENA", "OSTUS", "DTP"};

}  // namespace

std::vector<PriceColumn> priceColumns(const QStringList& catalogueFields, const QString& marks) {
    std::vector<PriceColumn> columns;
    for (const QString& field : catalog::catalogueColumnOrder(catalogueFields.mid(0, kMostFields))) {
        const catalog::ColumnSetup setup = catalog::columnSetupFor(field);
        if (setup.hidden) continue;
        // Marks count only shown columns, so a hidden field takes no mark. For example, the third
        // shown column reads character 4 of "1,0,1", which is '1'.
        const qsizetype markAt = 2 * static_cast<qsizetype>(columns.size());
        // A value shorter than the column list, an empty one included, shows the columns past its
        // end; any character other than '1' hides a column.
        const bool visible = markAt >= marks.size() || marks[markAt] == QLatin1Char('1');
        // A column without its own title is titled by its field name.
        columns.push_back({field, setup.title.isEmpty() ? field : setup.title, visible});
    }
    return columns;
}

QString visibleFieldsValue(const std::vector<PriceColumn>& columns) {
    QStringList marks;
    for (const PriceColumn& column : columns)
        marks << (column.visible ? QStringLiteral("1") : QStringLiteral("0"));
    return marks.join(QLatin1Char(','));
}

QStringList catalogueFields(const core::TdmVelmar& dm) {
    QStringList names;
    // The open table's fields are taken as they are; the calculated fields are added only when
    // reading the file.
    if (dm.vtREFPRODUCT.active()) {
        for (const auto& field : dm.vtREFPRODUCT.fields()) names << QString::fromStdString(field->name());
        return names;
    }
    std::optional<std::string> bytes = storage::files::readAll(dm.currentCataloguePath().toStdString());
    // An unreadable file or header gives an empty list, and therefore no columns.
    if (!bytes) return names;
    storage::image::LoadOptions options;
    // Only the header is loaded, which is enough for the field names.
    options.headerOnly = true;
    const storage::image::LoadResult loaded = storage::image::load(std::move(*bytes), options);
    if (!loaded.cursor) return names;
    for (const auto& field : loaded.cursor->fields()) names << QString::fromStdString(field.name);
    for (const char* calculated : kCalculatedFields) names << QLatin1String(calculated);
    return names;
}

void setColumnVisible(core::TdmVelmar& dm, const QString& fieldName, bool visible) {
    const std::string name = fieldName.toStdString();
    // A closed table takes the property regardless, so it applies once the table is opened; an
    // open table takes it only when it has the field.
    for (storage::TStoreTable* table : {&dm.vtREFPRODUCT, &dm.vtOutlet})
        if (!table->active() || table->findField(name) != nullptr)
            table->fieldProperties(name).visible = visible;
}

// Item 0 gives 11 pixels and item 2 gives 16; item 1 and any other value give 14.
int cellPixelsFor(int fontSizeItem) {
    switch (fontSizeItem) {
        case 0:
            return 11;
        case 2:
            return 16;
        default:
            return 14;
    }
}

}  // namespace torvix::settings
