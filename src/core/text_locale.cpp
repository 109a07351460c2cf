#include "core/text_locale.h"

#include "storage/value_text.h"

namespace torvix::core {

void applyTextLocale(const QLocale& locale) {
    storage::FormatSettings settings;
    // The engine keeps single bytes; a separator outside ASCII is taken as the
    // no-break space (thousands) or the point (decimals).
    const QString decimal = locale.decimalPoint();
    settings.decimalSeparator =
        decimal.size() == 1 && decimal.at(0).unicode() < 0x80 ? decimal.at(0).toLatin1() : '.';
    const QString group = locale.groupSeparator();
    settings.thousandSeparator =
        group.size() == 1 && group.at(0).unicode() < 0x80 ? group.at(0).toLatin1() : '\xA0';
    const QString date = locale.dateFormat(QLocale::ShortFormat);
    for (QChar c : date) {
        if (!c.isLetter() && c.unicode() < 0x80) {
            settings.dateSeparator = c.toLatin1();
            break;
        }
    }
    storage::setFormatSettings(settings);
}

}  // namespace torvix::core
