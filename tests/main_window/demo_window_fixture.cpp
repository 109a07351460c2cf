/*
 * Builds one demo home per test suite in a temporary folder, generated with 400 products at a
 * fixed time that matches the fixture's clock. Each test gets a fresh data module over that home
 * and clears the session's stored passwords first. A test can then write order lines for a chosen
 * customer straight into Orders.d.
 */
#include "demo_window_fixture.h"

#include "demo_data.h"
#include "storage/store_session.h"
#include "storage/store_table.h"

namespace torvix::main_window {

using storage::Value;

QTemporaryDir* DemoWindowFixture::home = nullptr;

void DemoWindowFixture::SetUpTestSuite() {
    home = new QTemporaryDir;
    demo::DemoOptions options;
    options.home = home->path();
    options.products = 400;
    options.now = QDateTime(QDate(2026, 12, 1), QTime(12, 0));
    demo::generateDemo(options);
}

void DemoWindowFixture::TearDownTestSuite() {
    delete home;
    home = nullptr;
}

DemoWindowFixture::DemoWindowFixture() : dm(core::programPathsIn(home->path()), clock) {}

void DemoWindowFixture::SetUp() {
    // The store session is a single shared instance, so clearing it keeps a password entered in
    // one test from opening tables in the next.
    storage::TStoreSession::instance().clearPasswords();
}

void DemoWindowFixture::chooseCustomer(std::int64_t idPost, std::int64_t idPok) {
    dm.customer().idPost = idPost;
    dm.customer().idPok = idPok;
}

void DemoWindowFixture::addOrderLine(std::int64_t product, std::int64_t vid, double summa) {
    storage::TStoreTable orders;
    orders.setTableName((dm.paths().dataDirectory + "Orders.d").toStdString());
    orders.setPassword(dm.deploy().ordersPassword.toStdString());
    orders.open();
    orders.append();
    // IDD is the record count plus one, so 3 lines already gives 4. ID_POST and ID_POK come from
    // the customer, so chooseCustomer must run first.
    orders.SetFields("IDD;PRODUCTID;ID_ORD;SOST;ID_POST;ID_POK;VID;SUMMA",
                     {Value(std::int64_t{orders.recordCount() + 1}), Value(product), Value(std::int64_t{0}),
                      Value(std::int64_t{0}), Value(dm.customer().idPost), Value(dm.customer().idPok),
                      Value(vid), Value(summa)});
    orders.post();
    orders.Save();
}

}  // namespace torvix::main_window
