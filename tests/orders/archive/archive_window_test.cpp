// The orders archive window offscreen on real tables: choosing an order by
// click and by key, marking in the check column and by the buttons, the
// shipped-quantity colour, the sums, sorting by title, copying and deleting.
#include "orders/archive/archive_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "archive_test_home.h"
#include "orders/archive/archive_lines_model.h"
#include "orders/archive/archive_sums_footer.h"
#include "qt_printers.h"

namespace torvix::orders {
namespace {

using test::ArchiveHome;
using test::kFilter;
using test::kOutletBrush;
using test::kPlug;

// Each test starts from the Orders.d written in SetUp and opens its own window on it. The window
// uses the home's data module, recording dialogs and fixed clock, so the tests check through
// home.dialogs what the window asked.
class ArchiveWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        home.writeOrders({
            {.idd = 1,
             .code = kFilter,
             .amount = 2,
             .idOrd = 77,
             .sost = 1,
             .data = ArchiveHome::at(0),
             .price = 100,
             .shipped = 1},
            {.idd = 2,
             .code = kPlug,
             .amount = 5,
             .idOrd = 77,
             .sost = 1,
             .data = ArchiveHome::at(4),
             .price = 12,
             .shipped = 5},
            {.idd = 3, .code = kPlug, .amount = 1, .sost = 5, .data = ArchiveHome::at(30)},
            {.idd = 4, .code = kOutletBrush, .idOrd = 80, .sost = 1, .data = ArchiveHome::at(40), .vid = 1},
        });
        // Only order 77 gets a comment, so the draft's memo stays empty, and deleting 77 must
        // leave no comment behind.
        home.writeComment(77, QStringLiteral("Отгружено частично"));
        // openWindow hands this catalogue table to every window, so it is opened before any window
        // is built.
        home.dm->vtREFPRODUCT.open();
    }

    // Counts each aboutToCopyLines in pageFollowed. It then shows the window so that its views
    // have geometry and visualRect gives points the mouse clicks can hit.
    std::unique_ptr<TForm1> openWindow(OrderKind kind = OrderKind::General) {
        auto window =
            std::make_unique<TForm1>(*home.dm, home.dialogs, home.clock, home.dm->vtREFPRODUCT, kind);
        QObject::connect(window.get(), &TForm1::aboutToCopyLines, [this] { ++pageFollowed; });
        window->show();
        return window;
    }

    // Clicks the list row that holds this order number.
    static void clickOrder(TForm1& window, std::int64_t idOrd) {
        // Scans column 0 of the list for the order number and clicks the centre of that cell. FAIL
        // returns only from this helper, so a missing order marks the test failed while the test
        // body goes on.
        QTableView* list = window.DBGridEhOrdersList;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            if (list->model()->index(row, 0).data().toLongLong() != idOrd) continue;
            const QModelIndex cell = list->model()->index(row, 0);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(cell).center());
            return;
        }
        FAIL() << "order " << idOrd << " is not listed";
    }

    // Looks the column up by field name, so the tests do not depend on the order of the columns.
    static QModelIndex lineCell(TForm1& window, int row, const char* field) {
        ArchiveLinesModel* model = window.linesModel();
        return model->index(row, model->columnOf(QString::fromLatin1(field)));
    }

    // Collects the PRODUCTID of each line in the order the model shows them, which is what the
    // sorting checks compare.
    static std::vector<qint64> shownCodes(TForm1& window) {
        std::vector<qint64> codes;
        for (int row = 0; row < window.linesModel()->rowCount(); ++row)
            codes.push_back(lineCell(window, row, "PRODUCTID").data().toLongLong());
        return codes;
    }

    ArchiveHome home;
    int pageFollowed = 0;
};

// With no order chosen the lines model is empty, and the state combo narrows the list.
TEST_F(ArchiveWindowTest, OpensWithTheListOfTheCataloguesKindAndNoOrderShown) {
    const auto window = openWindow();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Список заявок"));
    QStringList states;
    for (int i = 0; i < window->ComboBox1->count(); ++i) states << window->ComboBox1->itemText(i);
    EXPECT_EQ(states,
              (QStringList{"Все", "Не отправлен", "Отправлен", "Получен", "Обработан", "Отказ", "Архив"}));
    EXPECT_EQ(window->Label4->text(), QStringLiteral("Выбран ОБЩИЙ прайс"));
    EXPECT_EQ(window->Label2->text(), QStringLiteral("Заявка не выбрана"));
    EXPECT_EQ(window->DBGridEhOrdersList->model()->rowCount(), 2);
    EXPECT_EQ(window->linesModel()->rowCount(), 0);

    // With "Архив" chosen, only the draft of the two entries remains; with "Не отправлен" chosen,
    // neither remains.
    window->ComboBox1->setCurrentIndex(6);  // "Архив"
    EXPECT_EQ(window->DBGridEhOrdersList->model()->rowCount(), 1);
    window->ComboBox1->setCurrentIndex(1);  // "Не отправлен"
    EXPECT_EQ(window->DBGridEhOrdersList->model()->rowCount(), 0);

    EXPECT_EQ(openWindow(OrderKind::Outlet)->Label4->text(), QStringLiteral("Выбран прайс OUTLET"));
}

TEST_F(ArchiveWindowTest, AClickOrAKeyInTheListShowsTheOrderWithColourAndSums) {
    const auto window = openWindow();
    clickOrder(*window, 77);
    // The title takes the stamp of the order's first line, at(0), not the at(4) of its second
    // line.
    EXPECT_EQ(window->Label2->text(), QStringLiteral("Строки заявки № 77 от 01.12.2026 10:00:00"));
    EXPECT_EQ(window->Memo1->toPlainText(), QStringLiteral("Отгружено частично"));
    ASSERT_EQ(shownCodes(*window), (std::vector<qint64>{kFilter, kPlug}));
    EXPECT_EQ(lineCell(*window, 0, "NAMEPRODUCT").data().toString(), QStringLiteral("Товар 1"));
    // 2 ordered and 1 shipped colours the cell, while 5 of 5 shipped leaves the cell without a
    // background.
    EXPECT_EQ(lineCell(*window, 0, "AMOUNTORDER").data(Qt::BackgroundRole), QVariant(QColor(255, 65, 132)))
        << "one of two shipped";
    EXPECT_FALSE(lineCell(*window, 1, "AMOUNTORDER").data(Qt::BackgroundRole).isValid());
    // SUMMA is 2 times 100 plus 5 times 12, which is 260. The weight is (2 + 5) times 0.25, which
    // is 1.75, because the test home gives each line a weight of 0.25 per unit.
    EXPECT_EQ(window->footer->sumText("SUMMA"), QStringLiteral("260.00"));
    EXPECT_EQ(window->footer->sumText("VEIGHTSUM"), QStringLiteral("1.75"));
    EXPECT_EQ(window->linesModel()
                  ->headerData(lineCell(*window, 0, "KOL").column(), Qt::Horizontal, Qt::DisplayRole)
                  .toString(),
              QStringLiteral("Кол.отгр."));

    // The list's other order, reached by a key.
    QTest::keyClick(window->DBGridEhOrdersList, Qt::Key_Up);
    // Key_Up from order 77 reaches the draft, so the draft is listed above it. The draft has no
    // order number, and its title shows "Архив" with its own stamp.
    EXPECT_EQ(window->Label2->text(), QStringLiteral("Архив от 01.12.2026 10:00:30"));
    EXPECT_EQ(window->Memo1->toPlainText(), QString());
    EXPECT_EQ(shownCodes(*window), std::vector<qint64>{kPlug});
}

TEST_F(ArchiveWindowTest, MarkedLinesAreCopiedIntoTheCurrentOrder) {
    const auto window = openWindow();
    clickOrder(*window, 77);
    QTableView* lines = window->DBGridEhCurOrder;
    // Clicking the check cell of row 1 marks the plugs. SpeedButton3 then flips every mark, which
    // leaves only the filters marked.
    const QModelIndex check = lineCell(*window, 1, "FLAG");
    QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, lines->visualRect(check).center());
    EXPECT_EQ(check.data(Qt::CheckStateRole), Qt::Checked);
    window->SpeedButton3->click();  // invert
    EXPECT_EQ(check.data(Qt::CheckStateRole), Qt::Unchecked);
    EXPECT_EQ(lineCell(*window, 0, "FLAG").data(Qt::CheckStateRole), Qt::Checked);

    QSignalSpy changed(window.get(), &TForm1::currentOrderChanged);
    // Button2 copies the marked lines: the window announces the copy once and the current order
    // changes once. The single filter line is appended to Orders.d as the fifth row, open (SOST 0)
    // and with the archived quantity 2, and no dialog is shown.
    window->Button2->click();
    EXPECT_EQ(pageFollowed, 1);
    EXPECT_EQ(changed.count(), 1);
    const std::vector<test::Line> stored = home.readLines();
    ASSERT_EQ(stored.size(), 5u);
    EXPECT_EQ(stored.back().productId, kFilter);
    EXPECT_EQ(stored.back().sost, 0);
    EXPECT_EQ(stored.back().quantity, 2);
    EXPECT_TRUE(home.dialogs.shown.empty());
}

TEST_F(ArchiveWindowTest, TitlesSortTheLinesDownThenUp) {
    const auto window = openWindow();
    clickOrder(*window, 77);
    const int code = lineCell(*window, 0, "PRODUCTID").column();
    QHeaderView* titles = window->DBGridEhCurOrder->horizontalHeader();
    // The signal is emitted directly, as a header click would emit it. The first click sorts up,
    // which keeps 1, 2; the second click sorts down to 2, 1.
    emit titles->sectionClicked(code);
    EXPECT_EQ(shownCodes(*window), (std::vector<qint64>{kFilter, kPlug}));
    emit titles->sectionClicked(code);
    EXPECT_EQ(shownCodes(*window), (std::vector<qint64>{kPlug, kFilter}));
    EXPECT_EQ(titles->sortIndicatorOrder(), Qt::DescendingOrder);
    // VEIGHTSUM is worked out, so its title leaves both the order and the sort indicator as they
    // were.
    emit titles->sectionClicked(lineCell(*window, 0, "VEIGHTSUM").column());
    EXPECT_EQ(shownCodes(*window), (std::vector<qint64>{kPlug, kFilter}))
        << "a worked-out column does not sort";
    // Choosing order 77 again rereads its lines unsorted and hides the sort indicator.
    clickOrder(*window, 77);
    EXPECT_EQ(shownCodes(*window), (std::vector<qint64>{kFilter, kPlug}))
        << "an order shown again starts unsorted";
    EXPECT_FALSE(titles->isSortIndicatorShown());
    EXPECT_TRUE(home.dialogs.shown.empty());
}

// Enter, wherever the focus is, must not delete the order shown: no button is the default.
TEST_F(ArchiveWindowTest, EnterPressesNoButton) {
    const auto window = openWindow();
    clickOrder(*window, 77);
    // A button that is default or auto-default could be pressed by Enter, so every push button of
    // the window is checked and named in the failure.
    for (QPushButton* button : window->findChildren<QPushButton*>())
        EXPECT_FALSE(button->isDefault() || button->autoDefault()) << button->text().toStdString();
    // Return and Enter go to both grids and then to the focused Button3, which deletes, as the
    // next test shows. Nothing may be asked, the list must keep both entries, and the window must
    // stay open.
    QTest::keyClick(window->DBGridEhOrdersList, Qt::Key_Return);
    QTest::keyClick(window->DBGridEhCurOrder, Qt::Key_Enter);
    window->Button3->setFocus();
    QTest::keyClick(window->Button3, Qt::Key_Return);
    EXPECT_TRUE(home.dialogs.shown.empty()) << "nothing asked, nothing copied";
    EXPECT_EQ(window->DBGridEhOrdersList->model()->rowCount(), 2);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ArchiveWindowTest, DeletingAsksAndReadsTheListAgain) {
    const auto window = openWindow();
    clickOrder(*window, 77);
    // One yes is queued for the confirmation. After the delete, the list is read again with only
    // the draft left, the selection resets, and the comment of 77 is gone from the properties
    // file.
    home.dialogs.answers = {true};
    window->Button3->click();
    EXPECT_EQ(home.dialogs.texts(), QStringList{QStringLiteral("Удалить заявку № 77 ?")});
    EXPECT_EQ(window->DBGridEhOrdersList->model()->rowCount(), 1);
    EXPECT_EQ(window->Label2->text(), QStringLiteral("Заявка не выбрана"));
    EXPECT_EQ(window->linesModel()->rowCount(), 0);
    EXPECT_TRUE(home.commentedOrders().empty());
}

}  // namespace
}  // namespace torvix::orders
