/*
 * Registers order files with the desktop by writing two files: a shared-mime-info package that
 * gives "*.kvt" the order type, and an XDG desktop entry whose Exec runs the executable on the
 * file. registerOrderFileAssociation rewrites them only when the package is missing or the stored
 * Exec differs from the command built now, writing the package first. Each file goes through
 * QSaveFile, and after a write the cache tools can be started detached.
 */
#include "platform/file_association.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace torvix::platform {

namespace {

// Characters after which a desktop entry's Exec argument must be quoted.
bool needsQuoting(const QString& argument) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    for (const QChar c : argument) {
        if (reserved.contains(c)) return true;
    }
    // An empty path is quoted as well, so it still stands as an argument.
    return argument.isEmpty();
}

// Escapes of a desktop entry string value.
QString escapeValue(const QString& text) {
    QString escaped;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            escaped += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            escaped += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            escaped += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            escaped += QStringLiteral("\\r");
        else
            escaped += c;
    }
    return escaped;
}

// Returns the Exec value from the [Desktop Entry] group only, ignoring same-named keys in other
// groups; a missing file or key gives an empty string, which cannot match a built command since
// that always ends in " %f".
QString storedCommand(const QString& desktopEntryPath) {
    QFile file(desktopEntryPath);
    if (!file.open(QIODevice::ReadOnly)) return {};
    bool inMainGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inMainGroup = line == QLatin1String("[Desktop Entry]");
        else if (inMainGroup && line.startsWith(QLatin1String("Exec"))) {
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            // Only a key named exactly Exec counts, so a line like "Execute=" or a localised
            // "Exec[ru]=" is skipped.
            if (equals > 0 && line.left(equals).trimmed() == QLatin1String("Exec"))
                return line.mid(equals + 1).trimmed();
        }
    }
    return {};
}

bool writeFile(const QString& directory, const QString& fileName, const QByteArray& content) {
    if (!QDir().mkpath(directory)) return false;
    QSaveFile file(QDir(directory).filePath(fileName));
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(content);
    // commit puts the finished file in place of the old one; if writing failed it returns false
    // and the old file stays.
    return file.commit();
}

QByteArray desktopEntry(const QString& executablePath) {
    QString text = QStringLiteral(
                       "[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=Заказ для ГК КВТ\n"
                       "Exec=%1\n"
                       "MimeType=%2;\n"
                       "Terminal=false\n"
                       // Opens order files; not an entry of its own in the menus.
                       "NoDisplay=true\n")
                       .arg(desktopEntryCommand(executablePath), QLatin1String(kOrderMimeType));
    return text.toUtf8();
}

QByteArray mimePackage() {
    return QByteArrayLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
               "  <mime-type type=\"") +
           kOrderMimeType +
           QByteArrayLiteral(
               "\">\n"
               "    <comment>Files of Torvix</comment>\n"
               "    <glob pattern=\"*.kvt\"/>\n"
               "  </mime-type>\n"
               "</mime-info>\n");
}

// Started detached and not waited on, so a slow tool never holds up the caller; a tool that is not
// installed is skipped.
void runIfInstalled(const QString& tool, const QString& directory) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (!program.isEmpty()) QProcess::startDetached(program, {directory});
}

}  // namespace

AssociationDirectories userAssociationDirectories() {
    return {QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation),
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                QStringLiteral("/mime/packages")};
}

QString desktopEntryCommand(const QString& executablePath) {
    QString argument = executablePath;
    if (needsQuoting(argument)) {
        QString quoted = QStringLiteral("\"");
        for (const QChar c : argument) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
                c == QLatin1Char('\\'))
                quoted += QLatin1Char('\\');
            quoted += c;
        }
        argument = quoted + QLatin1Char('"');
    }
    // A single % would begin a field code such as the %f added below, so literal ones are doubled;
    // escapeValue then doubles every backslash again for the string-value level.
    argument.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return escapeValue(argument) + QStringLiteral(" %f");
}

AssociationUpdate registerOrderFileAssociation(const QString& executablePath,
                                               const AssociationDirectories& directories,
                                               bool refreshCaches) {
    const QString entryPath = QDir(directories.applications).filePath(QLatin1String(kDesktopEntryFileName));
    const QString packagePath = QDir(directories.mimePackages).filePath(QLatin1String(kMimePackageFileName));
    // Letter case is ignored, so a path differing only in case counts as unchanged and nothing is
    // rewritten.
    if (QFile::exists(packagePath) &&
        storedCommand(entryPath).compare(desktopEntryCommand(executablePath), Qt::CaseInsensitive) == 0)
        return AssociationUpdate::Unchanged;

    // The entry is written only after the package succeeds; if the entry then fails, the new
    // package stays and the result is Failed.
    const bool written =
        writeFile(directories.mimePackages, QLatin1String(kMimePackageFileName), mimePackage()) &&
        writeFile(directories.applications, QLatin1String(kDesktopEntryFileName),
                  desktopEntry(executablePath));
    if (written && refreshCaches) {
        runIfInstalled(QStringLiteral("update-mime-database"),
                       QDir::cleanPath(directories.mimePackages + QStringLiteral("/..")));
        runIfInstalled(QStringLiteral("update-desktop-database"), directories.applications);
    }
    return written ? AssociationUpdate::Written : AssociationUpdate::Failed;
}

}  // namespace torvix::platform
