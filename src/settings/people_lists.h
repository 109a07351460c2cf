#pragma once

#include <QString>
#include <QStringList>

// The supplier's people offered in the settings window: the personal
// managers and the sales representatives, and how their texts are read.
namespace torvix::settings {

// One entry a person: name, e-mail address in angle brackets, role and region.
QStringList managerEntries();
// One entry a representative: code, full name, e-mail address and phones.
QStringList representativeEntries();

struct PersonText {
    QString name;
    QString email;
};

// The manager box's text: the name before the first "<", the e-mail between
// it and the next ">" (or the end); without "<" all of it is the name.
PersonText splitManager(const QString& text);

// The first entry that, trimmed, contains the name; -1 when none does.
int entryContaining(const QStringList& entries, const QString& name);

}  // namespace torvix::settings
