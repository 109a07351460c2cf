/*
 * Builds TdmVelmar. The constructor seeds the settings file, reads the sale type and start stamp,
 * and points the database at the data directory. It then defines every table and query and finally
 * checks that the catalogue file exists. The definitions attach calculation handlers that fill
 * computed fields through the computed_fields functions. The catalogue and archive-line handlers
 * read the module's customer type, sale type, start stamp and selected lines whenever a record is
 * calculated, so changes to these show up on the next recalculation.
 */
#include "core/data_module.h"

#include <QFileInfo>

#include "core/computed_fields.h"
#include "core/ports.h"
#include "core/product_marks.h"
#include "core/time_stamp.h"
#include "core/win1251_codec.h"

namespace torvix::core {
namespace {

using storage::DataType;
using storage::TStoreDataset;

// Stored text is in Windows-1251. Every string goes through win1251 on its way in and out, and
// captions do too.
QString text(const TStoreDataset& ds, const char* field) {
    return win1251::toQString(ds.fieldByName(field).asString());
}

void setText(TStoreDataset& ds, const char* field, const QString& value) {
    ds.fieldByName(field).setString(win1251::fromQString(value));
}

void label(TStoreDataset& ds, const char* field, const QString& caption) {
    ds.fieldProperties(field).displayLabel = win1251::fromQString(caption);
}

std::int64_t integer(const TStoreDataset& ds, const char* field) {
    return ds.fieldByName(field).asInteger();
}

// ":Prdct" and ":Ordrs" are parameters that take table paths. ID_ORD = 0 with SOST = 0 selects the
// lines not yet placed in an order for the chosen supplier and customer.
const char* kCurrentOrder =
    "Select o.TIP AS N, o.PRODUCTID, o.AMOUNTORDER, o.TIP, o.KOMENT\r\n"
    "From :Prdct p, :Ordrs o\r\n"
    "Where o.PRODUCTID = p.PRODUCTID AND o.ID_ORD=0 AND o.SOST=0 AND o.ID_POST=:IdPost AND o.ID_POK=:IdPok";

// Drafts (SOST 0) are left out. Lines are grouped into one row per order, state, sending stamp and
// kind. DT and DT0 are the earliest and latest line dates, and KOLR and SUMZ are the line count
// and total.
const char* kOrdersList =
    "Select o.ID_ORD, MIN(o.DATA) AS DT, o.SOST, o.DATAOTPR, COUNT(o.IDD) AS KOLR, SUM(o.SUMMA) AS SUMZ, "
    "MAX(o.DATA) AS DT0, o.VID\r\n"
    "From Orders o\r\n"
    "Where o.SOST > 0 AND o.ID_POST = :IdPost AND o.ID_POK = :IdPok\r\n"
    "GROUP BY o.ID_ORD, o.SOST, o.DATAOTPR, o.VID";

// This selects the lines of one archive row by the same keys that kOrdersList groups on, with DATA
// between the :Dt and :Dt0 bounds inclusive.
const char* kOrderLines =
    "Select  o.IDD, o.PRODUCTID, o.NAMEPRODUCT, o.AMOUNTORDER, o.TIP, o.CENA, o.SUMMA, o.DATAOTPR, o.VES, "
    "o.KOL, "
    "o.KOMENT, o.VID\r\n"
    "From Orders o\r\n"
    "Where o.ID_ORD = :IdOrd AND o.DATA >= :Dt AND o.DATA <= :Dt0 AND o.SOST = :Sst AND o.ID_POST = :IdPost "
    "AND "
    "o.ID_POK = :IdPok AND o.VID = :Vid";

// There is no filter, so the digest holds general and OUTLET products alike.
const char* kCatalogueDigest =
    "Select PRODUCTID, NAMEPRODUCT, DELTAPRODUCT, PRICEPRODUCT, MPRICEPRODUCT, LPRICEPRODUCT, GROUPID, "
    "COUNTRYID, "
    "OUTLET\r\n"
    "From product";

}  // namespace

TdmVelmar::TdmVelmar(const ProgramPaths& paths, const Clock& clock)
    : paths_(paths),
      settings_(paths.configFile),
      deploy_(DeploySettings::load(paths.deployFile)),
      saleType_(0) {
    // The settings file is seeded before any value is read from it.
    settings_.writeFirstValues(paths_.programDirectory);
    saleType_ = settings_.saleType();
    database.setDatabasePath(paths_.dataDirectory.toStdString());
    // When the clock's time cannot be turned into a stamp, the start is 0, and then no arrival
    // stamp of 0 or more is hidden by arrivalText.
    startStamp_ = timeStampOf(clock.now()).value_or(0);

    // Both catalogues read "product.d" and are told apart only by their filter on OUTLET.
    defineCatalogue(vtREFPRODUCT, "OUTLET=0");
    defineCatalogue(vtOutlet, "OUTLET=1");
    defineOrders();
    defineOtherTables();
    defineQueries();

    // The tables are defined before this check, so they are already configured even when
    // termination is requested. In that case the catalogue list stays empty.
    if (!QFileInfo::exists(currentCataloguePath())) {
        terminationRequested_ = true;
        return;
    }
    catalogueList_ << QStringLiteral("product.d=Рабочий каталог");
    catalogueList_.sort();
}

// Every table and query closes itself; the database, declared first, goes last.
TdmVelmar::~TdmVelmar() = default;

QString TdmVelmar::clientDetails() const {
    return QStringLiteral("%1;%2;%3;%4;")
        .arg(settings_.value(QStringLiteral("NameFirm")), settings_.value(QStringLiteral("Phone")),
             settings_.value(QStringLiteral("Contacter")), settings_.value(QStringLiteral("Address")));
}

void TdmVelmar::defineCatalogue(storage::TStoreTable& table, const char* filter) {
    // The name is chosen by comparing addresses: any table other than vtREFPRODUCT is named
    // "vtOutlet".
    table.name = &table == &vtREFPRODUCT ? "vtREFPRODUCT" : "vtOutlet";
    table.setDatabase(&database);
    table.setTableName("product.d");
    table.setFilter(filter);
    table.setFiltered(true);
    table.addCalculatedField({"CENA", DataType::Currency, 0});
    table.addCalculatedField({"OSTUS", DataType::String, 10});
    table.addCalculatedField({"DTP", DataType::String, 20});
    const std::pair<const char*, QString> captions[] = {
        {"PRODUCTID", QStringLiteral("Код")},
        {"GOSTPRODUCT", QStringLiteral("Артикул")},
        {"NAMEPRODUCT", QStringLiteral("Наименование товара")},
        {"CENA", QStringLiteral("Цена")},
        {"HAVEPRODUCT", QStringLiteral("Наличие")},
        {"VEIGHT", QStringLiteral("Вес")},
        {"BAMOUNTPRODUCT", QStringLiteral("Кол-во в упаковке")},
        {"CANSPLITPRODUCT", QStringLiteral("Фасовка")},
        {"SNAMEGROUP", QStringLiteral("Товарная группа")},
        {"SNAMECOUNTRY", QStringLiteral("Производитель")},
        {"PRIMENYAEMOST", QStringLiteral("Применяемость")},
        {"DTP", QStringLiteral("Дата поступления")},
    };
    for (const auto& [field, caption] : captions) label(table, field, caption);
    // This captures this, so CENA uses the customer type and sale type current at calculation
    // time. CENA is set for every record, while a record without GROUPID returns early and gets no
    // DTP or OSTUS value.
    table.OnCalcFields = [this](TStoreDataset& ds) {
        const Prices prices{ds.fieldByName("PRICEPRODUCT").asFloat(),
                            ds.fieldByName("MPRICEPRODUCT").asFloat(),
                            ds.fieldByName("LPRICEPRODUCT").asFloat()};
        ds.fieldByName("CENA").setFloat(priceFor(customer_.type, saleType_, prices));
        if (ds.fieldByName("GROUPID").isNull()) return;
        const QString groupId = text(ds, "GROUPID");
        setText(ds, "DTP", arrivalText(groupId, startStamp_));
        setText(ds, "OSTUS", GroupAttributes(groupId).remoteStockMark());
    };
}

void TdmVelmar::defineOrders() {
    vtOrders.name = "vtOrders";
    vtOrders.setDatabase(&database);
    vtOrders.setTableName("Orders.d");
    vtOrders.setPassword(deploy_.ordersPassword.toStdString());
    vtOrders.addCalculatedField({"SOST0", DataType::String, 20});
    vtOrders.addCalculatedField({"DATA0", DataType::String, 20});
    vtOrders.addCalculatedField({"DATAOTPR0", DataType::String, 20});
    vtOrders.addCalculatedField({"VEIGHTSUM", DataType::Float, 0});
    const std::pair<const char*, QString> captions[] = {
        {"IDD", QStringLiteral("№")},
        {"PRODUCTID", QStringLiteral("Код")},
        {"NAMEPRODUCT", QStringLiteral("Наименование")},
        {"AMOUNTORDER", QStringLiteral("Кол-во")},
        {"DATA", QStringLiteral("Дата")},
        {"CENA", QStringLiteral("Цена")},
        {"SUMMA", QStringLiteral("Сумма")},
        {"DATAOTPR", QStringLiteral("Отправлен")},
        {"VES", QStringLiteral("Вес")},
        {"KOL", QStringLiteral("Кол-во отгр.")},
        {"KOMENT", QStringLiteral("Комментарий")},
        {"SOST0", QStringLiteral("Состояние")},
        {"DATA0", QStringLiteral("Дата")},
        {"DATAOTPR0", QStringLiteral("Отправлен")},
        {"VEIGHTSUM", QStringLiteral("Вес всего")},
    };
    for (const auto& [field, caption] : captions) label(vtOrders, field, caption);
    // It captures nothing and works from the record alone. For example, 12 units of weight 0.5
    // give a VEIGHTSUM of 6.
    vtOrders.OnCalcFields = [](TStoreDataset& ds) {
        const std::int64_t sost = integer(ds, "SOST");
        setText(ds, "SOST0", stateText(sost));
        setText(ds, "DATA0", formatStamp(integer(ds, "DATA")));
        setText(ds, "DATAOTPR0", sendingText(integer(ds, "DATAOTPR"), sost));
        ds.fieldByName("VEIGHTSUM")
            .setFloat(ds.fieldByName("AMOUNTORDER").asFloat() * ds.fieldByName("VES").asFloat());
    };
}

void TdmVelmar::defineOtherTables() {
    // table is a reference, so the loop below configures the module's own members.
    struct TableDef {
        storage::TStoreTable& table;
        const char* name;
        const char* file;
        QString password;
    };
    const TableDef tables[] = {
        {vtComments, "vtComments", "Comments.d", deploy_.commentsPassword},
        {vtSettings, "vtSettings", "Settings.d", deploy_.settingsPassword},
        {vtManagers, "vtManagers", "Mngr.d", deploy_.managersPassword},
        {vtSettlements, "vtSettlements", "VR.d", QString()},
        {vtBrands, "vtBrands", "GrpPost.d", QString()},
        {vtActions, "vtActions", "Actions.d", QString()},
        {vtOrderProperties, "vtOrderProperties", "ordrprpts.d", QString()},
    };
    for (const TableDef& def : tables) {
        def.table.name = def.name;
        def.table.setDatabase(&database);
        def.table.setTableName(def.file);
        // A password is set only when one is given, and the last four tables get none.
        if (!def.password.isEmpty()) def.table.setPassword(def.password.toStdString());
    }
    // Comments are indexed by PRODUCTID.
    vtComments.setIndexFieldNames("PRODUCTID");

    vtSettlements.addCalculatedField({"DT0", DataType::String, 20});
    vtSettlements.addCalculatedField({"DOLG", DataType::Currency, 0});
    vtSettlements.addCalculatedField({"PEREPLATA", DataType::Currency, 0});
    const std::pair<const char*, QString> captions[] = {
        {"ID", QStringLiteral("№")},
        {"DT0", QStringLiteral("Дата")},
        {"NACHOST", QStringLiteral("Нач. остаток")},
        {"PRIHOD", QStringLiteral("Оплата")},
        {"RASHOD", QStringLiteral("Отгрузка")},
        {"KONOST", QStringLiteral("Кон. остаток.")},
        {"DOLG", QStringLiteral("Долг")},
        {"PEREPLATA", QStringLiteral("Переплата")},
        {"KOMENT", QStringLiteral("Комментарий")},
    };
    for (const auto& [field, caption] : captions) label(vtSettlements, field, caption);
    // The four stored sums and the two computed ones all show two decimals.
    for (const char* sum : {"NACHOST", "PRIHOD", "RASHOD", "KONOST", "DOLG", "PEREPLATA"})
        vtSettlements.fieldProperties(sum).displayFormat = "0.00";
    vtSettlements.OnCalcFields = [](TStoreDataset& ds) {
        setText(ds, "DT0", formatStamp(integer(ds, "DT")));
        // The sign of KONOST decides whether it fills DOLG or PEREPLATA; the other one is set to
        // 0.
        const Settlement settlement = settlementOf(ds.fieldByName("KONOST").asFloat());
        ds.fieldByName("DOLG").setFloat(settlement.debt);
        ds.fieldByName("PEREPLATA").setFloat(settlement.overpayment);
    };
}

void TdmVelmar::defineQueries() {
    // The current order names its tables by full paths: it is not bound to the data directory.
    qvORDER.name = "qvORDER";
    // No database is set, so the table parameters in kCurrentOrder must carry their own paths.
    qvORDER.setSQL(kCurrentOrder);
    qvORDER.setPassword(deploy_.ordersPassword.toStdString());

    qvOrdersList.name = "qvOrdersList";
    qvOrdersList.setDatabase(&database);
    qvOrdersList.setSQL(kOrdersList);
    qvOrdersList.setPassword(deploy_.ordersPassword.toStdString());
    qvOrdersList.readOnly = true;
    qvOrdersList.uniqueFieldNames = "PRODUCTID";
    qvOrdersList.addCalculatedField({"DATA0", DataType::String, 20});
    qvOrdersList.addCalculatedField({"SOST0", DataType::String, 30});
    qvOrdersList.addCalculatedField({"DATAOTPR0", DataType::String, 20});
    qvOrdersList.addCalculatedField({"VID0", DataType::String, 8});
    const std::pair<const char*, QString> listCaptions[] = {
        {"ID_ORD", QStringLiteral("№")},          {"DATA0", QStringLiteral("Дата заявки")},
        {"SOST0", QStringLiteral("Состояние")},   {"DATAOTPR0", QStringLiteral("Дата отправки")},
        {"KOLR", QStringLiteral("Кол-во строк")}, {"SUMZ", QStringLiteral("Сумма заявки")},
        {"VID0", QStringLiteral("OUTLET")},
    };
    for (const auto& [field, caption] : listCaptions) label(qvOrdersList, field, caption);
    qvOrdersList.OnCalcFields = [](TStoreDataset& ds) {
        const std::int64_t sost = integer(ds, "SOST");
        // DATA0 comes from DT, the earliest line date of the order.
        setText(ds, "DATA0", formatStamp(integer(ds, "DT")));
        setText(ds, "SOST0", stateText(sost));
        setText(ds, "DATAOTPR0", sendingText(integer(ds, "DATAOTPR"), sost));
        setText(ds, "VID0", outletText(integer(ds, "VID")));
    };

    qvORDERS.name = "qvORDERS";
    qvORDERS.setDatabase(&database);
    qvORDERS.setSQL(kOrderLines);
    qvORDERS.setPassword(deploy_.ordersPassword.toStdString());
    qvORDERS.readOnly = true;
    qvORDERS.uniqueFieldNames = "PRODUCTID";
    qvORDERS.addCalculatedField({"FLAG", DataType::Boolean, 0});
    qvORDERS.addCalculatedField({"DATAOTPR0", DataType::String, 20});
    qvORDERS.addCalculatedField({"VEIGHTSUM", DataType::Float, 0});
    label(qvORDERS, "KOL", QStringLiteral("Кол.отгр."));
    label(qvORDERS, "FLAG", QStringLiteral(" V"));
    qvORDERS.OnCalcFields = [this](TStoreDataset& ds) {
        // A line is flagged when its IDD is in selectedLines_, read at calculation time. After the
        // selection changes, the flag follows once the record is recalculated.
        ds.fieldByName("FLAG").setBoolean(selectedLines_.count(integer(ds, "IDD")) > 0);
        // Unlike the list query, the stamp is formatted directly, without sendingText's "Не
        // отправлен" case.
        setText(ds, "DATAOTPR0", formatStamp(integer(ds, "DATAOTPR")));
        ds.fieldByName("VEIGHTSUM")
            .setFloat(ds.fieldByName("AMOUNTORDER").asFloat() * ds.fieldByName("VES").asFloat());
    };

    vqPrice.name = "vqPrice";
    vqPrice.setDatabase(&database);
    vqPrice.setSQL(kCatalogueDigest);
    vqPrice.setIndexFieldNames("NAMEPRODUCT");
    // Rows are ordered by product name without regard to case.
    vqPrice.setSortOptions(storage::vsoCaseInsensitive);
    vqPrice.uniqueFieldNames = "PRODUCTID";
}

}  // namespace torvix::core
