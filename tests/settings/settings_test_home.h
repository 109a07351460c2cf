#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/data_module.h"
#include "settings/params_logic.h"
#include "supplier_fixture.h"
#include "test_ports.h"

// A program home made in the test for the settings window: a small
// catalogue, Mngr.d with two representatives, an empty VR.d and whatever
// Settings.d the test writes; the stand-in server with the fixture's
// accounts on a loopback port.
namespace torvix::settings::test {

// The Settings.d fields the tests look at.
struct StoredRow {
    std::int64_t id = 0;
    QString name;
    std::int64_t tip = 0;
    QString login;
    QString account;
    std::int64_t status = 0;
    QString password;
    std::int64_t idAccount = 0;
    std::int64_t idPostavshik = 0;
    std::int64_t kod = 0;
    std::int64_t idTp = 0;
    QString name0;
    QString telefon;
    QString kontLico;
    QString adres;
    QString mngrName;
    QString mngrEmail;

    bool operator==(const StoredRow&) const = default;
};
void PrintTo(const StoredRow& row, std::ostream* out);

class SettingsHome {
public:
    SettingsHome();

    QString dataFile(const QString& name) const { return paths.dataDirectory + name; }
    QString password() const;
    // A table of the settings layout with these rows; `olderLayout` keeps
    // only the first twelve fields.
    void writeSettings(const std::vector<StoredRow>& rows, const QString& file = QStringLiteral("Settings.d"),
                       bool olderLayout = false) const;
    std::vector<StoredRow> readSettings(const QString& file = QStringLiteral("Settings.d")) const;

    QTemporaryDir home;
    core::ProgramPaths paths;
};

// A customer 1001 of supplier 1 as the server signs him in.
StoredRow signedInCustomer();
StoredRow supplierOf(const StoredRow& account);

// What the settings window did to the main window.
struct MainWindowSeen {
    QString caption;
    QString managerLabel;
    QString representativeLabel;
    std::optional<std::vector<ListEntry>> customers;  // the last list shown
    int customersHidden = 0;
    std::optional<bool> updateMenuItem;
    int columnsChanged = 0;
    int cellPixels = 0;
    QString photoFolder;
    int saleTypeChanged = 0;
};

class SettingsFixture : public ::testing::Test {
protected:
    SettingsFixture();
    ~SettingsFixture() override;

    ParamsServices services();
    // The logic of a window just created.
    std::unique_ptr<ParamsLogic> createWindowLogic();
    // Types code and password and signs in.
    void signIn(ParamsLogic& logic, const QString& code, const QString& password);
    QString value(const QString& key) const { return dm->settings().value(key); }

    SettingsHome home;
    torvix::test::TempDir supplierDirectory;
    std::unique_ptr<torvix::test::RunningServer> server;
    torvix::test::FixedClock clock{QDateTime(QDate(2026, 12, 1), QTime(12, 0))};
    torvix::test::RecordingDialogs dialogs;
    std::unique_ptr<core::TdmVelmar> dm;
    MainWindowSeen seen;
};

}  // namespace torvix::settings::test
