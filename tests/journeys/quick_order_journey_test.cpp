// The quick ordering journey: a signed-in customer finds a product by an
// article typed with other separators and orders it, pastes twelve lines
// copied from a spreadsheet into the preview and adds them, and imports the
// same kind of list from CSV files in both encodings.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <map>
#include <set>

#include "catalog/price_list/catalogue_grid.h"
#include "catalog/price_list/catalogue_model.h"
#include "core/win1251_codec.h"
#include "journey_program.h"
#include "main_window/form_main.h"

namespace torvix::journeys {
namespace {

using catalog::CatalogueGrid;

// What the program compares: no blanks, dashes, dots or slashes, upper case.
QString keyOf(const QString& article) {
    QString key;
    // Drops blanks, dashes, dots, slashes and backslashes and upper-cases everything else, so
    // "ab-12.3" gives "AB123".
    for (const QChar c : article)
        if (!QStringLiteral(" -./\\").contains(c)) key += c.toUpper();
    return key;
}

// The article as another hand writes it: lower case, a slash or a dash
// after every third character.
QString respelled(const QString& article) {
    const QString key = keyOf(article).toLower();
    QString text;
    for (qsizetype i = 0; i < key.size(); ++i) {
        // A separator goes before every index divisible by three except zero: a slash at odd
        // indices and a dash at even ones. For example "ABC123XY" becomes "abc/123-xy".
        if (i > 0 && i % 3 == 0) text += i % 2 ? QLatin1Char('/') : QLatin1Char('-');
        text += key[i];
    }
    return text;
}

// Each test starts the program, signs in as account 1001 and takes the products matching OUTLET>=0
// as its catalogue snapshot. The helpers choose test products from that snapshot, so the
// expectations follow whatever the demo data holds.
class QuickOrderJourney : public ::testing::Test {
protected:
    void SetUp() override {
        program.start();
        program.signIn(QStringLiteral("1001"), QStringLiteral("demo1001"));
        catalogue = program.products(QStringLiteral("OUTLET>=0"));
        // Counts the products per article key, which sharingAnArticle uses to find an article that
        // two products share.
        for (const DemoProduct& product : catalogue) ++articles[keyOf(product.article)];
    }

    main_window::TFormMain& window() { return program.window(); }
    Modals& modals() { return program.modals(); }
    CatalogueGrid* grid(const QString& name) { return named<CatalogueGrid>(&window(), name); }

    // Products whose code or article holds the key, in the list of that kind.
    int holding(const QString& key, bool outlet) const {
        // A product counts when it is in the given list and either its article key or its decimal
        // code contains the key. The tests compare grid row counts against this number.
        return static_cast<int>(std::count_if(catalogue.begin(), catalogue.end(), [&](const DemoProduct& p) {
            return p.outlet == outlet &&
                   (keyOf(p.article).contains(key) || QString::number(p.code).contains(key));
        }));
    }

    // General products sold singly whose article no other product holds.
    std::vector<DemoProduct> singleArticled(int count) const {
        std::vector<DemoProduct> found;
        for (const DemoProduct& p : catalogue) {
            // Skips outlet products, products sold in whole packs, and articles whose key is
            // shorter than six characters.
            if (p.outlet || p.wholePacks || keyOf(p.article).size() < 6) continue;
            // The product always matches its own key, so a total of 1 across both lists means no
            // other product's article or code contains it. Typing the whole article should
            // therefore find exactly this product.
            if (holding(keyOf(p.article), false) + holding(keyOf(p.article), true) != 1) continue;
            found.push_back(p);
            if (static_cast<int>(found.size()) == count) break;
        }
        // If the demo has fewer products than asked for, this records a failure but still returns
        // the shorter list.
        EXPECT_EQ(static_cast<int>(found.size()), count);
        return found;
    }

    // Two products of one article.
    std::pair<DemoProduct, DemoProduct> sharingAnArticle() const {
        // std::map iterates in key order, so this takes the first key, by sort order, that at
        // least two products share. The empty key is skipped because every product without an
        // article would share it.
        for (const auto& [key, count] : articles) {
            if (count < 2 || key.isEmpty()) continue;
            std::vector<DemoProduct> pair;
            for (const DemoProduct& p : catalogue)
                if (keyOf(p.article) == key) pair.push_back(p);
            // The count came from this same catalogue, so there are at least two matches; they are
            // taken in catalogue order.
            return {pair[0], pair[1]};
        }
        ADD_FAILURE() << "the demo has no article of two products";
        return {};
    }

    void chooseFromOrderMenu(const QString& caption) {
        // The first action of the menu bar is taken as the order menu. Captions must match
        // exactly, including any trailing ellipsis.
        QMenu* orderMenu = window().menuBar()->actions().at(0)->menu();
        for (QAction* item : orderMenu->actions())
            if (item->text() == caption) return item->trigger();
        ADD_FAILURE() << "no item " << caption.toStdString();
    }

    JourneyProgram program;
    std::vector<DemoProduct> catalogue;
    std::map<QString, int> articles;  // how many products hold each article key
};

TEST_F(QuickOrderJourney, FindsAnArticleTypedWithOtherSeparatorsAndOrdersIt) {
    // A unique article lets the exact search return a single row, and the count label is expected
    // to read one found and none in OUTLET.
    const DemoProduct product = singleArticled(1).at(0);
    const QString typed = respelled(product.article);
    auto* search = named<QLineEdit>(&window(), QStringLiteral("articleSearch"));
    press(&window(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(search->hasFocus()) << "Ctrl+Shift+F reaches the search box";

    typeText(search, typed);
    settle();
    // Typing a general product's article is expected to switch the filter panel to the general
    // price tab.
    EXPECT_EQ(named<QTabWidget>(&window(), QStringLiteral("PanelFilter"))->currentIndex(),
              main_window::TFormMain::GeneralPrice);
    CatalogueGrid* general = grid(QStringLiteral("DBGridEhPriceList1"));
    ASSERT_EQ(general->model()->rowCount(), 1)
        << typed.toStdString() << " for " << product.article.toStdString();
    EXPECT_EQ(named<QLabel>(&window(), QStringLiteral("articleSearchCount"))->text().trimmed(),
              QStringLiteral("Найдено: 1, в OUTLET: 0"));

    // This answer is queued before the Return presses that open the line dialog. It sets quantity
    // 2 and confirms, and expectAllAnswered then checks that the dialog did appear.
    modals().then([](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("TFormOrderDlg"));
        retype(named<QSpinBox>(dialog, QStringLiteral("RxSpinEditAmount")), QStringLiteral("2"));
        click(named<QAbstractButton>(dialog, QStringLiteral("Button1")));
    });
    press(search, Qt::Key_Return);   // to the list
    press(general, Qt::Key_Return);  // the line dialog
    modals().expectAllAnswered("ordering the product found");
    const std::vector<StoredLine> lines = program.storedLines();
    // The search and the dialog add exactly one line, with the found product's code and the
    // quantity typed.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].productId, product.code);
    EXPECT_EQ(lines[0].quantity, 2);

    // Fewer characters find more, in both lists; an emptied box shows everything again.
    const QString shorter = keyOf(product.article).left(3).toLower();
    retype(search, shorter);
    settle();
    EXPECT_EQ(general->model()->rowCount(), holding(shorter.toUpper(), false));
    clickTab(named<QTabWidget>(&window(), QStringLiteral("PanelFilter")), QStringLiteral("OUTLET"));
    settle();
    EXPECT_EQ(grid(QStringLiteral("DBGridEhPriceList2"))->model()->rowCount(),
              holding(shorter.toUpper(), true));
    // An empty box removes the filter, so the OUTLET grid should hold every outlet product of the
    // snapshot.
    retype(search, QString());
    settle();
    EXPECT_EQ(grid(QStringLiteral("DBGridEhPriceList2"))->model()->rowCount(),
              static_cast<int>(std::count_if(catalogue.begin(), catalogue.end(),
                                             [](const DemoProduct& p) { return p.outlet; })));
}

// The product found by its article shows its analogues (the same part of
// other brands) on the order panel's page "Аналоги"; Enter on one orders it
// through the line dialog, into the order of its own kind.
TEST_F(QuickOrderJourney, OpensAProductsAnaloguesAndOrdersOne) {
    std::vector<DemoProduct> group;
    // Takes the first general product that has a nonzero crossId and a unique article of six or
    // more characters, so typing that article lands on it alone.
    const auto product = std::find_if(catalogue.begin(), catalogue.end(), [&](const DemoProduct& p) {
        if (p.crossId == 0 || p.outlet || keyOf(p.article).size() < 6) return false;
        return holding(keyOf(p.article), false) + holding(keyOf(p.article), true) == 1;
    });
    ASSERT_NE(product, catalogue.end()) << "the demo has no analogues";
    // The group is every other product with the same crossId, in catalogue order. The analogues
    // grid is expected to list them row by row in that same order.
    for (const DemoProduct& p : catalogue)
        if (p.crossId == product->crossId && p.code != product->code) group.push_back(p);
    ASSERT_FALSE(group.empty());

    auto* search = named<QLineEdit>(&window(), QStringLiteral("articleSearch"));
    typeText(search, product->article);
    settle();
    press(search, Qt::Key_Return);  // to the list, on the product
    settle();
    clickTab(named<QTabWidget>(&window(), QStringLiteral("pgcOrders")), QStringLiteral("Аналоги"));
    auto* analogues = named<QTableView>(&window(), QStringLiteral("analoguesGrid"));
    ASSERT_EQ(analogues->model()->rowCount(), static_cast<int>(group.size()));
    const auto cell = [&](int row, int column) {
        return analogues->model()->index(row, column).data().toString();
    };
    for (int row = 0; row < static_cast<int>(group.size()); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(cell(row, 0), QString::number(group[row].code));
        EXPECT_EQ(cell(row, 1), group[row].article);
        EXPECT_EQ(cell(row, 2), group[row].name.trimmed());
        // Column 5 names the list the analogue belongs to, so a group can mix outlet and general
        // products.
        EXPECT_EQ(cell(row, 5), group[row].outlet ? QStringLiteral("OUTLET") : QStringLiteral("Общий прайс"));
    }

    const DemoProduct& chosen = group.back();
    // Products sold in whole packs get two full packs, so no rounding happens; a pack of 6 gives
    // 12. Every other product gets 3.
    const int quantity = chosen.wholePacks ? 2 * chosen.packQuantity : 3;
    modals().then([&](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("TFormOrderDlg"));
        retype(named<QSpinBox>(dialog, QStringLiteral("RxSpinEditAmount")), QString::number(quantity));
        click(named<QAbstractButton>(dialog, QStringLiteral("Button1")));
    });
    // Clicking a cell of the last row selects it before Enter opens the line dialog for that
    // analogue.
    clickCell(analogues, static_cast<int>(group.size()) - 1, 2);
    press(analogues, Qt::Key_Return);
    modals().expectAllAnswered("ordering an analogue");
    const std::vector<StoredLine> lines = openLines(program.storedLines());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].productId, chosen.code);
    EXPECT_EQ(lines[0].quantity, quantity);
    // Kind 1 is the outlet order and kind 0 the general one. The order page shown afterwards is
    // tab 2 or tab 1 respectively.
    EXPECT_EQ(lines[0].kind, chosen.outlet ? 1 : 0) << "the order of the analogue's kind";
    EXPECT_EQ(named<QTabWidget>(&window(), QStringLiteral("pgcOrders"))->currentIndex(),
              chosen.outlet ? 2 : 1)
        << "the order is shown";
}

TEST_F(QuickOrderJourney, PastesTwelveSpreadsheetLinesAndAddsTheFoundOnes) {
    const std::vector<DemoProduct> single = singleArticled(7);
    // The first general product matching this filter is used as the one whose quantity the preview
    // rounds up to whole packs.
    const DemoProduct packed =
        program.products(QStringLiteral("OUTLET=0 AND CANSPLITPRODUCT=1 AND BAMOUNTPRODUCT>1")).at(0);
    const std::pair<DemoProduct, DemoProduct> shared = sharingAnArticle();
    const DemoProduct& first = shared.first;
    const DemoProduct& second = shared.second;
    const DemoProduct clearance = program.products(QStringLiteral("OUTLET=1 AND CANSPLITPRODUCT=0")).at(0);
    // As a spreadsheet copies: a header, tabs, a name between code and quantity.
    QStringList rows = {QStringLiteral("Артикул\tНаименование\tКол-во")};
    const auto row = [&](const QString& key, int quantity) {
        rows << QStringLiteral("%1\tкак в таблице клиента\t%2").arg(key).arg(quantity);
    };
    row(QString::number(single[0].code), 3);                     // by code
    row(respelled(single[1].article), 1);                        // by article
    row(QString::number(packed.code), packed.packQuantity + 1);  // rounded to whole packs
    row(respelled(first.article), 2);                            // two products
    row(QStringLiteral("НЕТ-ТАКОГО-1"), 1);                      // not found
    // The lines for single[2] to single[6] use the article as written for odd i and the code for
    // even i, each with quantity i. For example, single[3] is given by article with quantity 3.
    for (int i = 2; i < 7; ++i) row(i % 2 ? single[i].article : QString::number(single[i].code), i);
    row(QString::number(clearance.code), 1);  // into the OUTLET order
    row(QStringLiteral("zz 000 000"), 4);     // not found
    ASSERT_EQ(rows.size(), 13);
    // Lines are joined with CRLF and end with one, the way a spreadsheet copies them.
    QApplication::clipboard()->setText(rows.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));

    clickTab(named<QTabWidget>(&window(), QStringLiteral("pgcOrders")), QStringLiteral("Моя Заявка"));
    auto* orderView = named<QTableView>(&window(), QStringLiteral("DBGridEhOrder1View"));
    // Focusing the order view makes it receive the Ctrl+V that opens the preview.
    orderView->setFocus();
    settle();
    QString copied;
    modals().then([&](QWidget* preview) {
        ASSERT_EQ(preview->objectName(), QStringLiteral("QuickOrderWindow"));
        auto* lines = named<QTableView>(preview, QStringLiteral("previewLines"));
        ASSERT_EQ(lines->model()->rowCount(), 12);
        const auto cell = [&](int r, int column) {
            return lines->model()->index(r, column).data().toString();
        };
        EXPECT_EQ(cell(0, 3), QStringLiteral("по коду"));
        EXPECT_EQ(cell(1, 3), QStringLiteral("по артикулу"));
        // The quantity pack+1 is rounded up to two whole packs; a pack of 10 turns 11 into 20.
        // Column 8 explains the change.
        EXPECT_EQ(cell(2, 7), QString::number(2 * packed.packQuantity));
        EXPECT_EQ(cell(2, 8), QStringLiteral("%1 → %2, упаковка %3 шт.")
                                  .arg(packed.packQuantity + 1)
                                  .arg(2 * packed.packQuantity)
                                  .arg(packed.packQuantity));
        EXPECT_EQ(cell(3, 3), QStringLiteral("несколько товаров"));
        EXPECT_EQ(cell(4, 3), QStringLiteral("не найден"));
        // Of the 12 lines, 2 are not found and 1 waits for a choice of product, which leaves 9 to
        // add.
        EXPECT_EQ(
            named<QLabel>(preview, QStringLiteral("summaryLabel"))->text(),
            QStringLiteral("Строк в списке: 12, к добавлению: 9, не найдено: 2, ждут выбора товара: 1."));
        // Row 3, the article shared by two products, carries a combo box in column 6 with three
        // entries. Picking index 2 is expected to set the second product of the pair in column 4.
        auto* choice = qobject_cast<QComboBox*>(lines->indexWidget(lines->model()->index(3, 6)));
        ASSERT_TRUE(choice);
        ASSERT_EQ(choice->count(), 3);
        chooseInBox(choice, choice->itemText(2));
        EXPECT_EQ(cell(3, 4), QString::number(second.code));
        // The not-found lines are copied before Add, and the clipboard is read while the preview
        // is still open.
        click(named<QAbstractButton>(preview, QStringLiteral("copyNotFoundButton")));
        copied = QApplication::clipboard()->text();
        click(named<QAbstractButton>(preview, QStringLiteral("addButton")));
    });
    press(orderView, Qt::Key_V, Qt::ControlModifier);
    modals().expectAllAnswered("pasting the list");

    // The copied text is the two not-found lines exactly as pasted, tabs included, joined by a
    // single LF.
    EXPECT_EQ(copied, rows[5] + QLatin1Char('\n') + rows[12]);
    const std::vector<StoredLine> lines = openLines(program.storedLines());
    // Once the shared article is resolved, all 12 lines except the 2 not found are added, giving
    // 10, in pasted order. The OUTLET line comes last.
    ASSERT_EQ(lines.size(), 10u);
    const struct {
        DemoProduct product;
        double quantity;
    } expected[] = {{single[0], 3}, {single[1], 1}, {packed, 2.0 * packed.packQuantity},
                    {second, 2},    {single[2], 2}, {single[3], 3},
                    {single[4], 4}, {single[5], 5}, {single[6], 6},
                    {clearance, 1}};
    std::set<std::int64_t> numbers;
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].productId, expected[i].product.code);
        EXPECT_EQ(lines[i].quantity, expected[i].quantity);
        // Each line's sum must equal its price times its quantity to within half a hundredth.
        EXPECT_NEAR(lines[i].price * lines[i].quantity, lines[i].sum, 0.005);
        EXPECT_EQ(lines[i].kind, expected[i].product.outlet ? 1 : 0) << "the order of the product's kind";
        numbers.insert(lines[i].idd);
    }
    // A set of IDD values as large as the line count shows that no number repeats.
    EXPECT_EQ(numbers.size(), std::size(expected)) << "each line has its own number";
}

// The same kind of list kept as CSV, once in UTF-8 and once in
// Windows-1251, is read alike; a file in neither is refused with nothing added.
TEST_F(QuickOrderJourney, ImportsACsvListInEitherEncoding) {
    const std::vector<DemoProduct> single = singleArticled(2);
    // The header uses semicolons; the first name is quoted, with an embedded semicolon and doubled
    // quotes, and the second name is empty. This gives one line by code with quantity 2 and one by
    // respelled article with quantity 5.
    const QString list =
        QStringLiteral("Код;Наименование;Количество\r\n%1;\"Фильтр; \"\"люкс\"\"\";2\r\n%2;;5\r\n")
            .arg(single[0].code)
            .arg(respelled(single[1].article));
    const auto writeFile = [&](const QString& name, const QByteArray& bytes) {
        // Files are written into the program's home folder, under Cyrillic names with a space.
        const QString path = program.home() + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };
    const QString files[] = {
        writeFile(QStringLiteral("заказ utf8.csv"), list.toUtf8()),
        writeFile(QStringLiteral("заказ 1251.csv"),
                  QByteArray::fromStdString(core::win1251::fromQString(list))),
    };
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        // The file dialog is answered with this path, and then the preview is answered with Add.
        modals().thenFile(file);
        modals().then([](QWidget* preview) {
            auto* lines = named<QTableView>(preview, QStringLiteral("previewLines"));
            ASSERT_EQ(lines->model()->rowCount(), 2);
            EXPECT_EQ(lines->model()->index(0, 3).data().toString(), QStringLiteral("по коду"));
            EXPECT_EQ(lines->model()->index(1, 3).data().toString(), QStringLiteral("по артикулу"));
            click(named<QAbstractButton>(preview, QStringLiteral("addButton")));
        });
        chooseFromOrderMenu(QStringLiteral("Импорт заказа из таблицы..."));
        modals().expectAllAnswered("importing the list");
    }
    const std::vector<StoredLine> lines = openLines(program.storedLines());
    // Each import adds two lines, so the lines alternate: single[0] with quantity 2, then
    // single[1] with quantity 5.
    ASSERT_EQ(lines.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i].productId, single[i % 2].code);
        EXPECT_EQ(lines[i].quantity, i % 2 ? 5 : 2);
    }

    // The explicit length of 8 keeps the zero bytes, which would otherwise end the literal at the
    // first NUL. The import is expected to refuse the file with a message box and add nothing.
    modals().thenFile(writeFile(QStringLiteral("unicode.csv"), QByteArray("\xFF\xFE"
                                                                          "1\x00;\x00"
                                                                          "2\x00",
                                                                          8)));
    modals().thenBox(QStringLiteral("не похож на список заказа"), QStringLiteral("OK"));
    chooseFromOrderMenu(QStringLiteral("Импорт заказа из таблицы..."));
    modals().expectAllAnswered("refusing a UTF-16 file");
    EXPECT_EQ(openLines(program.storedLines()).size(), 4u);
}

}  // namespace
}  // namespace torvix::journeys
