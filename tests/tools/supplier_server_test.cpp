// The stand-in supplier server driven over HTTP with libcurl, its answers
// read the way the client reads them.
#include <gtest/gtest.h>
#include <zip.h>

#include <QDateTime>
#include <filesystem>
#include <functional>
#include <pugixml.hpp>

#include "core/time_stamp.h"
#include "file_fixtures.h"
#include "http_client.h"
#include "supplier_fixture.h"

namespace torvix::test {
namespace {

using supplier::Fault;
using supplier::ServerOptions;

const QDateTime kNow(QDate(2026, 3, 5), QTime(15, 30));

std::string hexUtf8(const std::string& utf8) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char c : utf8) hex += {digits[c >> 4], digits[c & 15]};
    return hex;
}

std::int32_t stampOf(const QDateTime& moment) {
    return core::timeStampOf(moment).value();
}

class SupplierServerTest : public ::testing::Test {
protected:
    SupplierServerTest() { writeSupplierDirectory(dir.path("supplier")); }

    ServerOptions options() const {
        ServerOptions o;
        o.supplierDirectory = QString::fromStdString(dir.path("supplier"));
        o.now = [] { return kNow; };
        return o;
    }

    RunningServer& server() {
        if (!running) running = std::make_unique<RunningServer>(options());
        return *running;
    }

    HttpReply signIn(const std::string& kod, const std::string& password,
                     const std::string& path = "/Torvix/getUser.php") {
        return postForm(server().url(path), {{"ID_POST", "1"}, {"KOD", kod}, {"PSWRD", cp1251(password)}});
    }

    static pugi::xml_node parsed(pugi::xml_document& xml, const HttpReply& reply) {
        EXPECT_EQ(reply.status, 200);
        EXPECT_TRUE(xml.load_string(reply.body.c_str())) << reply.body;
        return xml.document_element();
    }

    TempDir dir;
    std::unique_ptr<RunningServer> running;
};

std::vector<FormField> orderForm(const std::string& idAccount, const std::string& idPok,
                                 const std::string& login, const std::string& orderDocument,
                                 const std::string& comment = "") {
    return {{"ID_POST", "1"},
            {"ID_POK", idPok},
            {"ID_ACCOUNT", idAccount},
            {"ACCOUNT", cp1251("АВТОМИР-01")},
            {"OUTLET", "0"},
            {"LOGIN", login},
            {"IDTP", "0"},
            {"KOMENT", hexUtf8("Клиент ООО «Автомир», Москва")},
            {"KMNT", hexUtf8(comment)},
            {"STRORDER", hexUtf8(orderDocument)}};
}

std::string orderDocument(const std::string& lines) {
    return R"(<?xml version="1.0" encoding="utf-8" ?><document><STRORDER>)" + lines +
           "</STRORDER></document>";
}

std::string orderLine(int idd, int product, const std::string& comment = "") {
    return "<ORDERSTR IDD=\"" + std::to_string(idd) + "\" PID=\"" + std::to_string(product) +
           R"(" KOL="2" TIP="0" CENA="10,5"><![CDATA[)" + comment + "]]></ORDERSTR>";
}

std::string unzipMember(const std::string& archive, const char* member) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
    zip_t* zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!zip) {
        zip_source_free(source);
        return "(not a zip archive)";
    }
    std::string content;
    if (zip_file_t* file = zip_fopen(zip, member, 0)) {
        char block[4096];
        for (zip_int64_t n; (n = zip_fread(file, block, sizeof block)) > 0;) content.append(block, n);
        zip_fclose(file);
    }
    zip_close(zip);
    return content;
}

std::vector<std::string> crlfLines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

TEST_F(SupplierServerTest, SignInAnswersTheAccountDocumentOnBothPaths) {
    for (const char* path : {"/Torvix/getUser.php", "/Torvix/TST/getUser.php"}) {
        pugi::xml_document xml;
        const pugi::xml_node document = parsed(xml, signIn("1001", "пароль1", path)).child("document");
        EXPECT_STREQ(document.first_child().name(), "ID_POST");
        const std::pair<const char*, const char*> expected[] = {
            {"ID_POST", "1"},
            {"ID_POK", "5001"},
            {"ID_ACCOUNT", "7001"},
            {"TIP", "2"},
            {"SOST_POK", "0"},
            {"KOD", "1001"},
            {"LOGIN", "avtomir"},
            {"POK_ACCOUNT", "АВТОМИР-01"},
            {"POK_NAME", "ООО «Автомир»"},
            {"POK_MANAGER", "Соколова Анна <anna@example.test>"},
            {"POK_TP", "~~~@@@~~~"},
            {"POST_NAME", "ООО «Тест-Авто»"},
            {"PSWRD", "~~~@@@~~~"},  // the password never travels back
        };
        for (const auto& [name, value] : expected)
            EXPECT_STREQ(document.child_value(name), value) << path << " " << name;
        EXPECT_FALSE(xml.document_element().child("SpTP"));
    }
}

TEST_F(SupplierServerTest, SignInRefusesWhatItCannotMatch) {
    const std::pair<const char*, const char*> refused[] = {
        {"1001", "wrong"},  // wrong password
        {"9999", "x"},      // unknown code
        {"2101", ""},       // a representative's customer has no password of its own
        {"abc", "x"},
    };
    for (const auto& [kod, password] : refused) {
        pugi::xml_document xml;
        const pugi::xml_node document = parsed(xml, signIn(kod, password)).child("document");
        EXPECT_TRUE(document) << kod;
        EXPECT_FALSE(document.first_child()) << kod;  // the client wants at least three values
    }
}

TEST_F(SupplierServerTest, SignInCarriesTheAccountState) {
    for (const auto& [kod, password, state] :
         {std::tuple{"1002", "off", "1"}, std::tuple{"1003", "shut", "2"}}) {
        pugi::xml_document xml;
        EXPECT_STREQ(parsed(xml, signIn(kod, password)).child("document").child_value("SOST_POK"), state);
    }
}

TEST_F(SupplierServerTest, RepresentativeSignInListsHisCustomers) {
    pugi::xml_document xml;
    const pugi::xml_node root = parsed(xml, signIn("2001", "rep"));
    EXPECT_STREQ(root.child("document").child_value("TIP"), "3");
    std::vector<pugi::xml_node> customers;
    for (pugi::xml_node c : root.child("SpTP").children("StrSpTP")) customers.push_back(c);
    ASSERT_EQ(customers.size(), 2u);
    EXPECT_STREQ(customers[0].child_value("ID_POK"), "6101");
    EXPECT_STREQ(customers[0].child_value("KOD"), "2101");
    EXPECT_STREQ(customers[0].child_value("POK_NAME"), "ИП Смирнов");
    EXPECT_STREQ(customers[1].child_value("ID_POK"), "6102");
    // The supplier's values come once, with the account; an empty manager is
    // an empty value, not the marker that would keep the one before.
    EXPECT_FALSE(customers[1].child("ID_POST"));
    EXPECT_TRUE(customers[1].child("POK_MANAGER"));
    EXPECT_STREQ(customers[1].child_value("POK_MANAGER"), "");
}

TEST_F(SupplierServerTest, ReceivedOrderIsNumberedStoredAndUnknownLinesListed) {
    const std::string comment = "Срочно! \"Кавычки\", <теги> & ]]> конец";
    const std::string document =
        orderDocument(orderLine(5, 101, "красный") + orderLine(6, 999) + orderLine(7, 103));
    for (PartEncoding encoding : {PartEncoding::QuotedPrintable, PartEncoding::None}) {
        // A comment holding "]]>" arrives split across two CDATA sections.
        const std::string split = "Срочно! \"Кавычки\", <теги> & ]]]]><![CDATA[> конец";
        const HttpReply reply = postForm(server().url("/Torvix/sendOrder.php"),
                                         orderForm("7001", "5001", "avtomir", document, comment), encoding);
        pugi::xml_document xml;
        const pugi::xml_node answer = parsed(xml, reply);
        const int number = answer.child("ORDID").text().as_int();
        EXPECT_GT(number, 0);
        EXPECT_STREQ(answer.child_value("ERRIDD"), "6");

        pugi::xml_document stored;
        ASSERT_TRUE(stored.load_file(server().server().orderFile(number).toStdString().c_str()));
        const pugi::xml_node order = stored.child("order");
        EXPECT_STREQ(order.child_value("comment"), comment.c_str());
        EXPECT_STREQ(order.child_value("customerText"), "Клиент ООО «Автомир», Москва");
        EXPECT_STREQ(order.child("customer").attribute("account").value(), "АВТОМИР-01");
        std::vector<std::string> lines;
        for (pugi::xml_node line : order.children("line"))
            lines.push_back(std::string(line.attribute("product").value()) + ":" +
                            line.attribute("quantity").value() + ":" + line.attribute("price").value() + ":" +
                            line.child_value());
        EXPECT_EQ(lines, (std::vector<std::string>{"101:2:10,5:красный", "103:2:10,5:"}));
        EXPECT_STREQ(order.child("rejected").attribute("lines").value(), "6");

        // The same comment split across CDATA sections reads back whole.
        const HttpReply splitReply = postForm(
            server().url("/Torvix/sendOrder.php"),
            orderForm(
                "7001", "5001", "avtomir",
                orderDocument("<ORDERSTR IDD=\"1\" PID=\"101\" KOL=\"1\" TIP=\"0\" CENA=\"1\"><![CDATA[" +
                              split + "]]></ORDERSTR>")),
            encoding);
        pugi::xml_document splitXml;
        const int splitNumber = parsed(splitXml, splitReply).child("ORDID").text().as_int();
        EXPECT_EQ(splitNumber, number + 1);
        pugi::xml_document splitStored;
        ASSERT_TRUE(splitStored.load_file(server().server().orderFile(splitNumber).toStdString().c_str()));
        EXPECT_STREQ(splitStored.child("order").child("line").child_value(), comment.c_str());
    }
}

TEST_F(SupplierServerTest, OrderNumbersGoOnAfterARestart) {
    const std::string document = orderDocument(orderLine(1, 101));
    const auto send = [&] {
        pugi::xml_document xml;
        return parsed(xml, postForm(server().url("/Torvix/sendOrder.php"),
                                    orderForm("7001", "5001", "avtomir", document)))
            .child("ORDID")
            .text()
            .as_int();
    };
    const int first = send();
    running.reset();
    EXPECT_EQ(send(), first + 1);
}

TEST_F(SupplierServerTest, OrderRefusals) {
    struct Case {
        const char* what;
        std::vector<FormField> form;
        const char* answerStart;  // Windows-1251 ":ERROR:" text, or the XML to expect
    };
    const std::string good = orderDocument(orderLine(1, 101));
    const Case cases[] = {
        {"unknown account", orderForm("7999", "5001", "avtomir", good), ":ERROR:Клиент не найден."},
        {"login of another account", orderForm("7001", "5001", "petrov", good), ":ERROR:Клиент не найден."},
        {"blocked", orderForm("7003", "5003", "shut", good), ":ERROR:Клиент заблокирован."},
        {"disconnected", orderForm("7002", "5002", "off", good), ":ERROR:Клиент отключен."},
        {"broken document", orderForm("7001", "5001", "avtomir", "<document><STRORDER>"),
         ":ERROR:Заказ не прочитан: документ заказа поврежден."},
    };
    for (const Case& c : cases) {
        const HttpReply reply = postForm(server().url("/Torvix/sendOrder.php"), c.form);
        EXPECT_EQ(reply.body.rfind(cp1251(c.answerStart), 0), 0u) << c.what << ": " << reply.body;
    }
    std::vector<FormField> badHex = orderForm("7001", "5001", "avtomir", good);
    badHex.back().value = "4G";
    EXPECT_EQ(postForm(server().url("/Torvix/sendOrder.php"), badHex).body.rfind(":ERROR:", 0), 0u);

    // Every product unknown: no order number, nothing stored.
    pugi::xml_document xml;
    const pugi::xml_node answer = parsed(
        xml,
        postForm(server().url("/Torvix/sendOrder.php"),
                 orderForm("7001", "5001", "avtomir", orderDocument(orderLine(3, 998) + orderLine(4, 999)))));
    EXPECT_STREQ(answer.child_value("ORDID"), "0");
    EXPECT_STREQ(answer.child_value("ERRIDD"), "3,4");
    EXPECT_TRUE(std::filesystem::is_empty(dir.path("supplier/orders")));
}

std::vector<FormField> settlementsForm(const std::string& idPok, const std::string& idAccount,
                                       const std::string& login, const std::string& representative = "0") {
    return {{"ID_POST", "1"}, {"ID_POK", idPok}, {"ID_ACCOUNT", idAccount},
            {"ACCOUNT", "x"}, {"LOGIN", login},  {"ID_TP", representative}};
}

TEST_F(SupplierServerTest, SettlementsAreNotReadyAsOftenAsToldThenSent) {
    ServerOptions o = options();
    o.settlementsNotReady = 2;
    running = std::make_unique<RunningServer>(o);
    for (const char* path : {"/Torvix/getVzaimorasch.php", "/Torvix/TST/getVzaimorasch.php"}) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            pugi::xml_document xml;
            const pugi::xml_node statements =
                parsed(xml, postForm(server().url(path), settlementsForm("5001", "7001", "avtomir")))
                    .child("STRVR");
            // Not ready, as the client reads it: fewer than one row or a calculation running.
            EXPECT_TRUE(statements.attribute("ROWS").as_int() < 1 ||
                        statements.attribute("RASHCHET").as_int() != 0)
                << path << " attempt " << attempt;
            EXPECT_FALSE(statements.child("VRSTR"));
        }
        pugi::xml_document xml;
        const pugi::xml_node statements =
            parsed(xml, postForm(server().url(path), settlementsForm("5001", "7001", "avtomir")))
                .child("STRVR");
        EXPECT_EQ(statements.attribute("ROWS").as_int(), 2);
        EXPECT_EQ(statements.attribute("RASHCHET").as_int(), 0);
        EXPECT_EQ(statements.attribute("DTVR").as_int(), stampOf(kNow));
        const pugi::xml_node first = statements.child("VRSTR");
        EXPECT_EQ(first.attribute("ID").as_int(), 1);
        EXPECT_EQ(first.attribute("DT").as_int(), stampOf(QDateTime(QDate(2026, 2, 25), QTime(10, 0))));
        EXPECT_STREQ(first.child_value("NACHOST"), "0.00");
        EXPECT_STREQ(first.child_value("PRIHOD"), "100.00");
        EXPECT_STREQ(first.child_value("RASHOD"), "250.50");
        EXPECT_STREQ(first.child_value("KONOST"), "-150.50");
        EXPECT_STREQ(first.child_value("KOMENT"), "~~~@@@~~~");
        EXPECT_STREQ(first.next_sibling("VRSTR").child_value("KOMENT"), "Сверка");
    }
}

TEST_F(SupplierServerTest, SettlementsOfARepresentativesCustomer) {
    const std::string path = "/Torvix/getVzaimorasch.php";
    pugi::xml_document xml;
    EXPECT_EQ(parsed(xml, postForm(server().url(path), settlementsForm("6101", "8101", "smirnov", "6001")))
                  .child("STRVR")
                  .attribute("ROWS")
                  .as_int(),
              1);
    // Another representative's number, or a customer that is not his.
    EXPECT_EQ(postForm(server().url(path), settlementsForm("6101", "8101", "smirnov", "5001"))
                  .body.rfind(":ERROR:", 0),
              0u);
    EXPECT_EQ(postForm(server().url(path), settlementsForm("5001", "7001", "avtomir", "6001"))
                  .body.rfind(":ERROR:", 0),
              0u);
}

std::vector<FormField> priceForm(const std::string& idPok, const std::string& idAccount,
                                 const std::string& login, const std::string& product = "0") {
    return {{"ID_POST", "1"},   {"ID_POK", idPok}, {"ID_ACCOUNT", idAccount},
            {"TVRKD", product}, {"LOGIN", login},  {"DATAPRICE", "0"},
            {"XNMOL", "1"},     {"VER", "2.0.5.2"}};
}

TEST_F(SupplierServerTest, CatalogueChangesComeAsAZippedChangeFile) {
    const HttpReply reply =
        postForm(server().url("/Torvix/getPrice.php"), priceForm("5001", "7001", "avtomir"));
    const std::vector<std::string> lines = crlfLines(unzipMember(reply.body, "tmpdwnld.xml"));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "2");
    EXPECT_EQ(lines[1].substr(0, 4), "102\t");
    EXPECT_EQ(lines[2].substr(0, 4), "104\t");
    EXPECT_EQ(std::count(lines[1].begin(), lines[1].end(), '\t'), 18);

    // The tail: one line of XML.
    pugi::xml_document tail;
    ASSERT_TRUE(tail.load_string(lines[3].c_str())) << lines[3];
    const pugi::xml_node document = tail.document_element();
    const pugi::xml_node news = document.child("drprsr");
    EXPECT_STREQ(news.attribute("DT").value(), "05.03.2026");
    EXPECT_STREQ(news.attribute("PRSR").value(), "12500.50");
    EXPECT_STREQ(news.attribute("BL").value(), "0");
    EXPECT_STREQ(news.child_value(), "ООО «Автомир»");  // the birthday is today
    EXPECT_GT(document.child("datatime").text().as_llong(), 0);
    EXPECT_STREQ(document.child_value("manager"), "Соколова Анна");
    EXPECT_STREQ(document.child_value("tpname"), "");
    // No entity in the tail: its reader would not decode one.
    EXPECT_EQ(lines[3].find('&'), std::string::npos);
    std::vector<std::string> managers;
    for (pugi::xml_node m : document.children("MNGRSTR"))
        managers.push_back(std::string(m.attribute("KOD").value()) + "|" + m.attribute("TIP").value() + "|" +
                           m.attribute("EML").value() + "|" + m.attribute("TLF").value() + "|" +
                           m.child_value());
    EXPECT_EQ(managers,
              (std::vector<std::string>{"1|1|anna@example.test|+7 495 555-01-01|Соколова Анна",
                                        "2|3|petrov@example.test|+7 495 555-01-02|Петров Игорь ТП  юг"}));
}

TEST_F(SupplierServerTest, CatalogueChangesForOneProduct) {
    struct Case {
        const char* product;
        std::vector<std::string> firstFields;
    };
    const Case cases[] = {{"103", {"103"}}, {"102", {"102"}}, {"104", {"104"}}, {"555", {}}};
    for (const Case& c : cases) {
        // A representative asks with his account name in place of the customer number.
        for (const auto& form : {priceForm("5001", "7001", "avtomir", c.product),
                                 priceForm(cp1251("ТП-ПЕТРОВ"), "8001", "petrov", c.product)}) {
            const std::vector<std::string> lines = crlfLines(
                unzipMember(postForm(server().url("/Torvix/getPrice.php"), form).body, "tmpdwnld.xml"));
            ASSERT_EQ(lines.size(), c.firstFields.size() + 2) << c.product;
            EXPECT_EQ(lines[0], std::to_string(c.firstFields.size()));
            for (std::size_t i = 0; i < c.firstFields.size(); ++i)
                EXPECT_EQ(lines[1 + i].substr(0, lines[1 + i].find('\t')), c.firstFields[i]);
            EXPECT_EQ(lines.back().rfind("<?xml", 0), 0u);
        }
    }
    EXPECT_EQ(postForm(server().url("/Torvix/getPrice.php"), priceForm("5001", "7001", "petrov"))
                  .body.rfind(":ERROR:", 0),
              0u);
}

TEST_F(SupplierServerTest, WebFilesPhotosAndTheirSizes) {
    const struct {
        std::string path;
        std::string file;
    } files[] = {{"/img/product.zip", "supplier/img/product.zip"},
                 {"/img/Torvix.exe", "supplier/img/Torvix.exe"},
                 {"/Torvix/FOTO/f101.jpg", "supplier/FOTO/f101.jpg"},
                 {"/catalog", "supplier/catalog/index.html"}};
    for (const auto& f : files) {
        const std::string bytes = readFile(dir.path(f.file));
        const HttpReply probe = head(server().url(f.path + "?rndtm=12345"));
        EXPECT_EQ(probe.status, 200) << f.path;
        EXPECT_EQ(probe.contentLength, static_cast<long long>(bytes.size())) << f.path;
        EXPECT_TRUE(probe.body.empty());
        const HttpReply download = get(server().url(f.path + "?rndtm=12345"));
        EXPECT_EQ(download.body, bytes) << f.path;
    }
    for (const char* missing : {"/img/TorvixSetup.exe", "/Torvix/FOTO/f102.jpg", "/img/../supplier.json"}) {
        const HttpReply reply = get(server().url(missing));
        EXPECT_EQ(reply.status, 404) << missing;
    }
}

TEST_F(SupplierServerTest, FaultModes) {
    const struct {
        Fault fault;
        std::function<void(const HttpReply&)> check;
    } cases[] = {
        {Fault::ErrorText,
         [](const HttpReply& r) {
             EXPECT_EQ(r.body.rfind(cp1251(":ERROR:Сервер поставщика временно недоступен."), 0), 0u);
         }},
        {Fault::ErrorTextUtf8,
         [](const HttpReply& r) {
             EXPECT_EQ(r.body.rfind("\r\n:ERROR:Сервер поставщика временно недоступен.", 0), 0u);
         }},
        {Fault::HtmlPage,
         [](const HttpReply& r) { EXPECT_NE(r.body.find("<!DOCTYPE html>"), std::string::npos); }},
        {Fault::MalformedReply,
         [](const HttpReply& r) {
             pugi::xml_document xml;
             EXPECT_EQ(r.curlError, 0);
             EXPECT_FALSE(xml.load_string(r.body.c_str()));
         }},
        {Fault::DroppedConnection, [](const HttpReply& r) { EXPECT_NE(r.curlError, 0); }},
        {Fault::SlowReply,
         [](const HttpReply& r) { EXPECT_NE(r.curlError, 0); }},  // the client gives up first
    };
    for (const auto& c : cases) {
        ServerOptions o = options();
        o.fault = c.fault;
        o.faultCount = 1;
        o.slowReplyDelay = std::chrono::milliseconds(1500);
        running = std::make_unique<RunningServer>(o);
        c.check(postForm(server().url("/Torvix/getUser.php"),
                         {{"ID_POST", "1"}, {"KOD", "1001"}, {"PSWRD", cp1251("пароль1")}},
                         PartEncoding::QuotedPrintable, 300));
        // One answer only: the next is sound again.
        pugi::xml_document xml;
        EXPECT_STREQ(parsed(xml, signIn("1001", "пароль1")).child("document").child_value("KOD"), "1001")
            << supplier::nameOf(c.fault);
    }
}

TEST_F(SupplierServerTest, FaultsSwitchedByAControlRequest) {
    // As the README sends it: `curl -X POST URL`, no body.
    const HttpReply switched = post(server().url("/control/fault?mode=html&count=2"));
    EXPECT_EQ(switched.status, 200);
    EXPECT_EQ(switched.body, "fault html on 2 answers\n");
    EXPECT_NE(signIn("1001", "пароль1").body.find("<!DOCTYPE"), std::string::npos);
    EXPECT_NE(get(server().url("/img/Torvix.exe")).body.find("<!DOCTYPE"), std::string::npos);
    EXPECT_EQ(get(server().url("/img/Torvix.exe")).body, std::string(12345, 'x'));

    const HttpReply bogus = post(server().url("/control/fault?mode=bogus"));
    EXPECT_EQ(bogus.status, 400);
    EXPECT_NE(bogus.body.find("mode: none, error"), std::string::npos);
    EXPECT_EQ(post(server().url("/control/settlements?notReady=1")).status, 200);
    pugi::xml_document xml;
    EXPECT_EQ(parsed(xml, postForm(server().url("/Torvix/getVzaimorasch.php"),
                                   settlementsForm("5001", "7001", "avtomir")))
                  .child("STRVR")
                  .attribute("RASHCHET")
                  .as_int(),
              1);
}

TEST_F(SupplierServerTest, AFaultOnNamedPathsLeavesTheOthersAndTheSizeProbeAlone) {
    ASSERT_EQ(
        post(server().url("/control/fault?mode=html&count=1&paths=/Torvix/FOTO/,/img/Akcii.txt")).status,
        200);
    EXPECT_EQ(get(server().url("/img/Torvix.exe")).body, std::string(12345, 'x'));
    pugi::xml_document xml;
    EXPECT_STREQ(parsed(xml, signIn("1001", "пароль1")).child("document").child_value("KOD"), "1001");

    // The size probe is answered truly and leaves the one faulty answer for the download.
    const std::string photo = readFile(dir.path("supplier/FOTO/f101.jpg"));
    const HttpReply probe = head(server().url("/Torvix/FOTO/f101.jpg?rndtm=1"));
    EXPECT_EQ(probe.status, 200);
    EXPECT_EQ(probe.contentLength, static_cast<long long>(photo.size()));
    EXPECT_NE(get(server().url("/Torvix/FOTO/f101.jpg?rndtm=1")).body.find("<!DOCTYPE"), std::string::npos);
    EXPECT_EQ(get(server().url("/Torvix/FOTO/f101.jpg?rndtm=2")).body, photo);
}

TEST_F(SupplierServerTest, ARefusedOrderIsNotStoredALostReplyIs) {
    const struct {
        const char* mode;
        bool stored;
    } cases[] = {
        {"error", false}, {"error-utf8", false}, {"html", false}, {"drop", true}, {"malformed", true}};
    const auto storedOrders = [&] {
        const std::filesystem::path orders = dir.path("supplier/orders");
        if (!std::filesystem::exists(orders)) return 0;
        return static_cast<int>(std::distance(std::filesystem::directory_iterator(orders),
                                              std::filesystem::directory_iterator()));
    };
    for (const auto& c : cases) {
        const int before = storedOrders();
        ASSERT_EQ(post(server().url(std::string("/control/fault?count=1&mode=") + c.mode)).status, 200);
        postForm(server().url("/Torvix/sendOrder.php"),
                 orderForm("7001", "5001", "avtomir", orderDocument(orderLine(1, 101))));
        EXPECT_EQ(storedOrders(), before + (c.stored ? 1 : 0)) << c.mode;
    }
}

TEST(SupplierServerSetup, AMissingSupplierDirectoryIsReportedWithTheFile) {
    TempDir dir;
    ServerOptions o;
    o.supplierDirectory = QString::fromStdString(dir.path("nowhere"));
    try {
        supplier::SupplierServer server(o);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("supplier.json"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace torvix::test
