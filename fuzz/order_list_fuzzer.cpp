// Feeds arbitrary bytes to the order list readers: as a text pasted into
// the program (decoded as UTF-8), and as a file imported (its encoding or
// the program's sheet told by its bytes), whose text is read as a list too.
#include <cstddef>
#include <cstdint>

#include "orders/packing.h"
#include "orders/quick_order/order_list_file.h"
#include "orders/quick_order/order_list_text.h"
#include "scratch_file.h"

namespace {

using torvix::orders::ListedLine;
using torvix::orders::RefusedList;

// A list is refused with a message, or its lines come in text order, each
// with a key and an orderable quantity, no more of them than a list holds.
void readList(const QString& text) {
    std::vector<ListedLine> lines;
    try {
        lines = torvix::orders::readOrderList(text);
    } catch (const RefusedList& refused) {
        if (refused.message().isEmpty()) __builtin_trap();
        return;
    }
    if (lines.empty() || lines.size() > static_cast<std::size_t>(torvix::orders::kLongestOrderList))
        __builtin_trap();
    int lastLine = 0;
    for (const ListedLine& line : lines) {
        if (line.lineNumber <= lastLine || line.key.isEmpty() || line.text.trimmed().isEmpty())
            __builtin_trap();
        if (line.quantity < 1 || line.quantity > torvix::orders::kLargestQuantity) __builtin_trap();
        lastLine = line.lineNumber;
    }
}

void importList(const QByteArray& bytes) {
    QString text;
    try {
        text =
            torvix::orders::readOrderListFile(torvix::fuzz::scratchFile(QStringLiteral("list.csv"), bytes));
    } catch (const RefusedList& refused) {
        if (refused.message().isEmpty()) __builtin_trap();
        return;
    }
    readList(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    readList(QString::fromUtf8(bytes));
    importList(bytes);
    return 0;
}
