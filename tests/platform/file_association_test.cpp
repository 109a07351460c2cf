/*
 * Checks that registerOrderFileAssociation writes a desktop entry and a MIME package into the two
 * directories named in AssociationDirectories, and reports Written, Unchanged or Failed. The
 * fixture points both directories into a temporary folder, and update() always passes false as the
 * third argument. Stored files are planted by hand to show when the function leaves them as they
 * are, and desktopEntryCommand is checked on its own for how the Exec line quotes a path.
 */
#include "platform/file_association.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "qt_printers.h"

namespace torvix::platform {
namespace {

// A file that cannot be opened reads as an empty array, so a missing file fails the content checks
// instead of stopping the test.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Parent directories are made first; WriteOnly truncates, so each loop pass starts from exactly
// the planted bytes, and the file closes as QFile leaves scope.
void writeAll(const QString& path, const QByteArray& content) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

class FileAssociationTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        places_ = {home_.filePath("applications"), home_.filePath("mime/packages")};
    }

    QString entryPath() const { return places_.applications + "/torvix.desktop"; }
    QString packagePath() const { return places_.mimePackages + "/torvix.xml"; }

    AssociationUpdate update(const QString& executable) {
        return registerOrderFileAssociation(executable, places_, false);
    }

    QTemporaryDir home_;
    AssociationDirectories places_;
};

TEST_F(FileAssociationTest, WritesTheDesktopEntryAndTheMimeType) {
    ASSERT_EQ(update("/opt/torvix/torvix"), AssociationUpdate::Written);

    const QString entry = QString::fromUtf8(readAll(entryPath()));
    const QStringList lines = entry.split('\n');
    EXPECT_EQ(lines.value(0), "[Desktop Entry]");
    EXPECT_TRUE(lines.contains("Type=Application"));
    EXPECT_TRUE(lines.contains("Exec=/opt/torvix/torvix %f"));
    EXPECT_TRUE(lines.contains("MimeType=application/x-torvix-order;"));
    EXPECT_TRUE(lines.contains("Name=Заказ для ГК КВТ"));

    const QByteArray package = readAll(packagePath());
    EXPECT_TRUE(package.contains("<mime-type type=\"application/x-torvix-order\">"));
    EXPECT_TRUE(package.contains("<comment>Files of Torvix</comment>"));
    EXPECT_TRUE(package.contains("<glob pattern=\"*.kvt\"/>"));
}

// The stored entry carries a mark of its own, so a rewrite would show.
TEST_F(FileAssociationTest, RewrittenOnlyWhenTheCommandNamesAnotherExecutable) {
    const QByteArray package = "<mime-info/>\n";
    // The cases show the stored command matches regardless of letter case, with %f or %F, with
    // quotes around a path holding spaces and with blanks around "="; another path, a longer file
    // name or a missing %f brings a rewrite.
    const struct {
        const char* storedExec;
        QString executable;
        AssociationUpdate expected;
    } cases[] = {
        {"/opt/torvix/torvix %f", "/opt/torvix/torvix", AssociationUpdate::Unchanged},
        {"/OPT/Torvix/TORVIX %F", "/opt/torvix/torvix", AssociationUpdate::Unchanged},
        {"\"/opt/My Apps/torvix\" %F", "/opt/my apps/torvix", AssociationUpdate::Unchanged},
        {"/opt/torvix/torvix %f", "/home/anna/torvix/torvix", AssociationUpdate::Written},
        {"/opt/torvix/torvix2 %f", "/opt/torvix/torvix", AssociationUpdate::Written},
        {"/opt/torvix/torvix", "/opt/torvix/torvix", AssociationUpdate::Written},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storedExec);
        const QByteArray stored =
            QByteArray("[Desktop Entry]\nType=Application\nX-Mark=kept\nExec = ") + c.storedExec + "\n";
        writeAll(entryPath(), stored);
        writeAll(packagePath(), package);

        EXPECT_EQ(update(c.executable), c.expected);
        // For Unchanged both files are compared byte for byte with what was planted.
        if (c.expected == AssociationUpdate::Unchanged) {
            EXPECT_EQ(readAll(entryPath()), stored);
            EXPECT_EQ(readAll(packagePath()), package);
        } else {
            // A rewritten entry must hold the command desktopEntryCommand builds, and the package
            // is written again as well.
            EXPECT_TRUE(QString::fromUtf8(readAll(entryPath()))
                            .split('\n')
                            .contains("Exec=" + desktopEntryCommand(c.executable)));
            EXPECT_TRUE(readAll(packagePath()).contains("*.kvt"));
        }
    }
}

TEST_F(FileAssociationTest, AMissingMimeTypeOrEntryIsWrittenAgain) {
    ASSERT_EQ(update("/opt/torvix/torvix"), AssociationUpdate::Written);
    // The second call on the same executable finds both files in place and leaves them alone.
    ASSERT_EQ(update("/opt/torvix/torvix"), AssociationUpdate::Unchanged);

    // Removing either file on its own is enough to make the next call write again.
    ASSERT_TRUE(QFile::remove(packagePath()));
    EXPECT_EQ(update("/opt/torvix/torvix"), AssociationUpdate::Written);
    EXPECT_TRUE(QFile::exists(packagePath()));

    ASSERT_TRUE(QFile::remove(entryPath()));
    EXPECT_EQ(update("/opt/torvix/torvix"), AssociationUpdate::Written);
    EXPECT_TRUE(QFile::exists(entryPath()));
}

// An Exec argument with spaces or special characters is quoted; "%" is
// doubled; a backslash inside quotes ends up as four in the file.
TEST(DesktopEntryCommand, QuotesAndEscapesThePath) {
    const struct {
        QString path;
        QString exec;
    } cases[] = {
        {"/opt/torvix/torvix", "/opt/torvix/torvix %f"},
        {"/opt/my apps/torvix", R"("/opt/my apps/torvix" %f)"},
        {"/opt/100%/torvix", "/opt/100%%/torvix %f"},
        {R"(/opt/a"b/torvix)", R"("/opt/a\\"b/torvix" %f)"},
        {R"(/opt/a\b/torvix)", R"("/opt/a\\\\b/torvix" %f)"},
        {"/opt/$HOME/torvix", R"("/opt/\\$HOME/torvix" %f)"},
        {"/opt/заказ/torvix", "/opt/заказ/torvix %f"},
    };
    for (const auto& c : cases) EXPECT_EQ(desktopEntryCommand(c.path), c.exec) << c.path.toStdString();
}

// Failures are reported back and never thrown; nothing is left half-written.
TEST_F(FileAssociationTest, AnUnwritableDirectoryIsIgnored) {
    // A regular file stands where a directory would be needed, so no path below it can be created.
    writeAll(home_.filePath("plain-file"), "not a directory");
    const QString blocked = home_.filePath("plain-file/sub");
    const struct {
        const char* what;
        AssociationDirectories places;
    } cases[] = {
        {"applications", {blocked, home_.filePath("mime/packages")}},
        {"mime packages", {home_.filePath("applications"), blocked}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(registerOrderFileAssociation("/opt/torvix/torvix", c.places, false),
                  AssociationUpdate::Failed)
            << c.what;
    }
    // This check covers the second case too, where the applications directory could be written: a
    // failure on the package leaves no entry behind.
    EXPECT_FALSE(QFile::exists(home_.filePath("applications/torvix.desktop")));
}

}  // namespace
}  // namespace torvix::platform
