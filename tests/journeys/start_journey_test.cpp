// Starting on a home whose tables are not as the program left them: a
// protected table under a password of its own asks for it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

#include "catalog/form_main.h"
#include "core/data_module.h"
#include "journey_program.h"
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
    clickTab(program.window().pgcOrders, QStringLiteral("Моя Заявка"));
    settle();
    program.modals().expectAllAnswered("opening Orders.d with the password typed");

    EXPECT_EQ(program.modals().boxTexts(), QStringList{QStringLiteral("Password is invalid. Try again")})
        << "asked once: the typed password opens every later table of the file";
    const auto* orders = named<QTableView>(&program.window(), QStringLiteral("DBGridEhOrder1View"));
    ASSERT_TRUE(orders && orders->model());
    ASSERT_EQ(orders->model()->rowCount(), 1) << "the order's line is shown";
    EXPECT_TRUE(program.window().isVisible());
}

}  // namespace
}  // namespace torvix::journeys
