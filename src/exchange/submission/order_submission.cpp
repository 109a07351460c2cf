#include "exchange/submission/order_submission.h"

#include <limits>
#include <pugixml.hpp>

#include "core/data_module.h"
#include "core/ports.h"
#include "core/time_stamp.h"
#include "core/win1251_codec.h"
#include "exchange/submission/firm_details.h"
#include "exchange/submission/order_reply.h"
#include "exchange/submission/unsent_lines.h"
#include "exchange/transfer/form.h"
#include "exchange/transfer/hex_utf8.h"
#include "exchange/transfer/reply_text.h"
#include "exchange/transfer/server_client.h"

namespace torvix::exchange {
namespace {

constexpr int kGeneralPage = 1;
constexpr int kOutletPage = 2;
constexpr int kRepresentative = 3;

// The order went out, but what the server made of it is not known.
const QString kMayHaveArrived = QStringLiteral(
    "Заявка могла дойти до поставщика. Строки заявки остались неотправленными: прежде чем отправлять их "
    "снова, уточните у вашего менеджера, получена ли заявка.");

// Orders.d keeps an order's number in a 32-bit field.
bool fitsOrderNumber(std::int64_t orderId) {
    return orderId <= std::numeric_limits<std::int32_t>::max() &&
           orderId >= std::numeric_limits<std::int32_t>::min();
}

void keepOrderComment(storage::TStoreTable& properties, std::int64_t orderId, std::int64_t sentAt,
                      const QString& comment) {
    const bool opened = !properties.active();
    if (opened) properties.open();
    properties.append();
    properties.fieldByName("ID_ORD").setInteger(orderId);
    properties.fieldByName("DT").setInteger(sentAt);
    properties.fieldByName("KMNT").setString(core::win1251::fromQString(comment));
    properties.post();
    properties.Save();
    if (opened) properties.close();
}

}  // namespace

OrderSubmission::OrderSubmission(core::TdmVelmar& dm, const ServerClient& server, core::Dialogs& dialogs,
                                 const core::Clock& clock, StepLog log)
    : dm_(dm), server_(server), dialogs_(dialogs), clock_(clock), log_(std::move(log)) {}

std::int64_t OrderSubmission::send(int orderPage) {
    const core::CustomerContext& customer = dm_.customer();
    if (customer.type == kRepresentative) return 0;
    if (orderPage != kGeneralPage && orderPage != kOutletPage) return 0;
    const bool outlet = orderPage == kOutletPage;
    const std::optional<QString> typed =
        dialogs_.confirmWithComment(outlet ? QStringLiteral("Отправить все строки заявки OUTLET поставщику ?")
                                           : QStringLiteral("Отправить все строки общей заявки поставщику ?"),
                                    QStringLiteral("Добавить комментарий к заказу:"));
    if (!typed) return 0;

    if (!dm_.vtOrders.active()) dm_.vtOrders.open();
    const UnsentLines unsent(dm_.vtOrders, customer, outlet ? 1 : 0);
    const std::vector<OrderDocumentLine> lines = unsent.read();
    if (lines.empty()) {
        dialogs_.information(QStringLiteral("В заказ не добавлен ни один товар !"));
        return 0;
    }
    const QString comment = typed->trimmed();
    const int accountId = dm_.settings().klientId();
    const FirmDetails firm = firmDetailsOf(dm_.settings());
    // With no account chosen, the server knows the customer only by these.
    if (customer.idPok == 0 && accountId == 0 && !firmDetailsComplete(firm, dialogs_)) return 0;

    const Form form = {
        {QStringLiteral("ID_POST"), QStringLiteral("1")},
        {QStringLiteral("ID_POK"), QString::number(customer.idPok)},
        {QStringLiteral("ID_ACCOUNT"), QString::number(accountId)},
        {QStringLiteral("ACCOUNT"), customer.account.trimmed()},
        {QStringLiteral("OUTLET"), outlet ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("LOGIN"), customer.login.trimmed()},
        {QStringLiteral("IDTP"), QString::number(firm.representative)},
        {QStringLiteral("KOMENT"), HexUtf8(customerText(firm))},
        {QStringLiteral("KMNT"), HexUtf8(comment)},
        {QStringLiteral("STRORDER"), HexUtf8(orderDocument(lines))},
    };
    log_.write(QStringLiteral("0000:Button3Click"));
    const ServerClient::Answer posted =
        server_.postForAnswer(server_.scriptUrl(QStringLiteral("/sendOrder.php")), form);
    const QByteArray& answer = posted.reply;
    if (answer.isEmpty()) {
        dialogs_.message(posted.requestSent
                             ? QStringLiteral("Подключение не доступно !\n\nОтвет сервера не получен. ") +
                                   kMayHaveArrived
                             : QStringLiteral("Подключение не доступно !"));
        return 0;
    }
    if (answer == "*") return 0;

    pugi::xml_document document;
    if (!readReplyDocument(answer, document, dialogs_)) return 0;
    const OrderReply reply = readOrderReply(document);
    if (!fitsOrderNumber(reply.orderId)) {
        dialogs_.message(QStringLiteral("Ответ сервера не прочитан: номер заявки %1 слишком велик.\n\n")
                             .arg(reply.orderId) +
                         kMayHaveArrived);
        return 0;
    }
    if (!reply.rejectedLines.empty())
        dialogs_.message(QStringLiteral("Список строк которые не были найдены в прайсе поставщика - ") +
                         reply.rejectedText);
    if (reply.orderId == 0 || reply.rejectedLines.size() >= lines.size()) {
        dialogs_.message(QStringLiteral("Не удалось отправить заказ поставщику !"));
        return 0;
    }

    const std::int64_t now = core::timeStampOf(clock_.now()).value_or(0);
    unsent.stamp(reply.orderId, now, reply.rejectedLines);
    keepOrderComment(dm_.vtOrderProperties, reply.orderId, now, comment);
    dialogs_.message(QStringLiteral("Заявка отправлена ! Номер заявки = ") + QString::number(reply.orderId));
    return reply.orderId;
}

}  // namespace torvix::exchange
