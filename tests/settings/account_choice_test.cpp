/*
 * Tests how the parameters window logic lists a customer's accounts from the settings table and
 * reacts when one is chosen. It also tests how the stored VisibleFields marks decide which price
 * columns show. Each test stores its values through dm->settings() before createWindowLogic, which
 * reads them while running FormCreate and FormShow. Results are then read back from the form, from
 * dm, from the hooks recorded in seen and from the dialogs that were shown.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLocale>

#include "qt_printers.h"
#include "settings/price_columns.h"
#include "settings_test_home.h"

namespace torvix::settings::test {
namespace {

// Builds an account row whose other keys follow from idAccount: for 7001 the ID is 5001, the KOD
// is 1001 and ACCOUNT is СЧЁТ-7001. The tests expect the KOD as the shown code of a TIP 2 account
// and the ACCOUNT as that of a TIP 3 one.
StoredRow account(std::int64_t idAccount, std::int64_t tip, const QString& name) {
    return {.id = idAccount - 2000,
            .name = name,
            .tip = tip,
            .login = QStringLiteral("login"),
            .account = QStringLiteral("СЧЁТ-%1").arg(idAccount),
            .password = QStringLiteral("секрет"),
            .idAccount = idAccount,
            .idPostavshik = 1,
            .kod = idAccount - 6000,
            .name0 = name + QStringLiteral(" (организация)"),
            .telefon = QStringLiteral("+7 000"),
            .kontLico = QStringLiteral("Зуев"),
            .adres = QStringLiteral("Тула"),
            .mngrName = QStringLiteral("Петров Дмитрий")};
}

class AccountChoice : public SettingsFixture {
protected:
    // Stores a supplier row (ID 1, TIP 1) derived from account 7001, three accounts of TIP 2, 3
    // and 4, and a TIP 2 row 6101. Row 6101 has ID_TP 5002, which is the ID account(7002, ...)
    // gets. The tests expect row 6101 only among the customers of account 7002, never in the list
    // of three accounts.
    AccountChoice() {
        home.writeSettings({supplierOf(account(7001, 2, {})),
                            account(7001, 2, QStringLiteral(" ООО «Автомир» ")),
                            account(7002, 3, QStringLiteral("Петров Игорь")),
                            account(7003, 4, QStringLiteral("ИП Свой")),
                            {.id = 6101,
                             .name = QStringLiteral("ИП Смирнов"),
                             .tip = 2,
                             .idAccount = 8101,
                             .idPostavshik = 1,
                             .kod = 2101,
                             .idTp = 5002}});
    }
};

TEST_F(AccountChoice, TheListHoldsTheAccountsAndTheStoredOneIsMadeCurrent) {
    // KlientId names the account to make current on opening; 7001 is index 0 of the list.
    dm->settings().setValue(QStringLiteral("KlientId"), QStringLiteral("7001"));

    auto logic = createWindowLogic();

    const ParamsForm& form = logic->form();
    ASSERT_EQ(form.accounts.size(), 3u);
    // The list shows the name trimmed, while the organisation checked below keeps NAME0 as stored,
    // blanks included.
    EXPECT_EQ(form.accounts[0].text, QStringLiteral("ООО «Автомир»"));
    EXPECT_EQ(form.accounts[1].text, QStringLiteral("Петров Игорь"));
    EXPECT_EQ(form.accounts[2].text, QStringLiteral("ИП Свой"));
    EXPECT_EQ(form.accountIndex, 0);
    // 5001 is the ID that account() derives for 7001.
    EXPECT_EQ(dm->customer().idPok, 5001);
    EXPECT_EQ(logic->supplierName(), QStringLiteral("ООО «Тест-Авто»"));
    EXPECT_EQ(form.organisation, QStringLiteral(" ООО «Автомир»  (организация)"));
    EXPECT_EQ(form.address, QStringLiteral("Тула"));
    EXPECT_EQ(form.manager,
              QStringLiteral("Петров Дмитрий <petrov@kvt-avto.example> менеджер, Центральный регион"));
    EXPECT_EQ(form.password, QStringLiteral("секрет"));
    // A stored account that matches a row locks the sign-in boxes; compare the unmatched KlientId
    // test below, where they stay open.
    EXPECT_TRUE(form.locked);
    EXPECT_EQ(seen.updateMenuItem, false);
    // The caption ends with the change time of product.d in the system locale's short format,
    // after the prefix given in services() and the account name.
    const QString changed = QLocale::system().toString(
        QFileInfo(home.dataFile(QStringLiteral("product.d"))).lastModified(), QLocale::ShortFormat);
    EXPECT_EQ(seen.caption, QStringLiteral("Заказ для ГК КВТ - ООО «Автомир» - ") + changed);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(AccountChoice, EachAccountTypeShowsItsCodeAndPriceKind) {
    // One case per account type: TIP 2 shows its KOD and no price kind, TIP 3 shows its ACCOUNT,
    // the price kind and its customers, and TIP 4 shows no code but the price kind. In each case
    // the organisation box is editable exactly when the price kind shows.
    const struct {
        int index;
        QString code;
        bool priceKind;
        bool customers;
    } cases[] = {
        {0, QStringLiteral("1001"), false, false},
        {1, QStringLiteral("СЧЁТ-7002"), true, true},
        {2, QString(), true, false},
    };
    auto logic = createWindowLogic();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // Cleared on each pass so that has_value tells whether this choice alone sent a customer
        // list.
        seen.customers.reset();
        logic->form().accountIndex = c.index;

        logic->cbKlntChange();

        EXPECT_EQ(logic->form().code, c.code);
        EXPECT_EQ(value(QStringLiteral("KlientKod")), c.code);
        EXPECT_EQ(logic->form().saleTypeVisible, c.priceKind);
        EXPECT_EQ(logic->form().organisationEditable, c.priceKind);
        EXPECT_EQ(seen.customers.has_value(), c.customers);
        // The update menu item shows for every account here except the first, the TIP 2 one.
        EXPECT_EQ(seen.updateMenuItem, c.index > 0);
    }
    // The loop leaves index 2 current, so picking 1 again is a real change and sends the list
    // whose only entry is row 6101.
    ASSERT_EQ(logic->form().accountIndex, 2);
    logic->form().accountIndex = 1;
    logic->cbKlntChange();
    ASSERT_TRUE(seen.customers);
    ASSERT_EQ(seen.customers->size(), 1u);
    EXPECT_EQ((*seen.customers)[0].text, QStringLiteral("ИП Смирнов"));
}

TEST_F(AccountChoice, ChoosingAnotherAccountThanThePricesWereLoadedForSaysSo) {
    dm->settings().setValue(QStringLiteral("PriceKlientId"), QStringLiteral("7002"));
    dm->settings().setValue(QStringLiteral("PriceKlientName"), QStringLiteral("Петров Игорь"));
    auto logic = createWindowLogic();

    // Index 0 is account 7001, not the 7002 the prices were loaded for, while index 1 is 7002
    // itself, so one warning is expected, not two.
    logic->form().accountIndex = 0;
    logic->cbKlntChange();
    logic->form().accountIndex = 1;
    logic->cbKlntChange();

    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("В прайс загружены цены для клиента Петров Игорь !")});
}

TEST_F(AccountChoice, AStoredAccountNoRowHasLeavesTheBoxesOpenForASignIn) {
    // 9999 matches no ID_ACCOUNT among the stored rows.
    dm->settings().setValue(QStringLiteral("KlientId"), QStringLiteral("9999"));

    auto logic = createWindowLogic();

    // With no match nothing is made current, the boxes stay open and the customer and supplier
    // fall back to the placeholder name.
    EXPECT_EQ(logic->form().accountIndex, -1);
    EXPECT_FALSE(logic->form().locked);
    EXPECT_EQ(logic->klientId(), 0);
    EXPECT_EQ(logic->supplierName(), QStringLiteral("Не определен"));
    EXPECT_EQ(dm->customer().name, QStringLiteral("Не определен"));
}

using PriceColumns = SettingsFixture;

// Eleven marks for twelve columns: too short, every column shows.
TEST_F(PriceColumns, AVisibleFieldsValueWithoutAMarkForEveryColumnShowsEveryColumn) {
    dm->settings().setValue(QStringLiteral("VisibleFields"), QStringLiteral("0,0,0,0,0,0,0,0,0,0,0"));

    auto logic = createWindowLogic();

    QStringList titles;
    for (const PriceColumn& column : logic->form().columns) {
        titles << column.title;
        EXPECT_TRUE(column.visible) << column.fieldName.toStdString();
    }
    EXPECT_EQ(titles, (QStringList{"Код", "Артикул", "Наименование товара", "Цена", "Наличие",
                                   "Дата поступления", "Вес", "Кол-во в упаковке", "Фасовка",
                                   "Товарная группа", "Производитель", "Применяемость"}));
}

TEST_F(PriceColumns, TheMarksHideColumnsInBothCatalogues) {
    // Thirteen marks, one more than the twelve columns, are still applied. The second mark hides
    // GOSTPRODUCT (checked in vtREFPRODUCT) and the twelfth hides PRIMENYAEMOST (checked in
    // vtOutlet).
    dm->settings().setValue(QStringLiteral("VisibleFields"), QStringLiteral("1,0,1,1,1,1,1,1,1,1,1,0,1"));

    auto logic = createWindowLogic();

    EXPECT_FALSE(dm->vtREFPRODUCT.fieldProperties("GOSTPRODUCT").visible);
    EXPECT_FALSE(dm->vtOutlet.fieldProperties("PRIMENYAEMOST").visible);
    EXPECT_TRUE(dm->vtOutlet.fieldProperties("NAMEPRODUCT").visible);

    // Checking column 1 again shows GOSTPRODUCT and tells the main window once through the
    // columnsChanged hook.
    logic->LBPriceFieldsClickCheck(1, true);

    EXPECT_TRUE(dm->vtOutlet.fieldProperties("GOSTPRODUCT").visible);
    EXPECT_EQ(seen.columnsChanged, 1);
}

}  // namespace
}  // namespace torvix::settings::test
