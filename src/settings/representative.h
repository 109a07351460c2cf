#pragma once

#include <QString>
#include <cstdint>

#include "storage/store_table.h"

// The sales representative chosen in the settings window, as Mngr.d knows him.
namespace torvix::settings {

struct Representative {
    std::int64_t number = 0;  // Mngr.d's ID, or the number the box text opens with; 0: none
    QString name;             // the box text when Mngr.d does not know him
    QString email;
    QString phone;

    // velmar.ini's TPName: "#13#10" stands for the line break.
    QString tpName() const;
    // The main window's label.
    QString label() const;
};

// A representative Mngr.d does not know: the box text (trimmed) is his
// name, and the number it opens with his number.
Representative unlistedRepresentative(const QString& boxText);

// The first row of the managers table whose trimmed NAME occurs in the
// box text (trimmed) gives number, name, e-mail and phone; without one, the
// representative is unlisted.
Representative findRepresentative(storage::TStoreTable& managers, const QString& boxText);

}  // namespace torvix::settings
