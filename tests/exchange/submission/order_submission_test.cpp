#include "exchange/submission/order_submission.h"

#include <QFile>
#include <pugixml.hpp>

#include "canned_server.h"
#include "core/time_stamp.h"
#include "exchange/submission/order_document.h"
#include "exchange/submission/order_reply.h"
#include "exchange_home.h"
#include "stored_order.h"

namespace torvix::exchange::test {
namespace {

using torvix::test::readStoredOrder;
using torvix::test::StoredOrder;

TEST(OrderDocumentTest, StaysWellFormedWhateverWasTyped) {
    const QString typed = QStringLiteral("a]]>b]]]]><![CDATA[ \"кавычки\" <&> \x01");
    const QString document = orderDocument({{QStringLiteral("5"), QStringLiteral("123"), QStringLiteral("2"),
                                             QStringLiteral("0"), QStringLiteral("10\"<&,5"), typed}});
    EXPECT_TRUE(document.startsWith(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?><document><STRORDER>"
                       "<ORDERSTR IDD=\"5\" PID=\"123\" KOL=\"2\" TIP=\"0\" CENA=\"10&quot;&lt;&amp;,5\">")));
    pugi::xml_document xml;
    const QByteArray bytes = document.toUtf8();
    ASSERT_TRUE(xml.load_buffer(bytes.constData(), bytes.size()));
    const pugi::xml_node line = xml.child("document").child("STRORDER").child("ORDERSTR");
    EXPECT_EQ(QString::fromUtf8(line.attribute("CENA").value()), QStringLiteral("10\"<&,5"));
    QString content;
    for (const pugi::xml_node& part : line.children()) content += QString::fromUtf8(part.value());
    EXPECT_EQ(content, typed.chopped(1)) << "the control character has no place in XML";
}

TEST(OrderReplyTest, RejectedLinesSkipEmptyPieces) {
    const struct {
        QString text;
        std::vector<std::int64_t> lines;
    } cases[] = {
        {QStringLiteral(",12,,15"), {12, 15}},
        {QStringLiteral("12,"), {12}},
        {QStringLiteral("12, x ,7"), {12, 0, 7}},
        {QStringLiteral(""), {}},
    };
    for (const auto& c : cases) EXPECT_EQ(rejectedLinesOf(c.text), c.lines) << c.text.toStdString();
}

class OrderSubmissionTest : public ExchangeFixture {
protected:
    // Through the stand-in server unless another client is given.
    std::int64_t send(int page, std::optional<QString> comment, ServerClient* through = nullptr) {
        dialogs.comments.push_back(std::move(comment));
        OrderSubmission submission(*dm, through ? *through : client(), dialogs, clock,
                                   StepLog(dm->settings(), core::LogWriter(paths.logFile, clock, &dialogs)));
        return submission.send(page);
    }

    std::int64_t sentAt() const { return core::timeStampOf(now).value(); }
};

TEST_F(OrderSubmissionTest, SentOrderHoldsWhatWasTypedAndStampsTheAcceptedLines) {
    startServer();
    setClientValue(QStringLiteral("NameFirm"), QStringLiteral("ООО «Автомир»"));
    setClientValue(QStringLiteral("Address"), QStringLiteral(" Тверь "));
    setClientValue(QStringLiteral("Phone"), QStringLiteral("+7 4822 00-00-00"));
    setClientValue(QStringLiteral("Contacter"), QStringLiteral("Иванов"));
    setClientValue(QStringLiteral("Manager"), QStringLiteral("Соколова Анна <anna@example.test>"));
    const QString lineComment = QStringLiteral("к 10:00 ]]> \"срочно\" <a&b>");
    const std::vector<OrderLine> before = {
        {.idd = 1, .productId = 101, .quantity = 2, .price = 10.5, .comment = lineComment},
        {.idd = 2, .productId = 999, .quantity = 1, .price = 5},
        {.idd = 3, .productId = 102, .quantity = 4, .price = 1500, .vid = 1},
        {.idd = 4, .productId = 103, .quantity = 1, .price = 720, .idPok = 5002},
        {.idd = 5, .productId = 103, .quantity = 1, .price = 720, .idOrd = 3, .sost = 1, .sentAt = 100},
        {.idd = 6, .productId = 103, .quantity = 1.25, .price = 720},
    };
    writeOrderLines(before);
    const QString comment = QStringLiteral("Доставка ]]> во вторник, \"до обеда\"");

    EXPECT_EQ(send(1, QStringLiteral("  ") + comment + QStringLiteral("\n")), 1);

    EXPECT_EQ(dialogs.texts(),
              (QStringList{QStringLiteral("Отправить все строки общей заявки поставщику ?"),
                           QStringLiteral("Список строк которые не были найдены в прайсе поставщика - 2"),
                           QStringLiteral("Заявка отправлена ! Номер заявки = 1")}));
    EXPECT_EQ(dialogs.commentCaptions, QStringList{QStringLiteral("Добавить комментарий к заказу:")});
    const StoredOrder stored = readStoredOrder(server().orderFile(1));
    EXPECT_EQ(stored.kind, QStringLiteral("general"));
    EXPECT_EQ(stored.idPost, QStringLiteral("1"));
    EXPECT_EQ(stored.idPok, QStringLiteral("5001"));
    EXPECT_EQ(stored.comment, comment);
    EXPECT_EQ(
        stored.customerText,
        QStringLiteral(
            "Клиент ООО «Автомир», Тверь, +7 4822 00-00-00, Иванов, Соколова Анна <anna@example.test>"));
    EXPECT_EQ(stored.rejected, QStringLiteral("2"));
    EXPECT_EQ(stored.lines, (std::vector<StoredOrder::Line>{
                                {1, 101, QStringLiteral("2"), QStringLiteral("10,5"), lineComment},
                                {6, 103, QStringLiteral("1,25"), QStringLiteral("720"), QString()}}));

    std::vector<OrderLine> after = before;
    for (OrderLine* line : {&after[0], &after[5]}) {
        line->idOrd = 1;
        line->sost = 1;
        line->sentAt = sentAt();
    }
    EXPECT_EQ(readOrderLines(), after);
    EXPECT_EQ(readOrderComments(), (std::vector<OrderComment>{{1, sentAt(), comment}}));
}

TEST_F(OrderSubmissionTest, OutletPageSendsOnlyTheOutletLines) {
    startServer();
    writeOrderLines({{.idd = 1, .productId = 101}, {.idd = 2, .productId = 102, .vid = 1}});
    EXPECT_EQ(send(2, QString()), 1);
    EXPECT_EQ(dialogs.texts().first(), QStringLiteral("Отправить все строки заявки OUTLET поставщику ?"));
    const StoredOrder stored = readStoredOrder(server().orderFile(1));
    EXPECT_EQ(stored.kind, QStringLiteral("OUTLET"));
    ASSERT_EQ(stored.lines.size(), 1u);
    EXPECT_EQ(stored.lines[0].number, 2);
    EXPECT_EQ(readOrderLines()[0].idOrd, 0);
    EXPECT_EQ(readOrderLines()[1].idOrd, 1);
}

TEST_F(OrderSubmissionTest, EveryLineRejectedWritesNothing) {
    startServer();
    const std::vector<OrderLine> lines = {{.idd = 8, .productId = 998}, {.idd = 9, .productId = 999}};
    writeOrderLines(lines);
    EXPECT_EQ(send(1, QString()), 0);
    EXPECT_EQ(dialogs.texts().mid(1),
              (QStringList{QStringLiteral("Список строк которые не были найдены в прайсе поставщика - 8,9"),
                           QStringLiteral("Не удалось отправить заказ поставщику !")}));
    EXPECT_EQ(readOrderLines(), lines);
    EXPECT_TRUE(readOrderComments().empty());
    EXPECT_FALSE(QFile::exists(server().orderFile(1)));
}

TEST_F(OrderSubmissionTest, FailedAnswersWriteNothing) {
    startServer();
    const std::vector<OrderLine> lines = {{.idd = 1, .productId = 101}};
    writeOrderLines(lines);
    const struct {
        std::string fault;
        QStringList shown;  // after the question; each begins so
    } cases[] = {
        {"error", {QStringLiteral("ERROR:Сервер поставщика временно недоступен.")}},
        {"html", {QStringLiteral("ERROR:Подключение не доступно !")}},
        {"drop",
         {QStringLiteral("Подключение к серверу не доступно !200. "),
          QStringLiteral(
              "Подключение не доступно !\n\nОтвет сервера не получен. Заявка могла дойти до "
              "поставщика. Строки заявки остались неотправленными: прежде чем отправлять их снова, "
              "уточните у вашего менеджера, получена ли заявка.")}},
        {"malformed", {QStringLiteral("Ответ сервера не прочитан: ")}},
    };
    for (const auto& c : cases) {
        dialogs.shown.clear();
        switchFault(c.fault);
        EXPECT_EQ(send(1, QString()), 0) << c.fault;
        const QStringList shown = dialogs.texts().mid(1);
        ASSERT_EQ(shown.size(), c.shown.size()) << c.fault << ": " << shown.join('|').toStdString();
        for (qsizetype i = 0; i < shown.size(); ++i)
            EXPECT_TRUE(shown[i].startsWith(c.shown[i])) << c.fault << ": " << shown[i].toStdString();
        EXPECT_EQ(readOrderLines(), lines) << c.fault;
        EXPECT_TRUE(readOrderComments().empty()) << c.fault;
    }
}

TEST_F(OrderSubmissionTest, ANoServerAtAllSaysTheOrderDidNotLeave) {
    const std::vector<OrderLine> lines = {{.idd = 1, .productId = 101}};
    writeOrderLines(lines);
    int port = 0;
    {
        const CannedServer gone;
        port = gone.port();
    }
    const std::unique_ptr<ServerClient> nowhere = clientFor(port);

    EXPECT_EQ(send(1, QString(), nowhere.get()), 0);

    const QStringList shown = dialogs.texts();
    ASSERT_EQ(shown.size(), 3) << shown.join('|').toStdString();
    EXPECT_TRUE(shown[1].startsWith(QStringLiteral("Подключение к серверу не доступно !-1. ")));
    EXPECT_EQ(shown[2], QStringLiteral("Подключение не доступно !")) << "the order never left";
    EXPECT_EQ(readOrderLines(), lines);
}

TEST_F(OrderSubmissionTest, AnOrderNumberOrdersDCannotHoldIsRefused) {
    writeOrderLines({{.idd = 1, .productId = 101}});
    CannedServer server;
    const std::unique_ptr<ServerClient> canned = clientFor(server.port());

    server.answerWith("<document><ORDID>2147483648</ORDID></document>");
    EXPECT_EQ(send(1, QString(), canned.get()), 0);
    EXPECT_TRUE(dialogs.texts().last().startsWith(
        QStringLiteral("Ответ сервера не прочитан: номер заявки 2147483648 слишком велик.")))
        << dialogs.texts().last().toStdString();
    EXPECT_EQ(readOrderLines()[0].idOrd, 0);
    EXPECT_TRUE(readOrderComments().empty());

    server.answerWith("<document><ORDID>2147483647</ORDID></document>");
    EXPECT_EQ(send(1, QString(), canned.get()), 2147483647);
    EXPECT_EQ(readOrderLines()[0].idOrd, 2147483647);
}

TEST_F(OrderSubmissionTest, ChecksBeforeAnythingIsSent) {
    startServer();
    writeOrderLines({{.idd = 1, .productId = 101}, {.idd = 2, .productId = 102, .idPok = 5002}});
    const struct {
        const char* name;
        int type;
        int page;
        std::optional<QString> answer;
        bool accountChosen;
        QString firmName, contact, phone;
        QStringList shown;
    } cases[] = {
        {"representative", 3, 1, QString(), true, {}, {}, {}, {}},
        {"another page", 2, 0, QString(), true, {}, {}, {}, {}},
        {"declined",
         2,
         1,
         std::nullopt,
         true,
         {},
         {},
         {},
         {QStringLiteral("Отправить все строки общей заявки поставщику ?")}},
        {"no outlet lines",
         2,
         2,
         QString(),
         true,
         {},
         {},
         {},
         {QStringLiteral("Отправить все строки заявки OUTLET поставщику ?"),
          QStringLiteral("В заказ не добавлен ни один товар !")}},
        {"no firm name",
         2,
         1,
         QString(),
         false,
         QStringLiteral(" "),
         QStringLiteral("Иванов"),
         QStringLiteral("1"),
         {QStringLiteral("Отправить все строки общей заявки поставщику ?"),
          QStringLiteral("В параметрах не указано название вашей организации !")}},
        {"no contact",
         2,
         1,
         QString(),
         false,
         QStringLiteral("ООО"),
         QString(),
         QStringLiteral("1"),
         {QStringLiteral("Отправить все строки общей заявки поставщику ?"),
          QStringLiteral("В параметрах не указано контактное лицо вашей организации !")}},
        {"no phone",
         2,
         1,
         QString(),
         false,
         QStringLiteral("ООО"),
         QStringLiteral("Иванов"),
         QString(),
         {QStringLiteral("Отправить все строки общей заявки поставщику ?"),
          QStringLiteral("В параметрах не указан телефон вашей организации !")}},
    };
    for (const auto& c : cases) {
        dialogs.shown.clear();
        dialogs.comments.clear();
        dm->customer().type = c.type;
        if (!c.accountChosen) {
            dm->customer() = {};
            setClientValue(QStringLiteral("KlientId"), QStringLiteral("0"));
        }
        setClientValue(QStringLiteral("NameFirm"), c.firmName);
        setClientValue(QStringLiteral("Contacter"), c.contact);
        setClientValue(QStringLiteral("Phone"), c.phone);
        EXPECT_EQ(send(c.page, c.answer), 0) << c.name;
        EXPECT_EQ(dialogs.texts(), c.shown) << c.name;
    }
    EXPECT_TRUE(requestedPaths().isEmpty());
    EXPECT_EQ(readOrderLines()[0].idOrd, 0);
}

}  // namespace
}  // namespace torvix::exchange::test
