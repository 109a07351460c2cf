// The stand-in server on the demo data, as a newcomer meets it: the demo
// accounts of the README sign in, order, fetch settlements and changes.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>
#include <pugixml.hpp>

#include "demo_data.h"
#include "file_fixtures.h"
#include "http_client.h"
#include "supplier_fixture.h"

namespace torvix::test {
namespace {

std::string hexUtf8(const std::string& utf8) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char c : utf8) hex += {digits[c >> 4], digits[c & 15]};
    return hex;
}

class DemoServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new TempDir;
        demo::DemoOptions options;
        options.supplier = QString::fromStdString(dir->path("supplier"));
        options.products = 400;
        options.now = QDateTime::currentDateTime();
        demo::generateDemo(options);
        supplier::ServerOptions serverOptions;
        serverOptions.supplierDirectory = options.supplier;
        server = new RunningServer(serverOptions);
    }
    static void TearDownTestSuite() {
        delete server;
        delete dir;
    }

    static pugi::xml_node answerOf(pugi::xml_document& xml, const HttpReply& reply) {
        EXPECT_TRUE(xml.load_string(reply.body.c_str())) << reply.body;
        return xml.document_element();
    }

    static pugi::xml_node signIn(pugi::xml_document& xml, const char* kod, const char* password) {
        return answerOf(xml, postForm(server->url("/Torvix/getUser.php"),
                                      {{"ID_POST", "1"}, {"KOD", kod}, {"PSWRD", password}}));
    }

    static std::vector<std::string> lines(const char* file) {
        const QString text = QString::fromStdString(readFile(dir->path(std::string("supplier/") + file)));
        std::vector<std::string> result;
        for (const QString& line : text.split('\n', Qt::SkipEmptyParts)) result.push_back(line.toStdString());
        return result;
    }

    static TempDir* dir;
    static RunningServer* server;
};

TempDir* DemoServerTest::dir = nullptr;
RunningServer* DemoServerTest::server = nullptr;

TEST_F(DemoServerTest, TheDemoAccountsSignIn) {
    const struct {
        const char* kod;
        const char* password;
        const char* tip;
        const char* state;
    } accounts[] = {{"1001", "demo1001", "2", "0"},
                    {"2001", "demo2001", "3", "0"},
                    {"3001", "demo3001", "2", "1"},
                    {"3002", "demo3002", "2", "2"},
                    {"4001", "demo4001", "4", "0"}};
    for (const auto& a : accounts) {
        pugi::xml_document xml;
        const pugi::xml_node document = signIn(xml, a.kod, a.password).child("document");
        EXPECT_STREQ(document.child_value("KOD"), a.kod);
        EXPECT_STREQ(document.child_value("TIP"), a.tip) << a.kod;
        EXPECT_STREQ(document.child_value("SOST_POK"), a.state) << a.kod;
    }
    pugi::xml_document xml;
    const auto customers = signIn(xml, "2001", "demo2001").child("SpTP").children("StrSpTP");
    EXPECT_EQ(std::distance(customers.begin(), customers.end()), 3);
}

TEST_F(DemoServerTest, ACustomerOrdersFetchesSettlementsAndChanges) {
    pugi::xml_document account;
    const pugi::xml_node document = signIn(account, "1001", "demo1001").child("document");
    const std::string idPok = document.child_value("ID_POK");
    const std::string idAccount = document.child_value("ID_ACCOUNT");
    const std::string login = document.child_value("LOGIN");

    const std::string first = lines("catalogue.txt").front();
    const std::string product = first.substr(0, first.find('\t'));
    const std::string order =
        R"(<?xml version="1.0" encoding="utf-8" ?><document><STRORDER><ORDERSTR IDD="1" PID=")" + product +
        R"(" KOL="1" TIP="0" CENA="1"><![CDATA[]]></ORDERSTR></STRORDER></document>)";
    pugi::xml_document sent;
    EXPECT_GT(answerOf(sent, postForm(server->url("/Torvix/sendOrder.php"),
                                      {{"ID_POST", "1"},
                                       {"ID_POK", idPok},
                                       {"ID_ACCOUNT", idAccount},
                                       {"ACCOUNT", document.child_value("POK_ACCOUNT")},
                                       {"OUTLET", "0"},
                                       {"LOGIN", login},
                                       {"IDTP", "0"},
                                       {"KOMENT", ""},
                                       {"KMNT", ""},
                                       {"STRORDER", hexUtf8(order)}}))
                  .child("ORDID")
                  .text()
                  .as_int(),
              0);

    pugi::xml_document settlements;
    const pugi::xml_node statements =
        answerOf(settlements, postForm(server->url("/Torvix/getVzaimorasch.php"), {{"ID_POST", "1"},
                                                                                   {"ID_POK", idPok},
                                                                                   {"ID_ACCOUNT", idAccount},
                                                                                   {"ACCOUNT", ""},
                                                                                   {"LOGIN", login},
                                                                                   {"ID_TP", "0"}}))
            .child("STRVR");
    EXPECT_GT(statements.attribute("ROWS").as_int(), 0);
    EXPECT_EQ(statements.attribute("RASHCHET").as_int(), 0);

    const HttpReply changes = postForm(server->url("/Torvix/getPrice.php"), {{"ID_POST", "1"},
                                                                             {"ID_POK", idPok},
                                                                             {"ID_ACCOUNT", idAccount},
                                                                             {"TVRKD", "0"},
                                                                             {"LOGIN", login},
                                                                             {"DATAPRICE", "0"},
                                                                             {"XNMOL", "1"},
                                                                             {"VER", "2.0.5.2"}});
    EXPECT_EQ(changes.body.rfind("PK", 0), 0u);  // a zip archive
}

TEST_F(DemoServerTest, PhotosHaveTheSizesTheirChangeLinesGive) {
    int checked = 0;
    for (const std::string& line : lines("catalogue.txt")) {
        const QStringList fields = QString::fromStdString(line).split('\t');
        if (fields.size() < 19 || fields[17] == "0") continue;
        const HttpReply probe =
            head(server->url("/Torvix/FOTO/f" + fields[0].toStdString() + ".jpg?rndtm=1"));
        EXPECT_EQ(probe.contentLength, fields[17].toLongLong()) << fields[0].toStdString();
        if (++checked == 5) break;
    }
    EXPECT_EQ(checked, 5);
}

}  // namespace
}  // namespace torvix::test
