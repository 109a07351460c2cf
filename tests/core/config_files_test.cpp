// velmar.ini and deploy.ini: one value per access, sections and keys without
// letter case, Windows-1251 bytes, defaults and number readings.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/client_settings.h"
#include "core/deploy_settings.h"
#include "core/ini_file.h"
#include "core/program_home.h"
#include "qt_files.h"
#include "qt_printers.h"

namespace torvix::core {
namespace {

using test::readBytes;
using test::writeBytes;

// Each test uses velmar.ini in its own temporary folder, and the file does not exist until the
// test writes it.
class ConfigFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString ini = dir.filePath(QStringLiteral("velmar.ini"));
};

TEST_F(ConfigFiles, MissingFileSectionOrKeyReadsEmpty) {
    EXPECT_EQ(ini::readValue(ini, QStringLiteral("Client"), QStringLiteral("KlientId")), QString());
    // A key under a different section is not found, so the read stays empty.
    writeBytes(ini, "[Other]\r\nKlientId=5\r\n");
    EXPECT_EQ(ini::readValue(ini, QStringLiteral("Client"), QStringLiteral("KlientId")), QString());
}

TEST_F(ConfigFiles, KeysAndSectionsIgnoreCaseAndTextIsWindows1251) {
    // Section and key come in other letter case with spaces around the key and the value. The
    // value is Windows-1251 bytes, and a second Phone sits under [Other].
    writeBytes(
        ini,
        "[client]\r\nNAMEFIRM = \xCE\xCE\xCE \xC0\xE2\xF2\xEE \r\nPhone=123\r\n[Other]\r\nPhone=999\r\n");
    // Spaces around key and value are trimmed, and the bytes are decoded as Windows-1251.
    EXPECT_EQ(ini::readValue(ini, QStringLiteral("Client"), QStringLiteral("NameFirm")),
              QStringLiteral("ООО Авто"));
    // Only the Phone of the requested section is read, not the one under [Other].
    EXPECT_EQ(ini::readValue(ini, QStringLiteral("CLIENT"), QStringLiteral("phone")), QStringLiteral("123"));
}

TEST_F(ConfigFiles, WritingReplacesAddsAndCreates) {
    ini::writeValue(ini, QStringLiteral("Client"), QStringLiteral("NameFirm"), QStringLiteral("Ёлка"));
    // A missing file is created with the section, CRLF line ends and the value encoded as
    // Windows-1251.
    EXPECT_EQ(readBytes(ini), QByteArray("[Client]\r\nNameFirm=\xA8\xEB\xEA\xE0\r\n"));
    // A new section is appended at the end. A key for an existing section, matched regardless of
    // case, goes into that section before [Other]. Replacing a key rewrites its line with the key
    // spelled as passed.
    ini::writeValue(ini, QStringLiteral("Other"), QStringLiteral("A"), QStringLiteral("1"));
    ini::writeValue(ini, QStringLiteral("client"), QStringLiteral("Phone"), QStringLiteral("2"));
    ini::writeValue(ini, QStringLiteral("Client"), QStringLiteral("NAMEFIRM"), QStringLiteral("X"));
    EXPECT_EQ(readBytes(ini), QByteArray("[Client]\r\nNAMEFIRM=X\r\nPhone=2\r\n[Other]\r\nA=1\r\n"));
}

TEST_F(ConfigFiles, ClientValuesHaveTheirReadings) {
    // Nothing is written yet, so every reading falls back to its default.
    const ClientSettings settings(ini);
    EXPECT_EQ(settings.klientId(), 0);
    EXPECT_EQ(settings.fontSize(), 1);
    EXPECT_FALSE(settings.logEnabled());
    EXPECT_FALSE(settings.checksCatalogueAtStart());
    // The default holds thirteen marks even though twelve columns are asked for.
    EXPECT_EQ(settings.visibleFields(12), QStringLiteral("1,1,1,1,1,1,1,1,1,1,1,1,1"));

    settings.setValue(QStringLiteral("KlientId"), QStringLiteral("abc"));
    settings.setValue(QStringLiteral("SaleType"), QStringLiteral(" 2 "));
    settings.setValue(QStringLiteral("LogEnabled"), QStringLiteral(" 1 "));
    settings.setValue(QStringLiteral("CheckForUpdetes"), QStringLiteral("0"));
    settings.setValue(QStringLiteral("VisibleFields"), QStringLiteral("0,1"));
    settings.setValue(QStringLiteral("ManagerName"), QStringLiteral("Иванов#13#10тел. 123"));
    // "abc" is not a number and reads as 0, while " 2 " and " 1 " are read after trimming.
    EXPECT_EQ(settings.klientId(), 0);
    EXPECT_EQ(settings.saleType(), 2);
    EXPECT_TRUE(settings.logEnabled());
    // The stored key is spelled CheckForUpdetes. A stored "0" reads as checking at start, while a
    // missing key reads as not checking.
    EXPECT_TRUE(settings.checksCatalogueAtStart());
    EXPECT_EQ(settings.visibleFields(12), QStringLiteral("1,1,1,1,1,1,1,1,1,1,1,1,1"))
        << "too short: all visible";
    // The sequence #13#10 in a stored value becomes a carriage return and a line feed.
    EXPECT_EQ(settings.managerName(), QStringLiteral("Иванов\r\nтел. 123"));
    settings.setValue(QStringLiteral("LogEnabled"), QStringLiteral("yes"));
    // A word instead of a digit reads as logging off.
    EXPECT_FALSE(settings.logEnabled());
    settings.setValue(QStringLiteral("VisibleFields"), QStringLiteral("1,0,1,1,1,1,1,1,1,1,1,1,0"));
    EXPECT_EQ(settings.visibleFields(12), QStringLiteral("1,0,1,1,1,1,1,1,1,1,1,1,0"));
    // What the settings window writes for twelve columns: 23 characters.
    settings.setValue(QStringLiteral("VisibleFields"), QStringLiteral("1,1,1,1,1,0,1,1,1,1,1,1"));
    // Twelve marks are enough for twelve columns. For thirteen they fall short, and the reading
    // falls back to thirteen ones.
    EXPECT_EQ(settings.visibleFields(12), QStringLiteral("1,1,1,1,1,0,1,1,1,1,1,1"))
        << "a mark for every column";
    EXPECT_EQ(settings.visibleFields(13), QStringLiteral("1,1,1,1,1,1,1,1,1,1,1,1,1"))
        << "a column without a mark";
}

TEST_F(ConfigFiles, FirstValuesAreWrittenOnlyIntoAMissingOrNearlyEmptyFile) {
    const ClientSettings settings(ini);
    // A missing file gets the first values. ImagesPath is the given folder followed by FOTO/.
    settings.writeFirstValues(QStringLiteral("/opt/torvix/"));
    EXPECT_EQ(settings.value(QStringLiteral("KlientId")), QStringLiteral("0"));
    EXPECT_EQ(settings.value(QStringLiteral("NameFirm")), QStringLiteral("Неизвестный клиент"));
    EXPECT_EQ(settings.value(QStringLiteral("ImagesPath")), QStringLiteral("/opt/torvix/FOTO/"));

    settings.setValue(QStringLiteral("NameFirm"), QStringLiteral("ООО Авто"));
    // A file that already has content is left as it is.
    settings.writeFirstValues(QStringLiteral("/opt/torvix/"));
    EXPECT_EQ(settings.value(QStringLiteral("NameFirm")), QStringLiteral("ООО Авто"));

    // A file holding only a line break counts as nearly empty and gets the first values again.
    // KlientId, however, is written only into a missing file.
    writeBytes(ini, "\r\n");
    settings.writeFirstValues(QStringLiteral("/opt/torvix/"));
    EXPECT_EQ(settings.value(QStringLiteral("NameFirm")), QStringLiteral("Неизвестный клиент"));
    EXPECT_EQ(settings.value(QStringLiteral("KlientId")), QString())
        << "only a new file gets the customer id";
}

TEST_F(ConfigFiles, DeploymentValuesComeFromDefaultsOrDeployIni) {
    const QString deploy = dir.filePath(QStringLiteral("deploy.ini"));
    // Without deploy.ini every value is a built-in default, and the CA file stays empty.
    const DeploySettings defaults = DeploySettings::load(deploy);
    EXPECT_EQ(defaults.ordersPassword, QStringLiteral("wpkezmqtyrnxlb"));
    EXPECT_EQ(defaults.settingsPassword, QStringLiteral("hcyvqmbzxorlutek"));
    EXPECT_EQ(defaults.commentsPassword, QStringLiteral("mrlqzetvbnoakpsw"));
    EXPECT_EQ(defaults.managersPassword, QStringLiteral("bxKqrnwzelot"));
    EXPECT_EQ(defaults.supplierLines[0], QStringLiteral("Компания «КВТ»"));
    EXPECT_TRUE(defaults.caFile.isEmpty()) << "the system's authorities alone";
    writeBytes(deploy,
               "[Deploy]\r\nOrderServerHost=orders.example\r\nOrderServerPort=8080\r\nOrderServerPort2=x\r\n"
               "CaFile=tls/ca.pem\r\n");
    const DeploySettings configured = DeploySettings::load(deploy);
    // serverBase is the configured host followed by /Torvix.
    EXPECT_EQ(configured.serverBase(), QStringLiteral("orders.example/Torvix"));
    EXPECT_EQ(configured.orderServerPort, 8080);
    // Keys that deploy.ini does not set keep their defaults.
    EXPECT_EQ(configured.ordersPassword, defaults.ordersPassword);
    // A relative CaFile is resolved against the folder that holds deploy.ini.
    EXPECT_EQ(configured.caFile, dir.filePath(QStringLiteral("tls/ca.pem"))) << "read beside deploy.ini";
}

TEST(ProgramHome, HomeComesFromTheEnvironmentOrTheExecutable) {
    QTemporaryDir home;
    // TORVIX_HOME takes precedence over the executable folder passed in, which here does not
    // exist.
    qputenv("TORVIX_HOME", home.path().toUtf8());
    const ProgramPaths fromEnvironment = resolveProgramPaths(QStringLiteral("/nonexistent"));
    EXPECT_EQ(fromEnvironment.programDirectory, home.path() + QLatin1Char('/'));
    EXPECT_EQ(fromEnvironment.dataDirectory, home.path() + QStringLiteral("/DATA/"));
    EXPECT_EQ(fromEnvironment.configFile, home.path() + QStringLiteral("/velmar.ini"));
    // The variable is unset before the last check, so the passed folder is used and later tests do
    // not see the variable.
    qunsetenv("TORVIX_HOME");
    EXPECT_EQ(resolveProgramPaths(home.path()).logFile, home.path() + QStringLiteral("/TaskManager.log"));
}

}  // namespace
}  // namespace torvix::core
