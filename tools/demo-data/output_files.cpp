#include "output_files.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace torvix::demo {

void makeDirectory(const QString& path) {
    if (!QDir().mkpath(path)) throw std::runtime_error("cannot create the directory " + path.toStdString());
}

void writeBytes(const QString& path, std::string_view bytes) {
    QFile file(path);
    const bool written =
        file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()) &&
        file.flush();
    if (!written)
        throw std::runtime_error("cannot write " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
}

void writeText(const QString& path, const QString& utf8Text) {
    const QByteArray bytes = utf8Text.toUtf8();
    writeBytes(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace torvix::demo
