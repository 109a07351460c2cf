// The torvix executable as the supplier's scripts start it: exit status and
// messages on standard error when no display is available.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "qt_printers.h"
#include "storage/store_table.h"

namespace torvix::app {
namespace {

// One run's exit status and everything it wrote to standard error.
struct Finished {
    int exitCode;
    QString errors;
};

class Executable : public ::testing::Test {
protected:
    // The same one-record table is saved both as the catalogue and as order.kvt, the file the
    // tests convert.
    void SetUp() override {
        QDir().mkpath(home.filePath(QStringLiteral("DATA")));
        storage::TStoreTable table;
        table.fieldDefs = {{"N", storage::DataType::Integer}, {"PRODUCTID", storage::DataType::Integer}};
        table.open();
        table.append();
        table.fieldByName("PRODUCTID").setInteger(5);
        table.post();
        table.SaveToFile(home.filePath(QStringLiteral("DATA/product.d")).toStdString());
        table.SaveToFile(home.filePath(QStringLiteral("order.kvt")).toStdString());
    }

    Finished start(const QStringList& arguments) {
        QProcess process;
        // Removing every display variable makes the program find no display. LC_ALL makes its
        // standard error UTF-8 text, which is how it is read back below.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TORVIX_HOME"), home.path());
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(home.path());
        process.start(QStringLiteral(TORVIX_EXECUTABLE), arguments);
        // After 30 seconds the wait gives up, and the exit code then reported does not come from a
        // finished run.
        EXPECT_TRUE(process.waitForFinished(30000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
    }

    QTemporaryDir home;
};

// A successful conversion exits 0 and prints nothing, while a missing file exits 1 and prints the
// same message a dialog would show.
TEST_F(Executable, ConversionsExitZeroAndFailuresOne) {
    const Finished done = start({QStringLiteral("-d"), QStringLiteral("order.kvt")});
    EXPECT_EQ(done.exitCode, 0);
    EXPECT_EQ(done.errors, QString());
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("order.txt"))));

    const Finished failed =
        start({QStringLiteral("-d"), QStringLiteral("order.kvt"), QStringLiteral("missing.kvt")});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.errors, QStringLiteral("Ошибка конвертации или файл 'missing.kvt' не найден.\n"));
}

// Without product.d the program exits 0, prints nothing and writes no text file.
TEST_F(Executable, WithoutTheCatalogueItEndsSilently) {
    QFile::remove(home.filePath(QStringLiteral("DATA/product.d")));
    const Finished result = start({QStringLiteral("-d"), QStringLiteral("order.kvt")});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.errors, QString());
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("order.txt"))));
}

// A flag with no file asks for an interactive start; with no display, that exits 2 and prints
// usage advice.
TEST_F(Executable, AnInteractiveStartWithoutADisplaySaysHowToRunIt) {
    const Finished usage = start({QStringLiteral("-d")});
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_TRUE(usage.errors.startsWith(QStringLiteral("torvix: there is no display")))
        << usage.errors.toStdString();
    EXPECT_TRUE(usage.errors.contains(QStringLiteral("xvfb-run -a torvix")));
    EXPECT_TRUE(usage.errors.contains(QStringLiteral("Usage: torvix"))) << usage.errors.toStdString();
}

}  // namespace
}  // namespace torvix::app
