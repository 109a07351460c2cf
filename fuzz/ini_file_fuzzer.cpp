// Feeds arbitrary bytes to the INI file reader and writer as a file's
// contents: a value written into a section reads back as written, the
// section's other entries stay as they were, and writing the same value a
// second time leaves the file's bytes alone.
#include <QFile>
#include <cstddef>
#include <cstdint>

#include "core/ini_file.h"
#include "core/win1251_codec.h"
#include "scratch_file.h"

namespace {

namespace ini = torvix::core::ini;

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) __builtin_trap();
    return file.readAll();
}

// The entries as the file would keep them (what the code page lacks is
// written as '?'), those of the key left out.
ini::Section storedEntriesBesides(const ini::Section& section, const QString& key) {
    ini::Section entries;
    for (const auto& [name, value] : section) {
        if (name.compare(key, Qt::CaseInsensitive) == 0) continue;
        const auto stored = [](const QString& text) {
            return torvix::core::win1251::toQString(torvix::core::win1251::fromQString(text));
        };
        entries.append({stored(name), stored(value)});
    }
    return entries;
}

void writeAndReadBack(const QString& path, const QString& section, const QString& key, const QString& value) {
    const ini::Section before = ini::readSection(path, section);
    ini::writeValue(path, section, key, value);
    if (ini::readValue(path, section, key) != value) __builtin_trap();
    if (storedEntriesBesides(ini::readSection(path, section), key) != storedEntriesBesides(before, key))
        __builtin_trap();

    const QByteArray written = readFile(path);
    ini::writeValue(path, section, key, value);
    if (readFile(path) != written) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = torvix::fuzz::scratchFile(
        QStringLiteral("Client.ini"),
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    (void)ini::valueOf(ini::readSection(path, QStringLiteral("Deploy")), QStringLiteral("OrderServerHost"));
    writeAndReadBack(path, QStringLiteral("Client"), QStringLiteral("Port"), QStringLiteral("8080"));
    writeAndReadBack(path, QStringLiteral("deploy"), QStringLiteral("NameFirm"),
                     QStringLiteral("ООО «Ёлка» = \"КВТ\""));
    return 0;
}
