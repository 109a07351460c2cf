#include "exchange/submission/order_hand_off.h"

#include <QFile>
#include <QUrl>
#include <QUrlQuery>

#include "core/table_files.h"
#include "exchange_home.h"

namespace torvix::exchange::test {
namespace {

class OrderHandOffTest : public ExchangeFixture {
protected:
    OrderHandOffTest() {
        core::table_files::createEmptyOrderFile(orderFile);
        setClientValue(QStringLiteral("NameFirm"), QStringLiteral("Мотор & Сын?"));
        setClientValue(QStringLiteral("Phone"), QStringLiteral("555-01"));
        setClientValue(QStringLiteral("Contacter"), QStringLiteral("Петров"));
        setClientValue(QStringLiteral("Address"), QStringLiteral("Тверь"));
        deploy.webServerHost = QStringLiteral("shop.example");
        deploy.webServerPort = 8080;
    }

    // The one address the shell was asked to open, without its "url:" mark.
    QString openedUrl() const {
        EXPECT_EQ(shell.opened.size(), 1);
        return shell.opened.value(0).mid(4);
    }

    const QString orderFile = home.filePath(QStringLiteral("Моя заявка.kvt"));
    core::DeploySettings deploy = core::DeploySettings::defaults();
    torvix::test::RecordingShell shell;
};

TEST_F(OrderHandOffTest, MailCarriesTheFirmAndTheOrderFileIntact) {
    setClientValue(QStringLiteral("Manager"), QStringLiteral("Иванов <manager@kvt.example>"));
    sendOrderByMail(dm->settings(), deploy, orderFile, dialogs, shell);
    const QUrl url(openedUrl());
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(url.path(), QStringLiteral("Иванов <manager@kvt.example>"));
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("Мотор & Сын?;555-01;Петров;Тверь;"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
              QStringLiteral("ВНИМАНИЕ!!! Не забудьте вложить файл заказа: \"%1\"").arg(orderFile));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("attach"), QUrl::FullyDecoded), '"' + orderFile + '"');
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(OrderHandOffTest, MailGoesToTheManagersAddressOrTheOrderMailbox) {
    const struct {
        QString manager, recipient;
    } cases[] = {
        {QStringLiteral("Соколова Ирина <sokolova@kvt-avto.example> старший менеджер, Москва и область"),
         QStringLiteral("Соколова Ирина <sokolova@kvt-avto.example>")},
        {QStringLiteral(" <petrov@kvt-avto.example> "), QStringLiteral("petrov@kvt-avto.example")},
        {QStringLiteral("Петров, \"отдел\" <petrov@kvt-avto.example"),
         QStringLiteral("\"Петров, \\\"отдел\\\"\" <petrov@kvt-avto.example>")},
        {QStringLiteral("Иванов Олег"), deploy.orderMailbox},
        {QStringLiteral("Иванов <>"), deploy.orderMailbox},
        {QString(), deploy.orderMailbox},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.manager.toStdString());
        setClientValue(QStringLiteral("Manager"), c.manager);
        shell.opened.clear();
        sendOrderByMail(dm->settings(), deploy, orderFile, dialogs, shell);
        EXPECT_EQ(QUrl(openedUrl()).path(), c.recipient);
    }
}

TEST_F(OrderHandOffTest, NoMailProgramIsSaid) {
    shell.succeeds = false;
    sendOrderByMail(dm->settings(), deploy, orderFile, dialogs, shell);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Почтовая программа не обнаружена.")});
}

TEST_F(OrderHandOffTest, MissingFirmDetailsOrOrderFileOpenNothing) {
    const struct {
        QString emptiedKey;
        QString file;
        QString message;
    } cases[] = {
        {QStringLiteral("NameFirm"), orderFile,
         QStringLiteral("В параметрах не указано название вашей организации !")},
        {QStringLiteral("Contacter"), orderFile,
         QStringLiteral("В параметрах не указано контактное лицо вашей организации !")},
        {QStringLiteral("Phone"), orderFile,
         QStringLiteral("В параметрах не указан телефон вашей организации !")},
        {QString(), QString(), QStringLiteral("Сначала сохраните или откройте файл заказа.")},
    };
    for (const auto& c : cases) {
        const QString kept = c.emptiedKey.isEmpty() ? QString() : dm->settings().value(c.emptiedKey);
        if (!c.emptiedKey.isEmpty()) setClientValue(c.emptiedKey, QStringLiteral("   "));
        dialogs.shown.clear();
        sendOrderByMail(dm->settings(), deploy, c.file, dialogs, shell);
        EXPECT_EQ(dialogs.texts(), QStringList{c.message});
        EXPECT_TRUE(shell.opened.isEmpty()) << c.message.toStdString();
        if (!c.emptiedKey.isEmpty()) setClientValue(c.emptiedKey, kept);
    }
}

TEST_F(OrderHandOffTest, WebShopGetsTheOrderAsTextAndTheBrowserOpensTheShop) {
    sendOrderToWebShop(deploy, orderFile, dialogs, shell);
    const QString textFile = home.filePath(QStringLiteral("Моя заявка.txt"));
    EXPECT_TRUE(QFile::exists(textFile));
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral(
                              "Зайдите в авто магазин и импортируейте файл \"%1\" содержащий текущий заказ.")
                              .arg(textFile)});
    EXPECT_EQ(openedUrl(), QStringLiteral("http://shop.example:8080/catalog"));
}

TEST_F(OrderHandOffTest, WebShopFailuresAreShown) {
    shell.succeeds = false;
    sendOrderToWebShop(deploy, orderFile, dialogs, shell);
    EXPECT_EQ(dialogs.texts().value(1), QStringLiteral("Интернет браузер не обнаружен."));

    dialogs.shown.clear();
    shell.opened.clear();
    const QString missing = home.filePath(QStringLiteral("нет.kvt"));
    sendOrderToWebShop(deploy, missing, dialogs, shell);
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Ошибка конвертации или файл '%1' не найден.").arg(missing)});
    EXPECT_TRUE(shell.opened.isEmpty());
}

}  // namespace
}  // namespace torvix::exchange::test
