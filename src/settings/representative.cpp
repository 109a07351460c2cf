/*
 * Finds the sales representative named in the settings window's box: from the managers table when
 * it knows him, otherwise from the box text alone. It also formats him for velmar.ini and for the
 * main window's label.
 */
#include "settings/representative.h"

#include <QRegularExpression>

#include "settings/field_text.h"
#include "settings/opened_table.h"

namespace torvix::settings {
namespace {

// The representatives' list opens each entry with his number.
std::int64_t leadingNumber(const QString& text) {
    // Only digits at the very start count: "12 Name" gives 12, while text opening with anything
    // else, or digits too long for toLongLong, gives 0.
    static const QRegularExpression kLeadingNumber(QStringLiteral("^(\\d+)"));
    const QRegularExpressionMatch number = kLeadingNumber.match(text);
    return number.hasMatch() ? number.captured(1).toLongLong() : 0;
}

}  // namespace

QString Representative::tpName() const {
    // The literal characters "#13#10" separate the name from e-mail and phone, unlike the real CR
    // LF used in label().
    return name + QStringLiteral("#13#10") + email + QLatin1Char(' ') + phone;
}

QString Representative::label() const {
    return QStringLiteral("Торговый представитель:\r\n") + name + QStringLiteral("\r\n") + email +
           QLatin1Char(' ') + phone;
}

Representative unlistedRepresentative(const QString& boxText) {
    const QString text = boxText.trimmed();
    // E-mail and phone stay empty, and the name is the whole trimmed text, its number included.
    return {leadingNumber(text), text, {}, {}};
}

Representative findRepresentative(storage::TStoreTable& managers, const QString& boxText) {
    const QString text = boxText.trimmed();
    OpenedTable table(managers);
    // Rows are read in table order, so when several known names occur in the text, the first row
    // wins.
    for (int row = 0, rows = table->recordCount(); row < rows; ++row) {
        Representative found;
        table->readRow(row, [&] {
            found = {integerField(*table, "ID"), textField(*table, "NAME").trimmed(),
                     textField(*table, "MAIL"), textField(*table, "TELEFON")};
        });
        // An empty name would occur in any text.
        if (!found.name.isEmpty() && text.contains(found.name)) return found;
    }
    return unlistedRepresentative(text);
}

}  // namespace torvix::settings
