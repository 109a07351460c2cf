#pragma once

#include <QString>
#include <QStringList>

// The supplier's people offered in the settings window: the personal
// managers and the sales representatives.
namespace torvix::settings {

// One entry a person: name, e-mail address in angle brackets, role and region.
QStringList managerEntries();
// One entry a representative: code, full name, e-mail address and phones.
QStringList representativeEntries();

// The first entry that, trimmed, contains the name; -1 when none does.
int entryContaining(const QStringList& entries, const QString& name);

}  // namespace torvix::settings
