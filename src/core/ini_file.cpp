/*
 * Reads and edits a Windows-1251 ini-style file one key at a time, with no caching: each call
 * reads the whole file through readLines, and writeValue rewrites all of it. readSection collects
 * the key-value pairs of every section whose header matches without case, valueOf picks the first
 * matching key, and readValue chains the two. writeValue replaces the first matching key in the
 * first matching section, or adds it after that section's last non-blank line, or appends a new
 * section at the end, then writes atomically with CR LF line ends.
 */
#include "core/ini_file.h"

#include <QStringList>

#include "core/win1251_codec.h"
#include "storage/file_io.h"
#include "storage/store_error.h"

namespace torvix::core::ini {
namespace {

QStringList readLines(const QString& path) {
    const auto bytes = storage::files::readAll(path.toStdString());
    // A file that cannot be read gives no lines, so reads answer empty and a write starts a new
    // file.
    if (!bytes) return {};
    QString text = win1251::toQString(*bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line end would otherwise leave a trailing empty entry that writeValue would write
    // back as a blank line.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// The section name of a "[name]" line, or nothing.
std::optional<QString> sectionOf(const QString& line) {
    const QString trimmed = line.trimmed();
    if (trimmed.size() < 2 || !trimmed.startsWith(QLatin1Char('[')) || !trimmed.endsWith(QLatin1Char(']'))) {
        return std::nullopt;
    }
    // "[ Deploy ]" gives "Deploy"; "[]" gives an empty name.
    return trimmed.mid(1, trimmed.size() - 2).trimmed();
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The key of a "key=value" line, or nothing.
std::optional<QString> keyOf(const QString& line) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0) return std::nullopt;
    // Only the first "=" splits, so a value may itself contain "="; lines without one are skipped.
    return line.left(equals).trimmed();
}

}  // namespace

Section readSection(const QString& path, const QString& section) {
    Section entries;
    bool inSection = false;
    for (const QString& line : readLines(path)) {
        if (const auto name = sectionOf(line)) {
            // Every header switches the state, so entries of a repeated section are all collected
            // and any header of another name ends them.
            inSection = sameName(*name, section);
            continue;
        }
        if (!inSection) continue;
        if (const auto key = keyOf(line)) {
            entries.append({*key, line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed()});
        }
    }
    return entries;
}

QString valueOf(const Section& section, const QString& key) {
    for (const auto& [name, value] : section) {
        // When a key repeats, the first one in file order wins.
        if (sameName(name, key)) return value;
    }
    return {};
}

QString readValue(const QString& path, const QString& section, const QString& key) {
    return valueOf(readSection(path, section), key);
}

void writeValue(const QString& path, const QString& section, const QString& key, const QString& value) {
    QStringList lines = readLines(path);
    const QString entry = key + QLatin1Char('=') + value;
    qsizetype sectionStart = -1;
    qsizetype insertAt = -1;  // after the last entry of the section
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const auto name = sectionOf(lines[i])) {
            // The next header after the target section ends the search: the key was not in it.
            if (sectionStart >= 0) break;
            if (sameName(*name, section)) insertAt = sectionStart = i;
            continue;
        }
        if (sectionStart < 0) continue;
        const auto lineKey = keyOf(lines[i]);
        if (lineKey && sameName(*lineKey, key)) {
            lines[i] = entry;
            // -2 marks that the key was replaced in place, so nothing is inserted below.
            insertAt = -2;
            break;
        }
        // Blank lines are passed over, so the entry goes right after the last non-blank one:
        // header at 0, entries at 1 and 2, a blank at 3 give insertAt 2 and an insert before the
        // blank.
        if (!lines[i].trimmed().isEmpty()) insertAt = i;
    }
    if (sectionStart < 0) {
        // A missing section is appended at the end of the file, header and entry together.
        lines << QLatin1Char('[') + section + QLatin1Char(']') << entry;
    } else if (insertAt != -2) {
        lines.insert(insertAt + 1, entry);
    }
    const std::string bytes =
        win1251::fromQString(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    try {
        storage::files::writeAtomically(path.toStdString(), bytes);
    } catch (const storage::StoreError&) {
        // Writes that fail are not reported: the value is simply not kept.
    }
}

}  // namespace torvix::core::ini
