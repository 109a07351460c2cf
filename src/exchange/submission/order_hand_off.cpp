#include "exchange/submission/order_hand_off.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <stdexcept>

#include "core/client_settings.h"
#include "core/deploy_settings.h"
#include "core/mail_link.h"
#include "core/person_text.h"
#include "core/ports.h"
#include "core/table_files.h"
#include "exchange/submission/firm_details.h"
#include "exchange/transfer/server_address.h"

namespace torvix::exchange {
namespace {

bool hasOrderFile(const QString& orderFile, core::Dialogs& dialogs) {
    if (!orderFile.isEmpty()) return true;
    dialogs.information(QStringLiteral("Сначала сохраните или откройте файл заказа."));
    return false;
}

// The manager's mailbox as the manager box names him: "Name <address>", the
// name quoted when it holds what an address list would split at; the
// supplier's order mailbox when the box gives no address.
QString recipientOf(const QString& managerText, const QString& orderMailbox) {
    const core::PersonText manager = core::splitManager(managerText);
    const QString address = manager.email.trimmed();
    if (address.isEmpty()) return orderMailbox;
    if (manager.name.isEmpty()) return address;
    static const QRegularExpression kSpecials(QStringLiteral("[,;:<>@()\\[\\]\"\\\\.]"));
    QString name = manager.name;
    if (name.contains(kSpecials)) {
        name.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
            .replace(QLatin1Char('"'), QStringLiteral("\\\""));
        name = QLatin1Char('"') + name + QLatin1Char('"');
    }
    return name + QStringLiteral(" <") + address + QLatin1Char('>');
}

}  // namespace

void sendOrderByMail(const core::ClientSettings& settings, const core::DeploySettings& deploy,
                     const QString& orderFile, core::Dialogs& dialogs, core::Shell& shell) {
    const FirmDetails firm = firmDetailsOf(settings);
    if (!firmDetailsComplete(firm, dialogs) || !hasOrderFile(orderFile, dialogs)) return;
    const QString recipient = recipientOf(settings.value(QStringLiteral("Manager")), deploy.orderMailbox);
    const QString subject =
        QStringLiteral("%1;%2;%3;%4;").arg(firm.name, firm.phone, firm.contact, firm.address);
    const QString body = QStringLiteral("ВНИМАНИЕ!!! Не забудьте вложить файл заказа: \"%1\"").arg(orderFile);
    if (!shell.openUrl(core::mailLink(recipient, subject, body, orderFile)))
        dialogs.information(QStringLiteral("Почтовая программа не обнаружена."));
}

void sendOrderToWebShop(const core::DeploySettings& deploy, const QString& orderFile, core::Dialogs& dialogs,
                        core::Shell& shell) {
    if (!hasOrderFile(orderFile, dialogs)) return;
    const QFileInfo order(orderFile);
    const QString textFile =
        order.path() + QLatin1Char('/') + order.completeBaseName() + QStringLiteral(".txt");
    try {
        core::table_files::exportTextDated(orderFile, textFile, '\t');
    } catch (const std::runtime_error&) {
        dialogs.error(QStringLiteral("Ошибка конвертации или файл '%1' не найден.").arg(orderFile));
        return;
    }
    dialogs.information(
        QStringLiteral("Зайдите в авто магазин и импортируейте файл \"%1\" содержащий текущий заказ.")
            .arg(textFile));
    if (!shell.openUrl(webUrl(deploy, QStringLiteral("/catalog"))))
        dialogs.information(QStringLiteral("Интернет браузер не обнаружен."));
}

}  // namespace torvix::exchange
