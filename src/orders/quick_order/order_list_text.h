#pragma once

#include <QString>
#include <cstdint>
#include <stdexcept>
#include <vector>

// A list of order lines as a spreadsheet copies it, a mail carries it or a
// CSV file holds it: per line a product code or an article and a quantity,
// separated by a tab, ";" or blanks, with an optional header line.
namespace torvix::orders {

// More lines than this are refused whole: a list that long is not an
// order typed or copied by a person, and its preview would not be read.
inline constexpr int kLongestOrderList = 5000;

struct ListedLine {
    int lineNumber = 0;  // 1-based, in the text
    QString text;        // the line as it came, for copying back
    QString key;         // the product code or article
    std::int64_t quantity = 0;

    bool operator==(const ListedLine&) const = default;
};

// A list that cannot be read as an order: nothing of it is taken.
class RefusedList : public std::runtime_error {
public:
    explicit RefusedList(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// The lines of the list. With a tab or ";" in a line its first field is the
// key and its last the quantity (fields between, such as a name, are passed
// over; CSV quotes are taken off); otherwise the last blank-separated word
// is the quantity and the words before it the key. Empty lines are passed
// over, and so is a first line whose quantity is not a number (a header).
// Throws RefusedList for an empty list, a list longer than
// kLongestOrderList, and a line whose quantity is not a whole number from 1
// (every such line is named, up to ten).
std::vector<ListedLine> readOrderList(const QString& text);

}  // namespace torvix::orders
