#pragma once

#include <QString>

#include "storage/store_table.h"

// The sales representative chosen in the settings window, as Mngr.d knows him.
namespace torvix::settings {

struct Representative {
    QString name;  // the box text when Mngr.d does not know him
    QString email;
    QString phone;

    // velmar.ini's TPName: "#13#10" stands for the line break.
    QString tpName() const;
    // The main window's label.
    QString label() const;
};

// The first row of the managers table whose trimmed NAME occurs in the
// box text (trimmed) gives name, e-mail and phone.
Representative findRepresentative(storage::TStoreTable& managers, const QString& boxText);

}  // namespace torvix::settings
