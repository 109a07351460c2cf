// The order line dialog offscreen on real tables: what it shows, typing,
// the pack keys, OK with the packing rule, the zero quantity refused, and
// the price refresh.
#include "orders/form_order_dlg.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include "orders_test_home.h"

namespace torvix::orders::test {
namespace {

// Each test gets a fresh dialog bound to the fixture's data module, its message-box recorder
// `dialogs` and its clock. The tables are real, so whatever a test saves is read back through
// `home`.
class OrderLineDialog : public OrdersFixture {
protected:
    // The General order page is shown in the constructor body. That body runs after the `dialog`
    // member has been built, so the dialog exists before any order is on screen.
    OrderLineDialog() { showOrder(OrderKind::General); }

    // Builds the inputs from the default catalogue row with the same id, so name, availability and
    // weight match what the tables hold. An id not in the catalogue yields value-initialised
    // inputs.
    static OrderLineInputs inputsFor(std::int64_t productId) {
        for (const Product& p : defaultProducts())
            if (p.id == productId)
                return OrderLineInputs{0, 1, 5, p.id, 0, p.name, p.availability, p.weight, OrderKind::General,
                                       {}};
        return {};
    }

    // Shows the dialog and does `steps` once it runs; the dialog's result.
    int run(const OrderLineInputs& inputs, const std::function<void()>& steps) {
        // The zero-delay timer fires only after showFor has entered the dialog's modal loop, so
        // `steps` drives a visible dialog. The reference captures stay valid because showFor does
        // not return before the lambda has run. Rejecting afterwards guarantees showFor returns
        // even when the steps left the dialog open.
        QTimer::singleShot(0, &dialog, [&] {
            steps();
            if (dialog.isVisible()) dialog.reject();
        });
        // Returns the code the dialog closed with, Accepted or Rejected.
        return dialog.showFor(inputs, 0, 1);
    }

    // Selecting the box first makes the keys replace its text: typing "7" over 1 gives 7, not 17.
    void type(const QString& text) {
        dialog.RxSpinEditAmount->selectAll();
        QTest::keyClicks(dialog.RxSpinEditAmount, text);
    }

    TFormOrderDlg dialog{*dm, dialogs, clock};
};

// Product 101 costs 100.50 and is packed by 6. Typing 7 shows 7 × 100.50 = 703,50. On Add, the 7
// is rounded up to two packs, 12, and stored with a sum of 12 × 100.5 = 1206.
TEST_F(OrderLineDialog, ANewLineIsAddedInWholePacks) {
    const int result = run(inputsFor(101), [&] {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Фильтр масляный"));
        EXPECT_EQ(dialog.Label7->text(), QStringLiteral("Новая строка заявки"));
        EXPECT_TRUE(dialog.Button1->isVisible());
        EXPECT_FALSE(dialog.ButtonOk->isVisible());
        EXPECT_FALSE(dialog.Label4->isVisible());
        EXPECT_FALSE(dialog.ComboBox1->isVisible());
        EXPECT_EQ(dialog.RxSpinEditAmount->value(), 1);
        EXPECT_EQ(dialog.RxSpinEditAmount->singleStep(), 6);
        EXPECT_EQ(dialog.RxSpinEditAmount->findChild<QLineEdit*>()->selectedText(), "1")
            << "ready to be typed over";
        EXPECT_EQ(dialog.CurrencyEditPrice->text(), QStringLiteral("100,50"));

        type("7");
        EXPECT_EQ(dialog.CurrencyEditSum->text(), QStringLiteral("703,50"));
        type("100");
        // 100 × 100.50 = 10 050, shown with a no-break space between the digit groups and a
        // decimal comma.
        EXPECT_EQ(dialog.CurrencyEditSum->text(), QStringLiteral("10\u00A0050,00"));
        // An emptied box counts as 0, so the sum drops to 0,00 rather than keeping the last value.
        dialog.RxSpinEditAmount->findChild<QLineEdit*>()->clear();
        EXPECT_EQ(dialog.CurrencyEditSum->text(), QStringLiteral("0,00"));
        type("7");
        dialog.Edit1->setText(QStringLiteral(" срочно "));
        dialog.Button1->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    const std::vector<Line> lines = home.readLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].quantity, 12);
    EXPECT_EQ(lines[0].summa, 1206);
    // The spaces typed around the comment are trimmed before the line is written.
    EXPECT_EQ(lines[0].comment, QStringLiteral("срочно"));
    EXPECT_TRUE(dialogs.shown.empty());
}

// Leaving the emptied box turns its text into 0. Add then warns and keeps the dialog open, so
// `run` is what rejects it, and no line is written.
TEST_F(OrderLineDialog, AZeroQuantityIsRefusedAndTheDialogStays) {
    const int result = run(inputsFor(101), [&] {
        dialog.RxSpinEditAmount->findChild<QLineEdit*>()->clear();
        QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(dialog.RxSpinEditAmount, &leaving);
        EXPECT_EQ(dialog.RxSpinEditAmount->text(), "0") << "an emptied box reads 0 when left";
        dialog.Button1->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialogs.texts(),
                  QStringList{QStringLiteral("Нельзя произвести заказ товара с нулевым количеством !")});
        EXPECT_EQ(dialogs.shown.front().kind, "warning");
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_TRUE(home.readLines().empty());
}

TEST_F(OrderLineDialog, PageKeysMoveByPacksAndArrowsByStepsAndTheSumFollows) {
    run(inputsFor(103), [&] {
        QSpinBox* amount = dialog.RxSpinEditAmount;
        EXPECT_EQ(amount->singleStep(), 1) << "sold singly";
        QTest::keyClick(amount, Qt::Key_PageUp);
        EXPECT_EQ(amount->value(), 7);
        EXPECT_EQ(dialog.CurrencyEditSum->text(), QStringLiteral("85,75"));
        QTest::keyClick(amount, Qt::Key_Up);
        EXPECT_EQ(amount->value(), 8);
        EXPECT_EQ(dialog.CurrencyEditSum->text(), QStringLiteral("98,00"));
        QTest::keyClick(amount, Qt::Key_PageDown);
        QTest::keyClick(amount, Qt::Key_PageDown);
        EXPECT_EQ(amount->value(), 0);
        EXPECT_EQ(dialog.CurrencyEditSum->text(), QStringLiteral("0,00"));
    });
    // For a product sold in whole packs, the arrows and the spin buttons move by the pack: Up from
    // 1 is 7, and stepping down returns to 1, priced 100,50.
    run(inputsFor(101), [&] {
        QSpinBox* amount = dialog.RxSpinEditAmount;
        QTest::keyClick(amount, Qt::Key_Up);
        EXPECT_EQ(amount->value(), 7) << "a pack of 6 up from 1";
        EXPECT_EQ(dialog.CurrencyEditSum->text(), QStringLiteral("703,50"));
        amount->stepDown();  // the spin box's down button
        EXPECT_EQ(dialog.CurrencyEditSum->text(), QStringLiteral("100,50"));
    });
}

// The box caps typed text at 200 characters, so 250 keystrokes leave 200, and the saved line keeps
// exactly those 200.
TEST_F(OrderLineDialog, TheCommentBoxHoldsWhatTheLineKeepsAndSaysSo) {
    run(inputsFor(101), [&] {
        EXPECT_EQ(dialog.Edit1->placeholderText(), QStringLiteral("Не более 200 знаков"));
        EXPECT_EQ(dialog.Edit1->toolTip(), QStringLiteral("Не более 200 знаков"));
        dialog.Edit1->setFocus();
        QTest::keyClicks(dialog.Edit1, QString(250, QLatin1Char('x')));
        EXPECT_EQ(dialog.Edit1->text().size(), 200);
        dialog.Button1->click();
    });
    ASSERT_EQ(home.readLines().size(), 1u);
    EXPECT_EQ(home.readLines()[0].comment, QString(200, QLatin1Char('x')));
}

// Product 102's availability marks it as delivered to order, which makes Label4 visible with the
// note in red.
TEST_F(OrderLineDialog, AProductDeliveredToOrderShowsTheRedNote) {
    run(inputsFor(102), [&] {
        EXPECT_TRUE(dialog.Label4->isVisible());
        EXPECT_EQ(dialog.Label4->text(), QStringLiteral("Данная номенклатура поставляется под заказ.\r\n"
                                                        "Свяжитесь с менеджером продаж для уточнения\r\n"
                                                        "сроков поставки и цены"));
        EXPECT_EQ(dialog.Label4->palette().color(QPalette::WindowText), QColor(Qt::red));
    });
}

TEST_F(OrderLineDialog, AnExistingLineIsChangedWithIzmenit) {
    home.writeLines({Line{.idd = 7,
                          .productId = 101,
                          .name = QStringLiteral("Фильтр масляный"),
                          .quantity = 12,
                          .cena = 99,
                          .summa = 1188,
                          .comment = QStringLiteral("было")}});
    dm->vtOrders.refresh();
    const int result = run(inputsFor(101), [&] {
        EXPECT_EQ(dialog.Label7->text(), QStringLiteral("Строка заявки № 7"));
        EXPECT_FALSE(dialog.Button1->isVisible());
        EXPECT_TRUE(dialog.ButtonOk->isVisible());
        EXPECT_EQ(dialog.RxSpinEditAmount->value(), 12);
        EXPECT_EQ(dialog.Edit1->text(), QStringLiteral("было"));
        // 13 is rounded up to three packs of 6, giving 18. The sum 18 × 100.5 = 1809 uses the
        // current price instead of the stored 99.
        type("13");
        dialog.ButtonOk->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    const std::vector<Line> lines = home.readLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].quantity, 18);
    EXPECT_EQ(lines[0].summa, 1809);
    EXPECT_EQ(lines[0].cena, 100.5) << "the price the sum is made of";
}

// refreshPrice is replaced by a stub that records the product asked for. It also rewrites the
// product table with the first default product's price raised to 110.
TEST_F(OrderLineDialog, ThePriceRefreshNeedsACustomerInTheSettings) {
    std::vector<std::int64_t> refreshed;
    dialog.refreshPrice = [&](std::int64_t productId) {
        refreshed.push_back(productId);
        std::vector<Product> products = defaultProducts();
        products[0].price = 110;
        home.writeProducts(products);
        return true;
    };
    run(inputsFor(101), [&] {
        EXPECT_EQ(dialog.toolTip(),
                  QStringLiteral(
                      " Используйте KeyUp/KeyDown, PgUp/PgDown для набора товара поштучно или поблочно"));
        EXPECT_EQ(dialog.Button2->shortcut(), QKeySequence(Qt::Key_F3));
        // With no KlientId in the settings, F3 only shows the warning and never calls the stub.
        dialog.Button2->click();
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Не определен клиент в настройках !")});
        EXPECT_TRUE(refreshed.empty());

        dm->settings().setValue(QStringLiteral("KlientId"), QStringLiteral("3"));
        // Once a customer is set, the refresh reloads the price to 110,00, and the typed 6 now
        // sums to 6 × 110 = 660,00.
        type("6");
        dialog.Button2->click();
        EXPECT_EQ(refreshed, std::vector<std::int64_t>{101});
        EXPECT_EQ(dialog.CurrencyEditPrice->text(), QStringLiteral("110,00"));
        EXPECT_EQ(dialog.CurrencyEditSum->text(), QStringLiteral("660,00"));
    });
}

}  // namespace
}  // namespace torvix::orders::test
