/*
 * Drives the real TFormParams widgets end to end. The window opens on the test home with its
 * captions, lists and enabled states, then signs in when Button1 is clicked after a code and
 * password are typed. Button2 opens those boxes again. Changes made through the widgets reach the
 * main window hooks at once and are stored when OKBtn closes the window.
 */
#include "settings/form_params.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "qt_printers.h"
#include "settings_test_home.h"

namespace torvix::settings::test {
namespace {

using FormParamsWindow = SettingsFixture;

// Collects the combo box's item texts in order, for comparison with a list.
QStringList itemsOf(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

TEST_F(FormParamsWindow, OpensOnAHomeSignsInWithTheServersAnswerAndStoresOnClosing) {
    TFormParams window(services());
    window.show();

    EXPECT_EQ(window.windowTitle(), QStringLiteral("Параметры"));
    EXPECT_EQ(window.toolTip(), QStringLiteral(" Внесите информацию о заказчике и нажмите OK"));
    EXPECT_EQ(window.Button2->text(), QStringLiteral("Поменять код и пароль "));
    EXPECT_EQ(itemsOf(window.ComboBoxSaleType),
              (QStringList{"Оптовая цена", "Специальная цена", "Крупный опт"}));
    EXPECT_EQ(window.fontSizeItems[2]->text(), QStringLiteral("Крупный"));
    // With no FontSize stored by this test, the middle of the three sizes is checked.
    EXPECT_TRUE(window.fontSizeItems[1]->isChecked());
    EXPECT_FALSE(window.CheckBox3->isVisible());
    EXPECT_EQ(window.LBPriceFields->count(), 12);
    EXPECT_TRUE(window.Button1->isEnabled());
    EXPECT_FALSE(window.Button2->isEnabled());
    EXPECT_EQ(window.Edit2->echoMode(), QLineEdit::Password);

    window.MaskEdit1->setText(QStringLiteral("1001"));
    window.Edit2->setText(QStringLiteral("пароль1"));
    // Button1 posts code and password to the test server; its answer fills the account list with
    // one account and locks the sign-in boxes.
    window.Button1->click();

    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(itemsOf(window.cbKlnt), QStringList{QStringLiteral("ООО «Автомир»")});
    EXPECT_EQ(window.cbKlnt->currentIndex(), 0);
    EXPECT_FALSE(window.MaskEdit1->isEnabled());
    EXPECT_FALSE(window.Edit2->isEnabled());
    EXPECT_FALSE(window.Button1->isEnabled());
    EXPECT_TRUE(window.Button2->isEnabled());
    EXPECT_EQ(window.EditNameFirm->text(), QStringLiteral("ООО «Автомир»"));
    EXPECT_TRUE(window.EditNameFirm->isReadOnly());
    EXPECT_FALSE(window.ComboBoxSaleType->isVisible());
    EXPECT_EQ(window.ComboBoxManager->currentText(), QStringLiteral("Соколова Анна <anna@example.test>"));

    window.Button2->click();
    EXPECT_TRUE(window.MaskEdit1->isEnabled());
    EXPECT_FALSE(window.Button2->isEnabled());

    window.fontSizeItems[2]->click();
    // The large size, item 2, is applied at once as 16-pixel cells, before OK is pressed.
    EXPECT_EQ(seen.cellPixels, 16);
    window.LBPriceFields->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(seen.columnsChanged, 1);
    window.EditAddress->setText(QStringLiteral("Тула"));
    window.CheckBox2->setChecked(true);
    window.OKBtn->click();

    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(home.readSettings().at(0).adres, QStringLiteral("Тула"));
    EXPECT_EQ(value(QStringLiteral("FontSize")), QStringLiteral("2"));
    EXPECT_EQ(value(QStringLiteral("CheckForPrgrmmUpd")), QStringLiteral("1"));
    // Unchecking item 0 made the first of the twelve marks 0.
    EXPECT_EQ(value(QStringLiteral("VisibleFields")), QStringLiteral("0,1,1,1,1,1,1,1,1,1,1,1"));
    EXPECT_EQ(value(QStringLiteral("Manager")), QStringLiteral("Соколова Анна <anna@example.test>"));
}

}  // namespace
}  // namespace torvix::settings::test
