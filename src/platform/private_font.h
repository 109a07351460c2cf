#pragma once

#include <QString>
#include <QStringList>

// A font file that ships beside the executable ("tahoma.ttf"), available to
// this program for as long as the object lives. Needs the GUI application
// object.
namespace torvix::platform {

class PrivateFont {
public:
    // Adds directory/fileName when the file is there; nothing otherwise.
    explicit PrivateFont(const QString& directory, const QString& fileName = QStringLiteral("tahoma.ttf"));
    ~PrivateFont();

    PrivateFont(const PrivateFont&) = delete;
    PrivateFont& operator=(const PrivateFont&) = delete;

    bool isLoaded() const { return id_ >= 0; }
    int id() const { return id_; }
    QStringList families() const;

private:
    int id_ = -1;
};

}  // namespace torvix::platform
