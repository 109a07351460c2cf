#include "renewal_home.h"

#include "core/deploy_settings.h"
#include "core/table_schemas.h"
#include "core/win1251_codec.h"
#include "storage/store_table.h"

namespace torvix::exchange::test {
namespace {

using storage::TStoreTable;
using storage::Value;

const char kProductFields[] =
    "PRODUCTID;NAMEPRODUCT;GOSTPRODUCT;PRICEPRODUCT;HAVEPRODUCT;VEIGHT;BAMOUNTPRODUCT;CANSPLITPRODUCT;"
    "SNAMEGROUP;SNAMECOUNTRY;DELTAPRODUCT;PRIMENYAEMOST;MPRICEPRODUCT;LPRICEPRODUCT;COUNTRYID;GROUPID;OUTLET";

std::string commentsPassword() {
    return core::DeploySettings::defaults().commentsPassword.toStdString();
}

void openFile(TStoreTable& table, const QString& file, const std::string& password = {}) {
    table.setTableName(file.toStdString());
    if (!password.empty()) table.setPassword(password);
    table.open();
}

}  // namespace

QStringList productFields(std::int64_t id, const QString& name, const QString& price) {
    return {QString::number(id),
            name,
            QStringLiteral("ART-%1").arg(id),
            price,
            QStringLiteral("Есть"),
            QStringLiteral("0.25"),
            QStringLiteral("10"),
            QStringLiteral("1"),
            QStringLiteral("Фильтры"),
            QStringLiteral("Ферон"),
            QStringLiteral("0"),
            QStringLiteral("Седан 1.6"),
            QStringLiteral("90.5"),
            QStringLiteral("85.25"),
            QStringLiteral("0"),
            QStringLiteral("Описание ") + name,
            QStringLiteral("7"),
            QStringLiteral("3072"),
            QStringLiteral("01000")};
}

QStringList withdrawnFields(std::int64_t id) {
    QStringList fields = productFields(id, QStringLiteral("Снят"), QStringLiteral("1"));
    fields[14] = QStringLiteral("1");
    return fields;
}

QByteArray lineText(const QStringList& fields) {
    return fields.join(QLatin1Char('\t')).toUtf8();
}

QByteArray changeFileText(const QList<QByteArray>& lines, const QByteArray& tail) {
    QByteArray text = QByteArray::number(lines.size()) + "\r\n";
    for (const QByteArray& line : lines) text += line + "\r\n";
    if (!tail.isEmpty()) text += tail + "\r\n";
    return text;
}

ChangeLine productOf(const QStringList& fields) {
    ChangeLine product = parseChangeLine(lineText(fields));
    product.comment.clear();
    product.withdrawn = false;
    return product;
}

void writeCatalogue(const QString& file, const std::vector<ChangeLine>& products) {
    TStoreTable table;
    table.fieldDefs = core::schemas::catalogue();
    table.open();
    for (const ChangeLine& p : products) {
        table.append();
        table.SetFields(
            kProductFields,
            {Value{p.productId}, Value{p.name}, Value{p.article}, Value{p.price}, Value{p.availability},
             Value{p.weight}, Value{p.packQuantity}, Value{p.packingRule}, Value{p.group}, Value{p.brand},
             Value{p.marks}, Value{p.applicability}, Value{p.specialPrice}, Value{p.largeWholesalePrice},
             Value{p.brandId}, Value{p.groupId}, Value{p.outlet}});
        table.post();
    }
    table.SaveToFile(file.toStdString());
}

std::vector<ChangeLine> readCatalogue(const QString& file) {
    TStoreTable table;
    openFile(table, file);
    std::vector<ChangeLine> products;
    const auto text = [&](const char* field) { return table.fieldByName(field).asString(); };
    const auto integer = [&](const char* field) { return table.fieldByName(field).asInteger(); };
    const auto number = [&](const char* field) { return table.fieldByName(field).asFloat(); };
    for (int row = 0; row < table.recordCount(); ++row) {
        table.readRow(row, [&] {
            ChangeLine p;
            p.productId = integer("PRODUCTID");
            p.name = text("NAMEPRODUCT");
            p.article = text("GOSTPRODUCT");
            p.price = number("PRICEPRODUCT");
            p.availability = text("HAVEPRODUCT");
            p.weight = number("VEIGHT");
            p.packQuantity = integer("BAMOUNTPRODUCT");
            p.packingRule = integer("CANSPLITPRODUCT");
            p.group = text("SNAMEGROUP");
            p.brand = text("SNAMECOUNTRY");
            p.marks = integer("DELTAPRODUCT");
            p.applicability = text("PRIMENYAEMOST");
            p.specialPrice = number("MPRICEPRODUCT");
            p.largeWholesalePrice = number("LPRICEPRODUCT");
            p.brandId = integer("COUNTRYID");
            p.groupId = text("GROUPID");
            p.outlet = integer("OUTLET");
            products.push_back(p);
        });
    }
    return products;
}

void writeComments(const QString& file, const Comments& comments) {
    TStoreTable table;
    table.fieldDefs = core::schemas::comments();
    table.setPassword(commentsPassword());
    table.open();
    for (const auto& [id, comment] : comments) {
        table.append();
        table.SetFields("PRODUCTID;COMMENT", {Value{id}, Value{core::win1251::fromQString(comment)}});
        table.post();
    }
    table.SaveToFile(file.toStdString());
}

Comments readComments(const QString& file) {
    TStoreTable table;
    openFile(table, file, commentsPassword());
    Comments comments;
    for (int row = 0; row < table.recordCount(); ++row)
        table.readRow(row, [&] {
            comments[table.fieldByName("PRODUCTID").asInteger()] =
                core::win1251::toQString(table.fieldByName("COMMENT").asString());
        });
    return comments;
}

std::vector<std::int64_t> commentOrder(const QString& file) {
    TStoreTable table;
    openFile(table, file, commentsPassword());
    std::vector<std::int64_t> order;
    for (int row = 0; row < table.recordCount(); ++row)
        table.readRow(row, [&] { order.push_back(table.fieldByName("PRODUCTID").asInteger()); });
    return order;
}

}  // namespace torvix::exchange::test
