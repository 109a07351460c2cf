#pragma once

#include <QString>

// Order files (".kvt") open with this program: an XDG desktop entry that runs
// the executable with the file, and a shared-mime-info type for "*.kvt".
namespace torvix::platform {

struct AssociationDirectories {
    QString applications;  // where "torvix.desktop" goes
    QString mimePackages;  // where "torvix.xml" goes
};

// The user's own directories: the applications location and
// <generic data>/mime/packages.
AssociationDirectories userAssociationDirectories();

inline constexpr char kOrderMimeType[] = "application/x-torvix-order";
inline constexpr char kDesktopEntryFileName[] = "torvix.desktop";
inline constexpr char kMimePackageFileName[] = "torvix.xml";

// The Exec value of the desktop entry: the executable's full path (quoted
// where the desktop entry rules ask for it) followed by " %f".
QString desktopEntryCommand(const QString& executablePath);

enum class AssociationUpdate {
    Unchanged,  // the stored command is ours, letter case aside
    Written,
    Failed,  // could not write; the program goes on all the same
};

// Writes both files unless the mime type is there and the desktop entry's
// command equals ours ignoring case. With refreshCaches, the desktop and mime
// databases are rebuilt afterwards by their tools when those are installed.
AssociationUpdate registerOrderFileAssociation(const QString& executablePath,
                                               const AssociationDirectories& directories, bool refreshCaches);

}  // namespace torvix::platform
