#include <QFile>

#include "canned_server.h"
#include "core/deploy_settings.h"
#include "core/win1251_codec.h"
#include "exchange/transfer/hex_utf8.h"
#include "exchange/transfer/server_address.h"
#include "exchange_home.h"

namespace torvix::exchange::test {
namespace {

// The demo customer's settlements request, which every fault can land on.
Form settlementsForm() {
    return {{QStringLiteral("ID_POST"), QStringLiteral("1")},
            {QStringLiteral("ID_POK"), QStringLiteral("5001")},
            {QStringLiteral("ID_ACCOUNT"), QStringLiteral("7001")},
            {QStringLiteral("ACCOUNT"), QStringLiteral("АВТОМИР-01")},
            {QStringLiteral("LOGIN"), QStringLiteral("avtomir")},
            {QStringLiteral("ID_TP"), QStringLiteral("0")}};
}

QString logText(const QString& file) {
    QFile log(file);
    if (!log.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = log.readAll();
    return core::win1251::toQString(std::string_view(bytes.constData(), bytes.size()));
}

TEST(ServerAddressTest, BaseCarriesTheDeploymentPortUnlessItIsTheSchemesOwn) {
    core::DeploySettings deploy = core::DeploySettings::defaults();
    deploy.orderServerHost = QStringLiteral("orders.example");
    const struct {
        QString scheme;
        int port;
        QString url;
    } cases[] = {
        {QStringLiteral("http"), 80, QStringLiteral("http://orders.example/Torvix/sendOrder.php")},
        {QStringLiteral("http"), 8765, QStringLiteral("http://orders.example:8765/Torvix/sendOrder.php")},
        {QStringLiteral("https"), 443, QStringLiteral("https://orders.example/Torvix/sendOrder.php")},
        {QStringLiteral("https"), 80, QStringLiteral("https://orders.example:80/Torvix/sendOrder.php")},
    };
    for (const auto& c : cases) {
        deploy.scheme = c.scheme;
        deploy.orderServerPort = c.port;
        EXPECT_EQ(scriptUrl(deploy, QStringLiteral("/sendOrder.php")), c.url)
            << c.scheme.toStdString() << c.port;
    }
}

TEST(ServerAddressTest, WebAddressCarriesTheWebServersPortUnlessItIsTheSchemesOwn) {
    core::DeploySettings deploy = core::DeploySettings::defaults();
    deploy.scheme = QStringLiteral("http");
    deploy.orderServerHost = QStringLiteral("orders.example");
    deploy.webServerHost = QStringLiteral("www.example");
    deploy.webServerPort = 80;
    EXPECT_EQ(webUrl(deploy, QStringLiteral("/img/Torvix.exe")),
              QStringLiteral("http://www.example/img/Torvix.exe"));
    deploy.webServerPort = 8080;
    EXPECT_EQ(webUrl(deploy, QStringLiteral("/catalog")), QStringLiteral("http://www.example:8080/catalog"));
}

TEST(ServerAddressTest, PortSettingGoesRightAfterTheHost) {
    const QString plain = QStringLiteral("http://orders.example/Torvix/getUser.php");
    const QString carried = QStringLiteral("http://orders.example:8765/Torvix/getUser.php");
    const struct {
        QString url;
        int port;
        QString expected;
    } cases[] = {
        {plain, 80, plain},
        {plain, 0, plain},
        {plain, -5, plain},
        {plain, 8080, QStringLiteral("http://orders.example:8080/Torvix/getUser.php")},
        {carried, 80, carried},
        {carried, 8080, QStringLiteral("http://orders.example:8080/Torvix/getUser.php")},
        {QStringLiteral("http://orders.example/Torvix/TST/Torvix/x.php"), 8080,
         QStringLiteral("http://orders.example:8080/Torvix/TST/Torvix/x.php")},
        {QStringLiteral("http://orders.example/img/Torvix.exe"), 8080,
         QStringLiteral("http://orders.example/img/Torvix.exe")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withPortSetting(c.url, c.port), c.expected) << c.url.toStdString() << c.port;
}

TEST(HexUtf8Test, WritesTheUtf8BytesAsUpperCaseDigitPairs) {
    EXPECT_EQ(HexUtf8(QStringLiteral("abc")), QStringLiteral("616263"));
    EXPECT_EQ(HexUtf8(QStringLiteral("Ж ]")), QStringLiteral("D096205D"));
    EXPECT_EQ(HexUtf8(QString()), QString());
    // What the code page cannot hold is what the tables would keep: "?".
    EXPECT_EQ(HexUtf8(QStringLiteral("€✓")), QStringLiteral("E282AC3F"));
}

using ServerClientTest = ExchangeFixture;

TEST_F(ServerClientTest, PortSettingReachesTheServerOrLeavesTheAddressAlone) {
    startServer();
    const struct {
        QString portSetting;
        int deploymentPort;  // 0: the server's own
    } cases[] = {
        {QStringLiteral("abc"), 0},
        {QStringLiteral("80"), 0},
        {QStringLiteral("0"), 0},
        // The user's port wins over a wrong deployment port.
        {QStringLiteral(" %1 ").arg(serverPort()), 1},
    };
    for (const auto& c : cases) {
        setClientValue(QStringLiteral("Port"), c.portSetting);
        const std::unique_ptr<ServerClient> poster =
            clientFor(c.deploymentPort == 0 ? serverPort() : c.deploymentPort);
        const QByteArray answer =
            poster->post(poster->scriptUrl(QStringLiteral("/getVzaimorasch.php")), settlementsForm());
        EXPECT_TRUE(answer.startsWith("<?xml"))
            << c.portSetting.toStdString() << ": " << answer.toStdString();
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ServerClientTest, EachFaultEndsAsItsMessageAndResult) {
    const struct {
        std::string fault;
        QByteArray result;
        QString message;  // what the message begins with
        QString logged;
    } cases[] = {
        {"error", "*",
         QStringLiteral("ERROR:Сервер поставщика временно недоступен. Повторите попытку позже."),
         QStringLiteral("0002:GetHTTP :ERROR:Сервер поставщика временно недоступен.")},
        {"error-utf8", "*",
         QStringLiteral("ERROR:Сервер поставщика временно недоступен. Повторите попытку позже."),
         QStringLiteral("0002:GetHTTP \r\n:ERROR:Сервер поставщика")},
        {"html", "*", QStringLiteral("ERROR:Подключение не доступно !"),
         QStringLiteral("0002:GetHTTP :ERROR:Подключение не доступно !")},
        {"drop", "", QStringLiteral("Подключение к серверу не доступно !200. "),
         QStringLiteral("0001:GetHTTP 200. ")},
        {"slow", "", QStringLiteral("Подключение к серверу не доступно !-1. "),
         QStringLiteral("0001:GetHTTP -1. ")},
    };
    supplier::ServerOptions options;
    options.slowReplyDelay = std::chrono::milliseconds(2500);
    startServer(options);
    client().setReadTimeout(std::chrono::milliseconds(1000));
    for (const auto& c : cases) {
        dialogs.shown.clear();
        QFile::remove(paths.logFile);
        switchFault(c.fault);
        const QByteArray answer =
            client().post(client().scriptUrl(QStringLiteral("/getVzaimorasch.php")), settlementsForm());
        const std::string& name = c.fault;
        EXPECT_EQ(answer, c.result) << name;
        ASSERT_EQ(dialogs.shown.size(), 1u) << name;
        EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("message"));
        EXPECT_TRUE(dialogs.shown[0].text.startsWith(c.message))
            << name << ": " << dialogs.shown[0].text.toStdString();
        EXPECT_TRUE(logText(paths.logFile).contains(c.logged))
            << name << ": " << logText(paths.logFile).toStdString();
    }
}

TEST_F(ServerClientTest, HalfAnAnswerComesBackAsItIsForTheCallerToRefuse) {
    startServer();
    switchFault("malformed");
    const QByteArray answer =
        client().post(client().scriptUrl(QStringLiteral("/getVzaimorasch.php")), settlementsForm());
    EXPECT_TRUE(answer.startsWith("<?xml"));
    EXPECT_FALSE(answer.endsWith("</document>"));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ServerClientTest, HttpErrorStatusAndNoServerAreConnectionFailures) {
    startServer();
    const QByteArray missing =
        client().post(client().scriptUrl(QStringLiteral("/noSuchScript.php")), settlementsForm());
    EXPECT_EQ(missing, QByteArray());
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].startsWith(QStringLiteral("Подключение к серверу не доступно !404. ")))
        << dialogs.texts()[0].toStdString();

    dialogs.shown.clear();
    setClientValue(QStringLiteral("LogEnabled"), QStringLiteral("0"));
    QFile::remove(paths.logFile);
    // Nobody listens on port 1.
    const std::unique_ptr<ServerClient> nowhere = clientFor(1);
    EXPECT_EQ(nowhere->post(nowhere->scriptUrl(QStringLiteral("/getVzaimorasch.php")), settlementsForm()),
              QByteArray());
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].startsWith(QStringLiteral("Подключение к серверу не доступно !-1. ")));
    EXPECT_FALSE(QFile::exists(paths.logFile)) << "logging is off";
}

class CannedAnswerTest : public ExchangeFixture {
protected:
    QByteArray post(const QByteArray& body, const QString& path = QStringLiteral("/Torvix/script.php")) {
        canned.answerWith(body);
        return poster->post(QStringLiteral("http://127.0.0.1:%1").arg(canned.port()) + path,
                            {{QStringLiteral("KOD"), QStringLiteral("Код 1001")},
                             {QStringLiteral("STRORDER"), HexUtf8(QStringLiteral("<a/>"))}});
    }

    CannedServer canned;
    std::unique_ptr<ServerClient> poster = clientFor(canned.port());
};

TEST_F(CannedAnswerTest, ErrorMarkerAfterOneCharacterIsDecodedFromUtf8) {
    const struct {
        QByteArray body;
        QString shown;
    } cases[] = {
        // At the start the text is the code page's.
        {":ERROR:" + QByteArray::fromStdString(core::win1251::fromQString(QStringLiteral("Неверный ключ"))),
         QStringLiteral("ERROR:Неверный ключ")},
        {"x:ERROR:" + QStringLiteral("Неверный ключ").toUtf8(), QStringLiteral("ERROR:Неверный ключ")},
        {"<!doctype html><html><body>Шлюз</body></html>", QStringLiteral("ERROR:Подключение не доступно !")},
    };
    for (const auto& c : cases) {
        dialogs.shown.clear();
        EXPECT_EQ(post(c.body), QByteArray("*"));
        EXPECT_EQ(dialogs.texts(), QStringList{c.shown});
    }
}

TEST_F(CannedAnswerTest, AnswerIsTrimmedOfBlanksAndControlCharacters) {
    EXPECT_EQ(post(" \r\n\t<document>Ответ</document>\r\n\x01 "),
              QStringLiteral("<document>Ответ</document>").toUtf8());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(CannedAnswerTest, WindowsGetTheAnswerReadAsUtf8) {
    canned.answerWith(QStringLiteral("  <root><POK_NAME>ООО «Автомир»</POK_NAME></root>\n").toUtf8());
    const PostToServer postToServer = poster->poster();
    EXPECT_EQ(postToServer(poster->scriptUrl(QStringLiteral("/getUser.php")),
                           {{QStringLiteral("KOD"), QStringLiteral("1001")}}),
              QStringLiteral("<root><POK_NAME>ООО «Автомир»</POK_NAME></root>"));
    EXPECT_EQ(canned.lastRequest().path, "/Torvix/getUser.php");
    EXPECT_EQ(dialogs.texts(), QStringList()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(CannedAnswerTest, RequestCarriesTheHeadersAndTextPartsTheServerExpects) {
    setClientValue(QStringLiteral("Port"), QStringLiteral("80"));
    post("<document/>");
    const ReceivedRequest request = canned.lastRequest();
    EXPECT_EQ(request.headers.at("Referer"), "127.0.0.1:" + std::to_string(canned.port()) + "/Torvix");
    EXPECT_EQ(
        request.headers.at("User-Agent"),
        "Mozilla/5.0 (compatible; MSIE 6.0; Windows; U; Windows NT 5.1; ru; rv:1.9.0.10) Gecko/2009042316 "
        "Firefox/3.0.10");
    EXPECT_EQ(request.headers.at("Connection"), "Keep-Alive");
    EXPECT_EQ(request.headers.at("Accept"),
              "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    EXPECT_EQ(request.headers.at("Accept-Language"), "ru,en-us;q=0.7,en;q=0.3");
    EXPECT_EQ(request.headers.at("Accept-Charset"), "utf-8;q=0.7,*;q=0.7");
    EXPECT_TRUE(QString::fromStdString(request.headers.at("Content-Type"))
                    .startsWith("multipart/form-data; boundary="));
    ASSERT_EQ(request.parts.size(), 2u);
    EXPECT_EQ(request.parts.at("KOD").contentType, "text/plain");
    // Windows-1251 bytes, quoted-printable: "К" is 0xCA.
    EXPECT_TRUE(request.parts.at("KOD").content.starts_with("=CA=EE=E4 1001"))
        << request.parts.at("KOD").content;
    EXPECT_EQ(request.parts.at("STRORDER").content, "3C612F3E");
}

TEST_F(CannedAnswerTest, RedirectIsFollowed) {
    EXPECT_EQ(post("<moved/>", QStringLiteral("/moved/Torvix/script.php")), QByteArray("<moved/>"));
    EXPECT_EQ(canned.lastRequest().path, "/Torvix/script.php");
}

}  // namespace
}  // namespace torvix::exchange::test
