#pragma once

#include <QString>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "core/tab_separated_text.h"
#include "storage/field_def.h"

// The text an order file is made from ("-k", "Импорт заказа из текстового
// файла..."): a line per order line, N, PRODUCTID, AMOUNTORDER, TIP and
// KOMENT separated by tabs.
namespace torvix::core::order_file_text {

// The fields of an order file made from text: N, PRODUCTID, AMOUNTORDER,
// TIP (integers) and KOMENT (text of the default length), all required.
std::vector<storage::FieldDef> fields();

// A line whose quantity cannot be ordered. what() is the user's message in
// UTF-8, as message() gives it: "Строка 3: количество "2,5" должно быть
// целым числом от 1 до 2147483647. Файл заказа не создан."
class RefusedLine : public std::runtime_error {
public:
    RefusedLine(int lineNumber, const QString& quantity);
    QString message() const { return QString::fromUtf8(what()); }
};

// The records of an order text. A first line that is the header the text
// export writes for an order file (its field names) is passed over, so that
// an order file exported with "-d" reads back as it was. Throws RefusedLine
// at the first quantity that is not a whole number from 1 to 2147483647:
// it is refused rather than read as 0 or cut to a whole number.
std::vector<TextColumns> records(std::string_view text);

}  // namespace torvix::core::order_file_text
