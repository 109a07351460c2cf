/*
 * Writes the generator's plain files through QFile and turns every failure it detects into
 * std::runtime_error carrying the file name and Qt's error text. writeBytes and writeText write a
 * whole file in one call. LineFile keeps its file open while lines arrive through add, and finish
 * must be called last because only finish reports write errors.
 */
#include "output_files.h"

#include <QDir>
#include <stdexcept>

namespace torvix::demo {
namespace {

[[noreturn]] void writeFailed(const QFile& file) {
    throw std::runtime_error("cannot write " + file.fileName().toStdString() + ": " +
                             file.errorString().toStdString());
}

}  // namespace

void makeDirectory(const QString& path) {
    if (!QDir().mkpath(path)) throw std::runtime_error("cannot create the directory " + path.toStdString());
}

void writeBytes(const QString& path, std::string_view bytes) {
    QFile file(path);
    // The && chain stops at the first failing step: a failed open skips the write, and a short
    // write skips the flush. Either way written is false.
    const bool written =
        file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()) &&
        file.flush();
    if (!written) writeFailed(file);
}

void writeText(const QString& path, const QString& utf8Text) {
    const QByteArray bytes = utf8Text.toUtf8();
    writeBytes(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

LineFile::LineFile(const QString& path) : file_(path) {
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) writeFailed(file_);
}

void LineFile::add(const QString& line) {
    // Errors from these writes are not checked here; they stay recorded on the QFile, where finish
    // looks at file_.error().
    file_.write(line.toUtf8());
    file_.putChar('\n');
}

void LineFile::finish() {
    if (!file_.flush() || file_.error() != QFileDevice::NoError) writeFailed(file_);
    file_.close();
}

}  // namespace torvix::demo
