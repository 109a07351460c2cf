/*
 * Reads and writes section "Client" of the settings file through ini::readValue and
 * ini::writeValue, one key per call and with nothing kept in memory. Flags count as set only for
 * one exact trimmed value. Numbers fall back to a default, and writeFirstValues seeds a missing or
 * nearly empty file.
 */
#include "core/client_settings.h"

#include <QFileInfo>

#include "core/ini_file.h"

namespace torvix::core {
namespace {

const QString kSection = QStringLiteral("Client");
const QString kDefaultVisibleFields = QStringLiteral("1,1,1,1,1,1,1,1,1,1,1,1,1");
// This is the length of kDefaultVisibleFields: 13 marks and 12 commas.
constexpr int kShortestVisibleFields = 25;

QString withLineBreaks(QString text) {
    // CR is replaced first, so "#130" turns into CR followed by "0".
    text.replace(QStringLiteral("#13"), QStringLiteral("\r"));
    text.replace(QStringLiteral("#10"), QStringLiteral("\n"));
    return text;
}

}  // namespace

QString ClientSettings::value(const QString& key) const {
    return ini::readValue(file_, kSection, key);
}

void ClientSettings::setValue(const QString& key, const QString& value) const {
    ini::writeValue(file_, kSection, key, value);
}

int ClientSettings::integer(const QString& key, int defaultValue) const {
    bool ok = false;
    // The value is trimmed, so " 12 " reads as 12. An empty value or "abc" gives the default.
    const int number = value(key).trimmed().toInt(&ok);
    return ok ? number : defaultValue;
}

bool ClientSettings::logEnabled() const {
    return value(QStringLiteral("LogEnabled")).trimmed() == QLatin1String("1");
}

bool ClientSettings::checksCatalogueAtStart() const {
    // This is true only for a stored "0", so a missing or empty key means no check.
    return value(QStringLiteral("CheckForUpdetes")).trimmed() == QLatin1String("0");
}

bool ClientSettings::skipsProgramUpdateCheck() const {
    return value(QStringLiteral("CheckForPrgrmmUpd")).trimmed() == QLatin1String("1");
}

bool ClientSettings::showsPriceSearch() const {
    return value(QStringLiteral("ShowPrcSearch")).trimmed() == QLatin1String("1");
}

QString ClientSettings::visibleFields(int columns) const {
    const QString stored = value(QStringLiteral("VisibleFields"));
    // For example, "1,0,1" with 3 columns gives 3 marks and is kept even though it is shorter than
    // 25 characters. When columns is 0 or less, only the length test applies.
    const bool markForEveryColumn = columns > 0 && stored.split(QLatin1Char(',')).size() >= columns;
    return stored.size() >= kShortestVisibleFields || markForEveryColumn ? stored : kDefaultVisibleFields;
}

QString ClientSettings::managerName() const {
    return withLineBreaks(value(QStringLiteral("ManagerName")));
}

QString ClientSettings::tpName() const {
    return withLineBreaks(value(QStringLiteral("TPName")));
}

void ClientSettings::writeFirstValues(const QString& programDirectory) const {
    const QFileInfo info(file_);
    // The file's state is measured before anything is written. That way a missing file still
    // counts as nearly empty after KlientId has been written, and it gets the other values too. An
    // existing file under 3 bytes gets them without KlientId.
    const bool missing = !info.exists();
    const bool nearlyEmpty = missing || info.size() < 3;
    if (missing) setValue(QStringLiteral("KlientId"), QStringLiteral("0"));
    if (!nearlyEmpty) return;
    setValue(QStringLiteral("NameFirm"), QStringLiteral("Неизвестный клиент"));
    setValue(QStringLiteral("FontSize"), QStringLiteral("1"));
    // programDirectory is joined without a separator, so it must end with one.
    setValue(QStringLiteral("ImagesPath"), programDirectory + QStringLiteral("FOTO/"));
}

}  // namespace torvix::core
