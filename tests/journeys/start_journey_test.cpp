// Starting on a home whose tables are not as the program left them: a
// protected table under a password of its own asks for it, and a damaged
// table is told once, in the program's words, with the engine's reason.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabWidget>
#include <QTableView>

#include "core/data_module.h"
#include "journey_program.h"
#include "main_window/form_main.h"
#include "storage/store_session.h"
#include "storage/store_table.h"

namespace torvix::journeys {
namespace {

const QString kOwnPassword = QStringLiteral("kvt2009");

// Orders.d with one open line of the general order, protected by password.
void writeOrdersUnder(const QString& file, const std::string& deployed, const QString& password) {
    storage::TStoreTable orders;
    orders.setTableName(file.toStdString());
    orders.setPassword(deployed);
    orders.open();
    orders.append();
    orders.fieldByName("IDD").setInteger(1);
    orders.fieldByName("PRODUCTID").setInteger(101);
    orders.fieldByName("NAMEPRODUCT").setString("Filter");
    orders.fieldByName("AMOUNTORDER").setFloat(2);
    orders.fieldByName("VID").setInteger(0);
    orders.fieldByName("SOST").setInteger(0);
    orders.fieldByName("ID_ORD").setInteger(0);
    orders.post();
    orders.setPassword(password.toStdString());
    orders.Save();
}

// The password window: the password typed over what it offers, then OK.
Modals::Answer typePassword(const QString& password, const QString& offered) {
    return [password, offered](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("PasswordDialog"));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Login password"));
        auto* edit = named<QLineEdit>(dialog, QStringLiteral("passwordEdit"));
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->text(), offered);
        EXPECT_EQ(edit->selectedText(), offered) << "the password typed last is offered, selected";
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        typeText(edit, password);  // over the selection
        click(named<QAbstractButton>(dialog, QStringLiteral("okButton")));
    };
}

TEST(StartJourney, AProtectedTableUnderAnotherPasswordAsksForItAndOpens) {
    JourneyProgram program;
    program.start();
    writeOrdersUnder(program.dataFile(QStringLiteral("Orders.d")),
                     program.dm().deploy().ordersPassword.toStdString(), kOwnPassword);

    program.modals().then(typePassword(QStringLiteral("wrong"), QString()));
    program.modals().thenBox(QStringLiteral("Password is invalid. Try again"), QStringLiteral("OK"));
    program.modals().then(typePassword(kOwnPassword, QStringLiteral("wrong")));
    program.restart();
    clickTab(named<QTabWidget>(&program.window(), QStringLiteral("pgcOrders")), QStringLiteral("Моя Заявка"));
    settle();
    program.modals().expectAllAnswered("opening Orders.d with the password typed");

    EXPECT_EQ(program.modals().boxTexts(), QStringList{QStringLiteral("Password is invalid. Try again")})
        << "asked once: the typed password opens every later table of the file";
    const auto* orders = named<QTableView>(&program.window(), QStringLiteral("DBGridEhOrder1View"));
    ASSERT_TRUE(orders && orders->model());
    ASSERT_EQ(orders->model()->rowCount(), 1) << "the order's line is shown";
    EXPECT_TRUE(program.window().isVisible());
}

// The catalogue file cut short, as a broken copy leaves it: told once, in
// the program's words with the engine's reason below them, and the program
// goes on (a new catalogue can still be downloaded).
TEST(StartJourney, ADamagedCatalogueIsToldOnceInTheProgramsWords) {
    JourneyProgram program;
    program.start();
    QFile catalogue(program.dataFile(QStringLiteral("product.d")));
    ASSERT_TRUE(catalogue.open(QIODevice::ReadWrite));
    ASSERT_TRUE(catalogue.resize(10));
    catalogue.close();

    QString reason;
    program.modals().then([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_TRUE(box) << modal->metaObject()->className();
        EXPECT_EQ(box->text(), QStringLiteral("Не удается открыть одну из таблиц базы данных, которые должны "
                                              "находиться в каталоге '%1'.")
                                   .arg(program.dm().paths().dataDirectory));
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        reason = box->informativeText();
        clickButton(box, QStringLiteral("OK"));
    });
    program.restart();
    settle(3000);  // the start's checks run on the main window's timer
    program.modals().expectAllAnswered("starting on a damaged catalogue");

    EXPECT_TRUE(reason.contains(QStringLiteral("Buffer structure corruption!"))) << reason.toStdString();
    EXPECT_TRUE(program.window().isVisible());
    EXPECT_EQ(QFileInfo(program.dataFile(QStringLiteral("product.d"))).size(), 10)
        << "the damaged file is left as it is";
}

}  // namespace
}  // namespace torvix::journeys
