/*
 * Supplies the constant lists of managers and representatives offered in the settings window, and
 * finds the entry that names a given person.
 */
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

// Each entry opens with a number, then gives a name, an e-mail address and phones; an entry may
// carry more than one phone.
QStringList representativeEntries() {
    return {
        QStringLiteral("4 Кузнецов Андрей Викторович kuznetsov@kvt-avto.example +7 (916) 555-20-01"),
        QStringLiteral(
            "5 Белов Сергей Павлович belov@kvt-avto.example +7 (916) 555-20-02, +7 (495) 555-01-35"),
        QStringLiteral("6 Ковалёва Елена Игоревна kovaleva@kvt-avto.example +7 (916) 555-20-03"),
    };
}

int entryContaining(const QStringList& entries, const QString& name) {
    // An empty name would be contained in every entry, so it matches none instead.
    if (name.isEmpty()) return -1;
    // The test is containment, not equality: a name that forms only part of an entry, such as a
    // surname alone, picks the first entry holding it.
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].trimmed().contains(name)) return i;
    return -1;
}

}  // namespace torvix::settings
