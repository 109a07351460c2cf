#include "orders/quick_order/order_list_file.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <optional>
#include <string_view>

#include "core/win1251_codec.h"
#include "orders/quick_order/order_list_sheet.h"
#include "orders/quick_order/order_list_text.h"

namespace torvix::orders {
namespace {

// Far more than kLongestOrderList lines of any width.
constexpr qint64 kLargestListFile = 16 * 1024 * 1024;

// A workbook of the spreadsheet programs (a compound document).
const QByteArray kWorkbookSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

// Control characters other than tab and line ends are in no order list.
bool controlByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') || byte == 0x7F;
}

}  // namespace

QString readOrderListFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw RefusedList(QStringLiteral("Не удается прочитать файл '%1'.").arg(path));
    if (file.size() > kLargestListFile)
        throw RefusedList(QStringLiteral("Файл '%1' слишком велик для списка заказа.").arg(path));
    const QByteArray bytes = file.readAll();
    if (isProgramSheet(bytes)) {
        if (std::optional<QString> text = orderListOfSheet(bytes)) return *std::move(text);
        throw RefusedList(QStringLiteral("Файл '%1' поврежден: его таблица обрывается.").arg(path));
    }
    if (bytes.startsWith(kWorkbookSignature))
        throw RefusedList(QStringLiteral("Книгу Excel '%1' программа не читает: сохраните ее лист как "
                                         "CSV и импортируйте этот файл.")
                              .arg(path));
    if (std::none_of(bytes.begin(), bytes.end(), controlByte)) {
        QStringDecoder utf8(QStringDecoder::Utf8);  // takes a byte order mark off
        const QString text = utf8.decode(bytes);
        if (!utf8.hasError()) return text;
        // 0x98 is the one byte Windows-1251 leaves undefined.
        if (!bytes.contains('\x98'))
            return core::win1251::toQString(
                std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }
    throw RefusedList(QStringLiteral("Файл '%1' не похож на список заказа: нужен текст или CSV в "
                                     "кодировке UTF-8 или Windows-1251.")
                          .arg(path));
}

}  // namespace torvix::orders
