/*
 * Builds the data that settings tests run on, and the fixture around it. SettingsHome fills a
 * temporary program home with a one-row catalogue, two managers and an empty settlements table. It
 * writes and reads the password-protected settings table through TStoreTable, storing text as
 * Windows-1251. SettingsFixture clears the store session's passwords, starts a test server on a
 * freshly written supplier directory and makes the TdmVelmar data module on that home. It hands
 * ParamsLogic services whose main window hooks record into seen; createWindowLogic and signIn
 * replay the calls a window makes, in order.
 */
#include "settings_test_home.h"

#include <QDir>
#include <ostream>

#include "core/table_schemas.h"
#include "core/win1251_codec.h"
#include "server_post.h"
#include "storage/store_session.h"
#include "storage/store_table.h"

namespace torvix::settings::test {
namespace {

using storage::Value;

// Text goes into the store as Windows-1251 bytes; readSettings decodes it back.
Value text(const QString& value) {
    return Value{core::win1251::fromQString(value)};
}

void writeCatalogue(const QString& file) {
    storage::TStoreTable table;
    table.fieldDefs = core::schemas::catalogue();
    table.open();
    table.append();
    // One product, ID 101 at price 100.5 with OUTLET 0, so product.d exists and has the change
    // time the window caption shows.
    table.SetFields("PRODUCTID;NAMEPRODUCT;PRICEPRODUCT;OUTLET",
                    {Value{std::int64_t{101}}, text(QStringLiteral("Фильтр масляный")), Value{100.5},
                     Value{std::int64_t{0}}});
    table.post();
    table.SaveToFile(file.toStdString());
}

void writeManagers(const QString& file, const QString& password) {
    storage::TStoreTable table;
    table.fieldDefs = core::schemas::managers();
    // Mngr.d is locked with the deploy settings' managers password, not the settings password.
    table.setPassword(password.toStdString());
    table.open();
    const struct {
        std::int64_t id;
        QString name, mail, phone;
    } managers[] = {
        {4, QStringLiteral("Кузнецов Андрей"), QStringLiteral("kuznetsov@kvt-avto.example"),
         QStringLiteral("+7 (916) 555-20-01")},
        {5, QStringLiteral("Белов Сергей"), QStringLiteral("belov@kvt-avto.example"),
         QStringLiteral("+7 (916) 555-20-02")},
    };
    for (const auto& m : managers) {
        table.append();
        // IDs 4 and 5, each with TIP 3, are what the representative lookup in the closing tests
        // matches by number or by name.
        table.SetFields("ID;NAME;TIP;MAIL;TELEFON",
                        {Value{m.id}, text(m.name), Value{std::int64_t{3}}, text(m.mail), text(m.phone)});
        table.post();
    }
    table.SaveToFile(file.toStdString());
}

// Writes a table with the given fields and no rows.
void writeEmpty(const QString& file, std::vector<storage::FieldDef> fields) {
    storage::TStoreTable table;
    table.fieldDefs = std::move(fields);
    table.open();
    table.SaveToFile(file.toStdString());
}

}  // namespace

// Printer gtest uses for failed comparisons; the password is shown only as empty or set.
void PrintTo(const StoredRow& r, std::ostream* out) {
    *out << "{ID " << r.id << " TIP " << r.tip << " ID_ACCOUNT " << r.idAccount << " ID_POSTAVSHIK "
         << r.idPostavshik << " ID_TP " << r.idTp << " KOD " << r.kod << " STATUS " << r.status << " NAME '"
         << r.name.toStdString() << "' LOGIN '" << r.login.toStdString() << "' ACCOUNT '"
         << r.account.toStdString() << "' NAME0 '" << r.name0.toStdString() << "' MngrName '"
         << r.mngrName.toStdString() << "' MngrEmail '" << r.mngrEmail.toStdString() << "' Telefon '"
         << r.telefon.toStdString() << "' KontLico '" << r.kontLico.toStdString() << "' Adres '"
         << r.adres.toStdString() << "' password " << (r.password.isEmpty() ? "empty" : "set") << "}";
}

SettingsHome::SettingsHome() : paths(core::programPathsIn(home.path())) {
    // The data directory is made first because the three tables are saved into it.
    QDir().mkpath(paths.dataDirectory);
    writeCatalogue(dataFile(QStringLiteral("product.d")));
    writeManagers(dataFile(QStringLiteral("Mngr.d")),
                  core::DeploySettings::load(paths.deployFile).managersPassword);
    writeEmpty(dataFile(QStringLiteral("VR.d")), core::schemas::settlements());
}

QString SettingsHome::password() const {
    return core::DeploySettings::load(paths.deployFile).settingsPassword;
}

void SettingsHome::writeSettings(const std::vector<StoredRow>& rows, const QString& file,
                                 bool olderLayout) const {
    storage::TStoreTable table;
    table.fieldDefs = core::schemas::settings();
    // The older layout keeps only the first twelve field definitions of the current schema, and
    // the NAME0 and contact fields are skipped below.
    if (olderLayout) table.fieldDefs.resize(12);
    // The table is locked with the deploy settings password, the same one readSettings opens it
    // with.
    table.setPassword(password().toStdString());
    table.open();
    for (const StoredRow& r : rows) {
        table.append();
        table.SetFields(
            "ID;NAME;TIP;LOGIN;ACCOUNT;STATUS;PASSWORD;ID_ACCOUNT;ID_POSTAVSHIK;KOD;ID_TP",
            {Value{r.id}, text(r.name), Value{r.tip}, text(r.login), text(r.account), Value{r.status},
             text(r.password), Value{r.idAccount}, Value{r.idPostavshik}, Value{r.kod}, Value{r.idTp}});
        if (!olderLayout)
            table.SetFields("NAME0;Telefon;KontLico;Adres;MngrName;MngrEmail",
                            {text(r.name0), text(r.telefon), text(r.kontLico), text(r.adres),
                             text(r.mngrName), text(r.mngrEmail)});
        table.post();
    }
    table.SaveToFile(dataFile(file).toStdString());
}

std::vector<StoredRow> SettingsHome::readSettings(const QString& file) const {
    storage::TStoreTable table;
    table.setTableName(dataFile(file).toStdString());
    table.setPassword(password().toStdString());
    table.open();
    // Readers for the current row: integers as stored, strings decoded from Windows-1251.
    const auto i = [&](const char* field) { return table.fieldByName(field).asInteger(); };
    const auto s = [&](const char* field) {
        return core::win1251::toQString(table.fieldByName(field).asString());
    };
    std::vector<StoredRow> rows;
    for (int row = 0; row < table.recordCount(); ++row)
        table.readRow(row, [&] {
            // Positional initialisation, so the order of these reads must follow StoredRow's
            // member order.
            rows.push_back({i("ID"), s("NAME"), i("TIP"), s("LOGIN"), s("ACCOUNT"), i("STATUS"),
                            s("PASSWORD"), i("ID_ACCOUNT"), i("ID_POSTAVSHIK"), i("KOD"), i("ID_TP"),
                            s("NAME0"), s("Telefon"), s("KontLico"), s("Adres"), s("MngrName"),
                            s("MngrEmail")});
        });
    return rows;
}

// The account row that signing in with code 1001 and password пароль1 is expected to store. Its
// MngrName holds name and bracketed mail together, which closing the window splits into MngrName
// and MngrEmail.
StoredRow signedInCustomer() {
    const QString name = QStringLiteral("ООО «Автомир»");
    return {.id = 5001,
            .name = name,
            .tip = 2,
            .login = QStringLiteral("avtomir"),
            .account = QStringLiteral("АВТОМИР-01"),
            .password = QStringLiteral("пароль1"),
            .idAccount = 7001,
            .idPostavshik = 1,
            .kod = 1001,
            .name0 = name,
            .mngrName = QStringLiteral("Соколова Анна <anna@example.test>")};
}

// Derives the supplier row of an account: the ID becomes the account's ID_POSTAVSHIK, with TIP 1,
// KOD 0 and both names set to the supplier's. For account(7001, ...) that is ID 1; all other
// fields are copied from the account.
StoredRow supplierOf(const StoredRow& account) {
    StoredRow supplier = account;
    supplier.id = account.idPostavshik;
    supplier.tip = 1;
    supplier.kod = 0;
    supplier.name = supplier.name0 = QStringLiteral("ООО «Тест-Авто»");
    return supplier;
}

SettingsFixture::SettingsFixture() {
    // The session's passwords are cleared here and again in the destructor, so passwords
    // registered by one test do not carry into the next.
    storage::TStoreSession::instance().clearPasswords();
    torvix::test::writeSupplierDirectory(supplierDirectory.root().string());
    supplier::ServerOptions options;
    options.supplierDirectory = QString::fromStdString(supplierDirectory.root().string());
    // The server serves the supplier directory written just above.
    server = std::make_unique<torvix::test::RunningServer>(std::move(options));
    dm = std::make_unique<core::TdmVelmar>(home.paths, clock);
}

SettingsFixture::~SettingsFixture() {
    dm.reset();
    storage::TStoreSession::instance().clearPasswords();
}

ParamsServices SettingsFixture::services() {
    // Each hook only records into seen: value hooks keep the last call, counters count calls, and
    // customers holds the last list shown.
    MainWindowHooks hooks;
    hooks.setCaption = [this](const QString& caption) { seen.caption = caption; };
    hooks.setManagerLabel = [this](const QString& text) { seen.managerLabel = text; };
    hooks.setRepresentativeLabel = [this](const QString& text) { seen.representativeLabel = text; };
    hooks.showRepresentativeCustomers = [this](const std::vector<ListEntry>& customers) {
        seen.customers = customers;
    };
    hooks.hideRepresentativeCustomers = [this] { ++seen.customersHidden; };
    hooks.showUpdateMenuItem = [this](bool visible) { seen.updateMenuItem = visible; };
    hooks.columnsChanged = [this] { ++seen.columnsChanged; };
    hooks.applyFontSize = [this](int pixels) { seen.cellPixels = pixels; };
    hooks.usePhotoFolder = [this](const QString& folder) { seen.photoFolder = folder; };
    hooks.saleTypeChanged = [this] { ++seen.saleTypeChanged; };
    // The caption prefix given here is what the window caption starts with.
    return {*dm,
            dialogs,
            serverPost(),
            QString::fromStdString(server->url("/Torvix")),
            QStringLiteral("Заказ для ГК КВТ"),
            std::move(hooks)};
}

std::unique_ptr<ParamsLogic> SettingsFixture::createWindowLogic() {
    // FormCreate then FormShow, the order in which a window opening calls them, so tests see the
    // form as just opened.
    auto logic = std::make_unique<ParamsLogic>(services());
    logic->FormCreate();
    logic->FormShow();
    return logic;
}

void SettingsFixture::signIn(ParamsLogic& logic, const QString& code, const QString& password) {
    // Button2Click first opens the code and password boxes, as the form test shows it doing after
    // a sign-in; then Button1Click signs in with them.
    logic.Button2Click();
    logic.form().code = code;
    logic.form().password = password;
    logic.Button1Click();
}

}  // namespace torvix::settings::test
