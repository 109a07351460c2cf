#include "settings/people_lists.h"

namespace torvix::settings {

QStringList managerEntries() {
    return {
        QStringLiteral("Соколова Ирина <sokolova@kvt-avto.example> старший менеджер, Москва и область"),
        QStringLiteral("Петров Дмитрий <petrov@kvt-avto.example> менеджер, Центральный регион"),
        QStringLiteral("Орлова Марина <buh@kvt-avto.example> бухгалтер по расчётам, все регионы"),
        QStringLiteral("Зайцева Ольга <zaitseva@kvt-avto.example> менеджер, Северо-Запад"),
    };
}

QStringList representativeEntries() {
    return {
        QStringLiteral("4 Кузнецов Андрей Викторович kuznetsov@kvt-avto.example +7 (916) 555-20-01"),
        QStringLiteral(
            "5 Белов Сергей Павлович belov@kvt-avto.example +7 (916) 555-20-02, +7 (495) 555-01-35"),
        QStringLiteral("6 Ковалёва Елена Игоревна kovaleva@kvt-avto.example +7 (916) 555-20-03"),
    };
}

PersonText splitManager(const QString& text) {
    const QString trimmed = text.trimmed();
    const qsizetype open = trimmed.indexOf(QLatin1Char('<'));
    if (open < 0) return {trimmed, {}};
    const qsizetype close = trimmed.indexOf(QLatin1Char('>'), open + 1);
    const qsizetype length = close < 0 ? -1 : close - open - 1;
    return {trimmed.left(open).trimmed(), trimmed.mid(open + 1, length)};
}

int entryContaining(const QStringList& entries, const QString& name) {
    if (name.isEmpty()) return -1;
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].trimmed().contains(name)) return i;
    return -1;
}

}  // namespace torvix::settings
