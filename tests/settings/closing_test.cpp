/*
 * Tests what closing the parameters window writes: the account row of the settings table, the
 * stored values read with value(), and what the main window is told through its hooks. Several
 * tests sign in as customer 1001 through signedIn, edit the form fields, call FormClose and read
 * the table back with home.readSettings. FormClose is called again on the same logic in the looped
 * tests, so each pass checks one input against the state the previous close left.
 */
#include <gtest/gtest.h>

#include "qt_files.h"
#include "qt_printers.h"
#include "settings_test_home.h"

namespace torvix::settings::test {
namespace {

class Closing : public SettingsFixture {
protected:
    // A window in which the customer 1001 has signed in.
    std::unique_ptr<ParamsLogic> signedIn() {
        auto logic = createWindowLogic();
        signIn(*logic, QStringLiteral("1001"), QStringLiteral("пароль1"));
        return logic;
    }
    // After sign-in, row 0 is the account and the supplier row follows at index 1, which the
    // missing-row test relies on.
    StoredRow accountRow() const { return home.readSettings().at(0); }
};

TEST_F(Closing, ReopeningAndClosingWithoutChangesWritesNothingToSettings) {
    signedIn()->FormClose();
    const QString file = home.dataFile(QStringLiteral("Settings.d"));
    // The first close after signing in may change the table; only the second, unchanged
    // open-and-close must leave its bytes as they are.
    const QByteArray before = torvix::test::readBytes(file);

    createWindowLogic()->FormClose();

    EXPECT_EQ(torvix::test::readBytes(file), before);
}

TEST_F(Closing, TheManagerIsSplitIntoNameAndMail) {
    // The manager box splits at '<' and '>': the trimmed text before the bracket is the name and
    // the text inside is the mail. Without brackets the mail is empty, without a closing '>' the
    // mail runs to the end, and text after '>' stays out of the row.
    const struct {
        QString box, name, mail;
    } cases[] = {
        {QStringLiteral("Соколова Ирина <sokolova@kvt-avto.example> старший менеджер, Москва и область"),
         QStringLiteral("Соколова Ирина"), QStringLiteral("sokolova@kvt-avto.example")},
        {QStringLiteral("  Иванов Олег  "), QStringLiteral("Иванов Олег"), QString()},
        {QStringLiteral("Петров <petrov@kvt-avto.example"), QStringLiteral("Петров"),
         QStringLiteral("petrov@kvt-avto.example")},
    };
    auto logic = signedIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box.toStdString());
        // Only the manager changes between passes, so each close rewrites just this split in the
        // same row.
        logic->form().manager = c.box;

        logic->FormClose();

        EXPECT_EQ(accountRow().mngrName, c.name);
        EXPECT_EQ(accountRow().mngrEmail, c.mail);
        // velmar.ini keeps values without their outer blanks.
        EXPECT_EQ(value(QStringLiteral("Manager")), c.box.trimmed());
    }
}

TEST_F(Closing, ChangedContactsAreWrittenTrimmedIntoTheAccountRow) {
    auto logic = signedIn();
    ParamsForm& form = logic->form();
    form.organisation = QStringLiteral(" ООО «Автомир-Юг» ");
    form.address = QStringLiteral("Ростов, ул. Мира, 1");
    form.phone = QStringLiteral("+7 863 555-00-00 ");
    form.contact = QStringLiteral("Зуев Павел");

    logic->FormClose();

    // Every other field must still match the row the sign-in stored; its manager, name and
    // bracketed mail together, comes back split.
    StoredRow expected = signedInCustomer();
    expected.name0 = QStringLiteral("ООО «Автомир-Юг»");
    expected.adres = QStringLiteral("Ростов, ул. Мира, 1");
    expected.telefon = QStringLiteral("+7 863 555-00-00");
    expected.kontLico = QStringLiteral("Зуев Павел");
    expected.mngrName = QStringLiteral("Соколова Анна");
    expected.mngrEmail = QStringLiteral("anna@example.test");
    EXPECT_EQ(accountRow(), expected);
    // Each contact also goes to the stored values, trimmed as in the row.
    EXPECT_EQ(value(QStringLiteral("NameFirm")), expected.name0);
    EXPECT_EQ(value(QStringLiteral("Address")), expected.adres);
    EXPECT_EQ(value(QStringLiteral("Phone")), expected.telefon);
    EXPECT_EQ(value(QStringLiteral("Contacter")), expected.kontLico);
}

TEST_F(Closing, AMissingAccountRowIsMadeWithItsKeyAndTheContacts) {
    auto logic = signedIn();
    // Rewriting the table with the supplier alone removes the account row while the logic stays
    // signed in.
    const StoredRow supplier = home.readSettings().at(1);
    home.writeSettings({supplier});
    logic->form().address = QStringLiteral("Тула");

    logic->FormClose();

    const std::vector<StoredRow> rows = home.readSettings();
    ASSERT_EQ(rows.size(), 2u);
    // The made row, appended after the supplier, carries the signed-in keys (ID 5001, ID_ACCOUNT
    // 7001, supplier 1), NAME0 and the contacts with the manager split. Fields it does not name
    // keep StoredRow's defaults.
    const StoredRow made{.id = 5001,
                         .tip = 2,
                         .idAccount = 7001,
                         .idPostavshik = 1,
                         .name0 = QStringLiteral("ООО «Автомир»"),
                         .adres = QStringLiteral("Тула"),
                         .mngrName = QStringLiteral("Соколова Анна"),
                         .mngrEmail = QStringLiteral("anna@example.test")};
    EXPECT_EQ(rows[1], made);
}

TEST_F(Closing, TheRepresentativeIsLookedUpInTheManagersTable) {
    const QString kuznetsovLabel = QStringLiteral(
        "Торговый представитель:\r\nКузнецов Андрей\r\nkuznetsov@kvt-avto.example +7 (916) 555-20-01");
    const QString kuznetsovTpName =
        QStringLiteral("Кузнецов Андрей#13#10kuznetsov@kvt-avto.example +7 (916) 555-20-01");
    // A leading number or a bare name that finds a manager in Mngr.d gives his ID and, from the
    // table, his name, mail and phone. Text that finds none is kept trimmed as TP, with its
    // leading number as TPId or else 0. TPName joins the parts with the literal text #13#10, while
    // the label has a real CR LF; with no manager the contact part is empty and the label ends in
    // a blank.
    const struct {
        QString box, tp, tpId, tpName, label;
    } cases[] = {
        {QStringLiteral("4 Кузнецов Андрей Викторович kuznetsov@kvt-avto.example +7 (916) 555-20-01"),
         QStringLiteral("Кузнецов Андрей"), QStringLiteral("4"), kuznetsovTpName, kuznetsovLabel},
        // As the box shows him after a restart: the name alone.
        {QStringLiteral("Кузнецов Андрей"), QStringLiteral("Кузнецов Андрей"), QStringLiteral("4"),
         kuznetsovTpName, kuznetsovLabel},
        {QStringLiteral(" Сидоров "), QStringLiteral("Сидоров"), QStringLiteral("0"),
         QStringLiteral("Сидоров#13#10"), QStringLiteral("Торговый представитель:\r\nСидоров\r\n ")},
        {QStringLiteral("12 Сидоров"), QStringLiteral("12 Сидоров"), QStringLiteral("12"),
         QStringLiteral("12 Сидоров#13#10"), QStringLiteral("Торговый представитель:\r\n12 Сидоров\r\n ")},
    };
    auto logic = createWindowLogic();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box.toStdString());
        logic->form().representative = c.box;
        // Set on each pass; the port is stored trimmed, 8080 from " 8080 ".
        logic->form().port = QStringLiteral(" 8080 ");

        logic->FormClose();

        EXPECT_EQ(value(QStringLiteral("TP")), c.tp);
        EXPECT_EQ(value(QStringLiteral("TPId")), c.tpId);
        EXPECT_EQ(value(QStringLiteral("TPName")), c.tpName);
        EXPECT_EQ(seen.representativeLabel, c.label);
        EXPECT_EQ(value(QStringLiteral("Port")), QStringLiteral("8080"));
    }
}

TEST_F(Closing, TheCustomersDetailsReachVelmarIniAndComeBackWithoutAnAccount) {
    auto logic = createWindowLogic();
    // No account is signed in here, so no row receives the contacts; they are still stored and
    // read back when the window reopens.
    ASSERT_EQ(logic->klientId(), 0);
    ParamsForm& form = logic->form();
    form.address = QStringLiteral(" Тула, ул. Оружейная, 5 ");
    form.phone = QStringLiteral("+7 4872 55-00-00");
    form.contact = QStringLiteral("Зуев Павел");

    logic->FormClose();

    EXPECT_EQ(value(QStringLiteral("Address")), QStringLiteral("Тула, ул. Оружейная, 5"));
    EXPECT_EQ(value(QStringLiteral("Phone")), QStringLiteral("+7 4872 55-00-00"));
    EXPECT_EQ(value(QStringLiteral("Contacter")), QStringLiteral("Зуев Павел"));
    const auto reopened = createWindowLogic();
    EXPECT_EQ(reopened->form().address, QStringLiteral("Тула, ул. Оружейная, 5"));
    EXPECT_EQ(reopened->form().contact, QStringLiteral("Зуев Павел"));
}

TEST_F(Closing, ThePreferencesAreWrittenAndTheMainWindowFollows) {
    auto logic = createWindowLogic();
    ParamsForm& form = logic->form();
    // skipPriceCheck lands in CheckForUpdetes as 1, the unset program update check in
    // CheckForPrgrmmUpd as 0, and showPriceSearch in ShowPrcSearch; the keys are spelled as they
    // stand.
    form.saleType = 2;
    form.fontSize = 0;
    form.photoFolder = QStringLiteral("/srv/photos/");
    form.skipPriceCheck = true;
    form.showPriceSearch = true;
    // Unchecking column 1 makes the second of the twelve marks 0.
    logic->LBPriceFieldsClickCheck(1, false);

    logic->FormClose();

    EXPECT_EQ(value(QStringLiteral("SaleType")), QStringLiteral("2"));
    EXPECT_EQ(value(QStringLiteral("FontSize")), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("ImagesPath")), QStringLiteral("/srv/photos/"));
    EXPECT_EQ(value(QStringLiteral("CheckForUpdetes")), QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("CheckForPrgrmmUpd")), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("ShowPrcSearch")), QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("VisibleFields")), QStringLiteral("1,0,1,1,1,1,1,1,1,1,1,1"));
    // The photo folder and the sale type also reach the main window through their hooks, and dm
    // takes the new sale type.
    EXPECT_EQ(seen.photoFolder, QStringLiteral("/srv/photos/"));
    EXPECT_EQ(seen.saleTypeChanged, 1);
    EXPECT_EQ(dm->saleType(), 2);
}

}  // namespace
}  // namespace torvix::settings::test
