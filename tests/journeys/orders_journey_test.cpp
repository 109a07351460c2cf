// The orders journey: a signed-in customer puts products into the order from
// the price lists and the shop window, changes and deletes lines, carries
// the order through files, sends it and copies lines back from the archive.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <set>

#include "catalog/price_list/catalogue_grid.h"
#include "catalog/price_list/catalogue_model.h"
#include "core/win1251_codec.h"
#include "journey_program.h"
#include "main_window/form_main.h"
#include "main_window/order_grid.h"
#include "output/print_preview.h"
#include "output_test_support.h"
#include "printed_pdf.h"
#include "stored_order.h"

namespace torvix::journeys {
namespace {

using catalog::CatalogueGrid;

// A money box's text ("1,234.50" or "1 234,50") as a number: the last
// separator before two digits is the decimal point, the others group digits.
double moneyValue(const QString& text) {
    // Keeps only digits, commas and points: "1,234.50" stays as it is and "1 234,50" becomes
    // "1234,50".
    QString digits;
    for (const QChar c : text)
        if (c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('.')) digits += c;
    // The character three from the end is the decimal separator: in "1,234.50" (8 characters)
    // index 5 is '.', which becomes '#'; every other separator is then removed, and '#' turns back
    // into '.', giving 1234.50.
    const qsizetype point = digits.size() - 3;
    // When that character is a digit (say "1234") nothing is marked, and all separators are
    // removed as grouping.
    if (point >= 0 && !digits[point].isDigit()) digits[point] = QLatin1Char('#');
    digits.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
    return digits.replace(QLatin1Char('#'), QLatin1Char('.')).toDouble();
}

// gtest builds a new fixture for each test, so each test gets a freshly generated home, server and
// signed-in program.
class OrdersJourney : public ::testing::Test {
protected:
    // The default gives plain HTTP; the HTTPS subclasses pass their connection through this
    // constructor.
    explicit OrdersJourney(Connection connection = Connection::Http) : program(connection) {}

    void SetUp() override {
        program.start();
        program.signIn(QStringLiteral("1001"), QStringLiteral("demo1001"));
        // The products are chosen through the catalogue file: plain is the first general product
        // that cannot be split and has a pack of more than one.
        plain = program.products(QStringLiteral("OUTLET=0 AND CANSPLITPRODUCT=0 AND BAMOUNTPRODUCT>1")).at(0);
        // other is the sixth general product that cannot be split; at(5) throws if the catalogue
        // holds fewer.
        other = program.products(QStringLiteral("OUTLET=0 AND CANSPLITPRODUCT=0")).at(5);
        // packed is the first general product with CANSPLITPRODUCT 1 and a pack of more than one,
        // which the line dialog rounds up to whole packs.
        packed =
            program.products(QStringLiteral("OUTLET=0 AND CANSPLITPRODUCT=1 AND BAMOUNTPRODUCT>1")).at(0);
    }

    main_window::TFormMain& window() { return program.window(); }
    Modals& modals() { return program.modals(); }
    CatalogueGrid* generalGrid() {
        return named<CatalogueGrid>(&window(), QStringLiteral("DBGridEhPriceList1"));
    }
    QTableView* orderView() { return named<QTableView>(&window(), QStringLiteral("DBGridEhOrder1View")); }

    void showPricePage(const QString& caption) {
        clickTab(named<QTabWidget>(&window(), QStringLiteral("PanelFilter")), caption);
        settle();
    }

    // Types into the filter cell under a column's title and presses Enter.
    void filterBy(CatalogueGrid* grid, const QString& field, const QString& text) {
        // The cell is the combo box named "filter" plus the field, for example "filterPRODUCTID".
        auto* cell = named<QComboBox>(grid, QStringLiteral("filter") + field);
        ASSERT_TRUE(cell);
        // The click gives the cell's line edit focus, so the retyped text and Return go to this
        // cell and not to the grid.
        QTest::mouseClick(cell->lineEdit(), Qt::LeftButton);
        retype(cell, text);
        press(cell, Qt::Key_Return);
        settle();
    }

    int rowOf(CatalogueGrid* grid, std::int64_t code) {
        const int column = grid->catalogueModel()->columnOfField(QStringLiteral("PRODUCTID"));
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            if (grid->model()->index(row, column).data().toString().trimmed() == QString::number(code))
                return row;
        // -1 means the product is not among the rows shown, for example when a filter hides it.
        return -1;
    }

    int nameColumn(CatalogueGrid* grid) {
        return grid->catalogueModel()->columnOfField(QStringLiteral("NAMEPRODUCT"));
    }

    // The line dialog gets this quantity typed in and "Добавить" pressed.
    void thenAddQuantity(int quantity) {
        // Queued, not run now: the callback fills the dialog only when the modal line dialog
        // appears.
        modals().then([quantity](QWidget* dialog) {
            EXPECT_EQ(dialog->objectName(), QStringLiteral("TFormOrderDlg"));
            retype(named<QSpinBox>(dialog, QStringLiteral("RxSpinEditAmount")), QString::number(quantity));
            click(named<QAbstractButton>(dialog, QStringLiteral("Button1")));
        });
    }

    // On the general price list: the product found by its code, Enter, the quantity, "Добавить".
    void addByEnter(const DemoProduct& product, int quantity) {
        // Changes tab only when needed, so a page that is already shown is not shown again.
        if (named<QTabWidget>(&window(), QStringLiteral("PanelFilter"))->currentIndex() !=
            main_window::TFormMain::GeneralPrice)
            showPricePage(QStringLiteral("Общий прайс"));
        CatalogueGrid* grid = generalGrid();
        filterBy(grid, QStringLiteral("PRODUCTID"), QString::number(product.code));
        const int row = rowOf(grid, product.code);
        ASSERT_GE(row, 0) << product.code;
        // Clicking the name cell makes the found row current; Return then opens the line dialog
        // for that row.
        clickCell(grid, row, nameColumn(grid));
        // The answer has to be queued before Return, because the modal dialog blocks press() until
        // it closes.
        thenAddQuantity(quantity);
        press(grid, Qt::Key_Return);
        modals().expectAllAnswered("adding a product by Enter");
    }

    // "ОТПРАВИТЬ ЗАЯВКУ" on the page shown, the comment typed under the
    // question; the number the supplier gave the order.
    int sendOrder(const QString& comment = {}) {
        modals().then([comment](QWidget* dialog) {
            auto* memo = named<QPlainTextEdit>(dialog, QStringLiteral("commentMemo"));
            ASSERT_TRUE(memo);
            EXPECT_TRUE(memo->toPlainText().isEmpty()) << "the memo starts empty";
            typeText(memo, comment);
            clickButton(dialog, QStringLiteral("ДА"));
        });
        // The number follows this text in the box, so it is answered with OK and then read from
        // the recorded text.
        const QString sent = QStringLiteral("Заявка отправлена ! Номер заявки = ");
        modals().thenBox(sent, QStringLiteral("OK"));
        // Clearing the recorded texts makes this box's text index 0.
        modals().clearBoxTexts();
        click(named<QAbstractButton>(&window(), QStringLiteral("Button3")));
        modals().expectAllAnswered("sending the order");
        // For example "Заявка отправлена ! Номер заявки = 42" gives "42" after the prefix and then
        // 42; without a recorded box value(0) is empty and the result is 0.
        return modals().boxTexts().value(0).mid(sent.size()).toInt();
    }

    // Queues the answers that save the order's print preview into that PDF
    // through the file dialog; more runs in the preview before it closes.
    void thenPdfFromPreview(const QString& pdf,
                            const std::function<void(output::GridPrintPreview*)>& more = {}) {
        // Two answers are queued in the order the modals appear: the preview first, then the file
        // dialog that its save-PDF button opens.
        modals().then([pdf, more](QWidget* modal) {
            auto* preview = qobject_cast<output::GridPrintPreview*>(modal);
            ASSERT_TRUE(preview) << "expected the print preview, got " << modal->metaObject()->className();
            EXPECT_EQ(preview->windowTitle(), QStringLiteral("Предварительный просмотр"));
            preview->resize(1280, 900);  // wide enough for every button of the tool bar
            settle();
            // The save button opens the file dialog while the preview is still open; the thenFile
            // answer queued below supplies the path.
            clickToolBarButton(preview, preview->savePdfAction());
            ASSERT_TRUE(QFile::exists(pdf)) << "written before the preview closes";
            if (more) more(preview);
            // Escape closes the preview only after the extra steps, so those steps still have the
            // preview to work on.
            press(preview, Qt::Key_Escape);
        });
        modals().thenFile(pdf);
    }

    // "Печать заказа..." from the main menu's "Печать".
    void printOrder() {
        // If the menu item is missing nothing is triggered, and the queued preview answer is left
        // unused.
        if (QAction* print =
                menuItem(&window(), QStringLiteral("&Печать"), QStringLiteral("Печать заказа...")))
            print->trigger();
    }

    // On the shop window: "Распродажа", then a double click on its first tile, quantity 1.
    void addFirstClearanceTile() {
        ASSERT_EQ(named<QTabWidget>(&window(), QStringLiteral("PanelFilter"))->currentIndex(),
                  main_window::TFormMain::ShopWindow);
        QWidget* categories = named<QWidget>(&window(), QStringLiteral("StringGrid3"));
        // The category grid is read as five buttons of equal height, and the click goes to the
        // middle of the fifth; a height of 250 gives buttonHeight 50 and y = 225.
        const int buttonHeight = categories->height() / 5;
        QTest::mouseClick(categories, Qt::LeftButton, Qt::NoModifier,
                          QPoint(categories->width() / 2, 4 * buttonHeight + buttonHeight / 2));
        settle();
        auto* tiles = named<QTableView>(&window(), QStringLiteral("StringGrid2"));
        ASSERT_GT(tiles->model()->rowCount(), 0);
        thenAddQuantity(1);
        // A double click on the first tile opens the line dialog, which the queued answer fills
        // with 1.
        doubleClickCell(tiles, 0, 0);
        modals().expectAllAnswered("adding from a clearance tile");
    }

    // "Очистить" on the order page of that index, answered "Да".
    void clearOrderPage(int page, const QString& kindText) {
        // The order page is chosen by its own tab caption, so clickTab finds it by text.
        clickTab(named<QTabWidget>(&window(), QStringLiteral("pgcOrders")),
                 named<QTabWidget>(&window(), QStringLiteral("pgcOrders"))->tabText(page));
        // kindText completes the confirmation, for example "Удалить все строки общей заявки ?".
        modals().thenBox(QStringLiteral("Удалить все строки %1 ?").arg(kindText), QStringLiteral("Да"));
        click(named<QAbstractButton>(&window(), QStringLiteral("Button1")));
        modals().expectAllAnswered("clearing an order");
    }

    // Constructed before SetUp runs, so by the time SetUp runs the home and server already exist.
    JourneyProgram program;
    DemoProduct plain, other, packed;
};

TEST_F(OrdersJourney, AddsByEnterAndByDoubleClickRoundingToWholePacks) {
    addByEnter(plain, 3);

    CatalogueGrid* grid = generalGrid();
    filterBy(grid, QStringLiteral("PRODUCTID"), QString::number(packed.code));
    const int row = rowOf(grid, packed.code);
    ASSERT_GE(row, 0);
    // One more than a pack must round up to two packs; with a pack of 6, typing 7 stores 12.
    thenAddQuantity(packed.packQuantity + 1);
    doubleClickCell(grid, row, nameColumn(grid));
    modals().expectAllAnswered("adding a product by double click");

    const std::vector<StoredLine> lines = program.storedLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].productId, plain.code);
    EXPECT_EQ(lines[0].quantity, 3);
    EXPECT_EQ(lines[1].productId, packed.code);
    EXPECT_EQ(lines[1].quantity, 2 * packed.packQuantity) << "rounded up to whole packs";
    EXPECT_NE(lines[0].idd, 0);
    EXPECT_NE(lines[1].idd, 0);
    EXPECT_NE(lines[0].idd, lines[1].idd);
    // Page 1 of pgcOrders holds the general order; page 0 is the product information page.
    EXPECT_EQ(named<QTabWidget>(&window(), QStringLiteral("pgcOrders"))->currentIndex(), 1);
    EXPECT_EQ(orderView()->model()->rowCount(), 2);
}

TEST_F(OrdersJourney, ChangesALineWithTheArrowsAndPageUpAndTheSumFollows) {
    addByEnter(plain, 1);
    QTableView* view = orderView();
    ASSERT_EQ(view->model()->rowCount(), 1);
    clickCell(view, 0, 2);
    double shownSum = 0;
    modals().then([&](QWidget* dialog) {
        EXPECT_TRUE(named<QLabel>(dialog, QStringLiteral("Label7"))
                        ->text()
                        .startsWith(QStringLiteral("Строка заявки № ")));
        auto* quantity = named<QSpinBox>(dialog, QStringLiteral("RxSpinEditAmount"));
        // Starting from 1, Up adds one and PageUp adds a whole pack; with a pack of 10 that gives
        // 12.
        press(quantity, Qt::Key_Up);
        press(quantity, Qt::Key_PageUp);
        EXPECT_EQ(quantity->value(), 2 + plain.packQuantity);
        // The sum is read while the dialog is open, after both changes, to check that it followed
        // the new quantity.
        shownSum = moneyValue(named<QLineEdit>(dialog, QStringLiteral("CurrencyEditSum"))->text());
        click(named<QAbstractButton>(dialog, QStringLiteral("ButtonOk")));
    });
    press(view, Qt::Key_Return);
    modals().expectAllAnswered("changing the line");

    const double quantity = 2 + plain.packQuantity;
    EXPECT_NEAR(shownSum, quantity * plain.price, 0.005);
    const std::vector<StoredLine> lines = program.storedLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].quantity, quantity);
    EXPECT_NEAR(lines[0].price * lines[0].quantity, lines[0].sum, 0.005);
    EXPECT_EQ(view->currentIndex().row(), 0) << "the changed line stays highlighted";
}

TEST_F(OrdersJourney, DeletesTheHighlightedLineWithCtrlDel) {
    addByEnter(plain, 2);
    addByEnter(other, 4);
    QTableView* view = orderView();
    ASSERT_EQ(view->model()->rowCount(), 2);
    clickCell(view, 1, 2);
    // The name is read before the deletion so the confirmation text can be predicted and the
    // remaining product can be worked out.
    const QString name = view->model()->index(1, 2).data().toString();
    modals().thenBox(QStringLiteral("Удалить товар '%1' из формы заказа 'Моя Заявка' ?").arg(name.trimmed()),
                     QStringLiteral("OK"));
    press(view, Qt::Key_Delete, Qt::ControlModifier);
    modals().expectAllAnswered("deleting a line");

    const std::vector<StoredLine> lines = program.storedLines();
    ASSERT_EQ(lines.size(), 1u);
    // The row order in the grid decides which line is row 1, so the expected survivor is chosen
    // from the deleted name.
    EXPECT_EQ(lines[0].productId, name.contains(other.name) ? plain.code : other.code);
    EXPECT_EQ(view->model()->rowCount(), 1);
    ASSERT_EQ(view->currentIndex(), view->model()->index(0, 2))
        << "a row is highlighted for the next command";
    // The highlighted row is drawn in the button-face colour beyond its focused cell.
    const QRect numberCell = view->visualRect(view->model()->index(0, 0));
    const QImage drawn = view->viewport()->grab().toImage();
    EXPECT_EQ(drawn.pixelColor(numberCell.left() + 2, numberCell.center().y()),
              view->palette().color(QPalette::Button));
}

TEST_F(OrdersJourney, SavesTheOrderClearsItAndOpensTheFileAgain) {
    addByEnter(plain, 2);
    addByEnter(packed, packed.packQuantity);
    const QString file = program.home() + QStringLiteral("/saved order.kvt");

    modals().thenFile(file);
    chooseFromDropDown(named<QToolButton>(&window(), QStringLiteral("orderDropDown")),
                       QStringLiteral("Сохранить как..."));
    modals().expectAllAnswered("saving the order");
    ASSERT_TRUE(QFile::exists(file));
    // After saving, the tab shows the file's native path without its extension.
    EXPECT_EQ(named<QTabWidget>(&window(), QStringLiteral("pgcOrders"))->tabText(1),
              QDir::toNativeSeparators(program.home() + "/saved order"));

    const QString sheet = program.home() + QStringLiteral("/saved order.xls");
    modals().thenFile(sheet, 1);
    chooseFromDropDown(named<QToolButton>(&window(), QStringLiteral("orderDropDown")),
                       QStringLiteral("Сохранить как..."));
    modals().expectAllAnswered("saving the order as a spreadsheet");
    // After saving a spreadsheet the program asks the shell to open it; the recording shell stores
    // this as "document:" plus the path.
    EXPECT_TRUE(program.shell().opened.contains(QStringLiteral("document:") + sheet));
    const auto cells =
        output::test::cellsOf(output::test::readRecords(output::test::readFile(sheet.toStdString())));
    const int quantityColumn = 3;  // №, code, name, quantity, …
    ASSERT_TRUE(cells.count({1, quantityColumn}));
    // Row 1 is the first order line; its quantity must be stored as a number and its name as text.
    EXPECT_TRUE(cells.at({1, quantityColumn}).isNumber);
    EXPECT_EQ(cells.at({1, quantityColumn}).number, 2);
    EXPECT_FALSE(cells.at({1, 2}).isNumber) << "the name stays a text";

    clearOrderPage(1, QStringLiteral("общей заявки"));
    // Clearing the page leaves no open line, so the lines checked after reopening can only come
    // from the file.
    ASSERT_TRUE(openLines(program.storedLines()).empty());

    modals().thenFile(file);
    // Ctrl+O opens the file dialog, which the queued answer fills with the saved order.
    press(&window(), Qt::Key_O, Qt::ControlModifier);
    modals().expectAllAnswered("opening the order file");

    const std::vector<StoredLine> lines = openLines(program.storedLines());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].productId, plain.code);
    EXPECT_EQ(lines[0].quantity, 2);
    EXPECT_EQ(lines[1].productId, packed.code);
    EXPECT_EQ(lines[1].quantity, packed.packQuantity);
    EXPECT_EQ(orderView()->model()->rowCount(), 2);
}

// No printer on this machine: the order's preview still opens, its pages go
// to a PDF file through the file dialog, and only printing on paper says
// that there is no printer.
TEST_F(OrdersJourney, PrintsTheOrderIntoAPdfFromThePreviewWithoutAPrinter) {
    addByEnter(plain, 2);
    addByEnter(other, 3);
    const QString pdf = program.home() + QStringLiteral("/заказ.pdf");

    QString printCaption;
    // Inside the preview the print button is pressed as well; with no printer this shows the box
    // queued next.
    thenPdfFromPreview(pdf, [&](output::GridPrintPreview* preview) {
        printCaption = preview->printAction()->text();
        clickToolBarButton(preview, preview->printAction());
    });
    modals().thenBox(QStringLiteral("В системе не установлено ни одного принтера."), QStringLiteral("OK"));
    printOrder();
    modals().expectAllAnswered("printing the order into a PDF");

    // The caption shows that Qt's translation loaded in main is in effect.
    EXPECT_EQ(printCaption, QStringLiteral("Печать")) << "Qt's own buttons speak Russian";
    const QString text = pdfTextWithoutBlanks(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Заказ'МояЗаявка'"))) << text.left(300).toStdString();
    for (const DemoProduct& product : {plain, other}) {
        EXPECT_TRUE(printedInOrder(text, product.name)) << product.name.toStdString() << " is printed";
        EXPECT_TRUE(text.contains(QString::number(product.code)));
    }
}

TEST_F(OrdersJourney, OffersAnOrderFileHandedOverByASecondStart) {
    addByEnter(plain, 5);
    const QString file = program.dataFile(QStringLiteral("Order7.kvt"));
    modals().thenFile(file);
    chooseFromDropDown(named<QToolButton>(&window(), QStringLiteral("orderDropDown")),
                       QStringLiteral("Сохранить как..."));
    modals().expectAllAnswered("saving the order");
    clearOrderPage(1, QStringLiteral("общей заявки"));

    // What a second start of the program hands over for a double-clicked order file.
    modals().thenBox(QStringLiteral("Открыть файл заказа '%1' ?").arg(QDir::toNativeSeparators(file)),
                     QStringLiteral("Да"));
    // Calls the method a second start would reach, without starting a second process.
    window().openHandedOverFile(file);
    settle();
    modals().expectAllAnswered("the handed-over file offered");

    const std::vector<StoredLine> lines = openLines(program.storedLines());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].productId, plain.code);
    EXPECT_EQ(lines[0].quantity, 5);
    EXPECT_EQ(named<QTabWidget>(&window(), QStringLiteral("pgcOrders"))->currentIndex(), 1);
    EXPECT_EQ(named<QTabWidget>(&window(), QStringLiteral("pgcOrders"))->tabText(1),
              QStringLiteral("Order7"));
    EXPECT_EQ(named<QTabWidget>(&window(), QStringLiteral("pgcOrders"))->tabText(0),
              QStringLiteral("Информация о товаре"));
}

TEST_F(OrdersJourney, ImportsATextOrderAfterRefusingOneWithABadQuantity) {
    // Each line is tab-separated and ends in CRLF, written in Windows-1251; the first line orders
    // plain with quantity 2 and a comment, the second orders other with the given quantity.
    const auto writeText = [&](const QString& name, const QString& quantity) {
        const QString path = program.home() + QLatin1Char('/') + name;
        QFile text(path);
        EXPECT_TRUE(text.open(QIODevice::WriteOnly));
        text.write(core::win1251::fromQString(QStringLiteral("0\t%1\t2\t0\tк пятнице\r\n0\t%2\t%3\t0\t\r\n")
                                                  .arg(plain.code)
                                                  .arg(other.code)
                                                  .arg(quantity))
                       .c_str());
        return path;
    };
    QMenu* orderMenu = window().menuBar()->actions().at(0)->menu();
    const auto import = [&] {
        for (QAction* item : orderMenu->actions())
            if (item->text() == QStringLiteral("Импорт заказа из текстового файла..."))
                return item->trigger();
        // Reached only when no item has that caption; the failure is recorded and the test
        // continues.
        ADD_FAILURE() << "no import item in the menu";
    };

    // A fractional quantity "2,5" must be refused by a box that quotes it.
    modals().thenFile(writeText(QStringLiteral("bad.txt"), QStringLiteral("2,5")));
    modals().thenBox(QStringLiteral("2,5"), QStringLiteral("OK"));
    import();
    modals().expectAllAnswered("importing a text with a bad quantity");
    // After the refusal no order file is created, so Order1.kvt is still free for the good import.
    EXPECT_FALSE(QFile::exists(program.dataFile(QStringLiteral("Order1.kvt"))));

    modals().thenFile(writeText(QStringLiteral("good.txt"), QStringLiteral("4")));
    // The good import shows a box naming Order1.kvt, which is answered "Да".
    modals().thenBox(QStringLiteral("Order1.kvt"), QStringLiteral("Да"));
    import();
    modals().expectAllAnswered("importing a good text");
    settle();

    const std::vector<StoredLine> lines = openLines(program.storedLines());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].productId, plain.code);
    EXPECT_EQ(lines[0].quantity, 2);
    EXPECT_EQ(lines[1].productId, other.code);
    EXPECT_EQ(lines[1].quantity, 4);
}

TEST_F(OrdersJourney, SendsAnOrderAndCopiesOneMarkedLineBackFromTheDrafts) {
    addByEnter(plain, 2);
    addByEnter(other, 3);
    sendOrder();
    ASSERT_TRUE(openLines(program.storedLines()).empty());

    modals().then([](QWidget* archive) {
        auto* list = named<QTableView>(archive, QStringLiteral("DBGridEhOrdersList"));
        ASSERT_EQ(list->model()->rowCount(), 1);
        clickCell(list, 0, 1);
        auto* lines = named<QTableView>(archive, QStringLiteral("DBGridEhCurOrder"));
        ASSERT_EQ(lines->model()->rowCount(), 2);
        // Row 1 of the sent order's lines is marked, and only that line may come back.
        clickCell(lines, 1, 0);
        click(named<QAbstractButton>(archive, QStringLiteral("Button2")));
        click(named<QAbstractButton>(archive, QStringLiteral("Button1")));
    });
    click(named<QAbstractButton>(&window(), QStringLiteral("Button5")));
    modals().expectAllAnswered("copying from the archive");

    const std::vector<StoredLine> all = program.storedLines();
    const std::vector<StoredLine> copied = openLines(all);
    ASSERT_EQ(copied.size(), 1u) << "exactly the marked line arrives";
    EXPECT_EQ(copied[0].productId, other.code);
    EXPECT_EQ(copied[0].quantity, 3);
    // Sent lines and copied lines are both in Orders.d; a set of their IDD values that is as large
    // as the list proves the numbers are distinct.
    std::set<std::int64_t> numbers;
    for (const StoredLine& line : all) numbers.insert(line.idd);
    EXPECT_EQ(numbers.size(), all.size()) << "every line has a number of its own";
    EXPECT_FALSE(numbers.count(0));
}

// What the customer typed and chose in "Параметры" is what the supplier
// receives with the order and what the mail program is handed.
TEST_F(OrdersJourney, TheSettingsDetailsAndTheCommentReachTheSupplierAndTheMail) {
    const QString address = QStringLiteral("Архангельск, ул. Выучейского, 16");
    const QString phone = QStringLiteral("+7 8182 65-00-00");
    const QString contact = QStringLiteral("Белова Анна");
    const QString representative =
        QStringLiteral("4 Кузнецов Андрей Викторович kuznetsov@kvt-avto.example +7 (916) 555-20-01");
    // The firm and the manager are read from the dialog, not typed, and later checked in the mail,
    // the print and the order.
    QString firm, manager;
    modals().then([&](QWidget* settings) {
        firm = named<QLineEdit>(settings, QStringLiteral("EditNameFirm"))->text();
        manager = named<QComboBox>(settings, QStringLiteral("ComboBoxManager"))->currentText();
        retype(named<QLineEdit>(settings, QStringLiteral("EditAddress")), address);
        retype(named<QLineEdit>(settings, QStringLiteral("EditPhone")), phone);
        retype(named<QLineEdit>(settings, QStringLiteral("EditContacter")), contact);
        chooseInBox(named<QComboBox>(settings, QStringLiteral("ComboBoxTP")), representative);
        click(named<QAbstractButton>(settings, QStringLiteral("OKBtn")));
    });
    namedAction(&window(), QStringLiteral("ActionParams"))->trigger();
    modals().expectAllAnswered("filling the customer's details");
    ASSERT_FALSE(firm.isEmpty());
    ASSERT_TRUE(manager.startsWith(QStringLiteral("Соколова Ирина <sokolova@kvt-avto.example>")));

    addByEnter(plain, 2);
    const QString file = program.home() + QStringLiteral("/для почты.kvt");
    modals().thenFile(file);
    chooseFromDropDown(named<QToolButton>(&window(), QStringLiteral("orderDropDown")),
                       QStringLiteral("Сохранить как..."));
    modals().expectAllAnswered("saving the order");
    // Cleared so that the only recorded entry is the request to the mail program.
    program.shell().opened.clear();
    chooseFromDropDown(named<QToolButton>(&window(), QStringLiteral("orderDropDown")),
                       QStringLiteral("Отправить по почте..."));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !program.shell().opened.isEmpty(); }))
        << "the mail program is asked, no box stops it";
    ASSERT_EQ(program.shell().opened.size(), 1);
    // The shell records "url:" plus the mailto URL; with that prefix removed, the path is the
    // recipient.
    const QUrl mail(program.shell().opened[0].mid(QStringLiteral("url:").size()));
    EXPECT_EQ(mail.path(), QStringLiteral("Соколова Ирина <sokolova@kvt-avto.example>"));
    // The subject joins the details with ';' and ends with one as well.
    EXPECT_EQ(QUrlQuery(mail).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("%1;%2;%3;%4;").arg(firm, phone, contact, address));

    const QString pdf = program.home() + QStringLiteral("/заказ с реквизитами.pdf");
    thenPdfFromPreview(pdf);
    printOrder();
    modals().expectAllAnswered("printing the order into a PDF");
    const QString printed = pdfTextWithoutBlanks(pdf);
    for (const QString& detail : {firm, address, phone, contact})
        EXPECT_TRUE(printedInOrder(printed, detail)) << detail.toStdString() << " heads the printed order";

    // The quotes and the "]]>" sequence must reach the supplier's XML order file exactly as typed.
    const QString comment = QStringLiteral("Доставка \"до обеда\" ]]> во вторник");
    const int number = sendOrder(comment);
    ASSERT_GT(number, 0);
    const torvix::test::StoredOrder order = torvix::test::readStoredOrder(
        program.supplierFile(QStringLiteral("orders/order-%1.xml").arg(number, 6, 10, QLatin1Char('0'))));
    EXPECT_EQ(order.comment, comment) << "exactly what was typed";
    EXPECT_EQ(order.customerText,
              QStringLiteral("Клиент %1, %2, %3, %4, %5").arg(firm, address, phone, contact, manager));
    EXPECT_EQ(order.representative, QStringLiteral("4")) << "the chosen representative's number";
    ASSERT_EQ(order.lines.size(), 1u);
    EXPECT_EQ(order.lines[0].product, plain.code);
}

// The order reaches the supplier but the reply is lost on the way back: the
// user is told it may have arrived and how to make sure before sending again.
TEST_F(OrdersJourney, ALostReplySaysTheOrderMayHaveArrived) {
    addByEnter(plain, 2);
    // count=1 drops only the next reply from sendOrder.php; the request itself still reaches the
    // server.
    program.switchServerFault("mode=drop&count=1&paths=/Torvix/sendOrder.php");

    // The confirmation question gets "ДА" without a comment; the two boxes that follow are
    // answered in order.
    modals().then([](QWidget* dialog) { clickButton(dialog, QStringLiteral("ДА")); });
    modals().thenBox(QStringLiteral("Подключение к серверу не доступно !"), QStringLiteral("OK"));
    modals().thenBox(QStringLiteral("Ответ сервера не получен. Заявка могла дойти до поставщика."),
                     QStringLiteral("OK"));
    click(named<QAbstractButton>(&window(), QStringLiteral("Button3")));
    modals().expectAllAnswered("sending when the reply is lost");
    // Index 1 is the second box, the one that tells the user how to check.
    EXPECT_TRUE(modals().boxTexts().value(1).contains(QStringLiteral("уточните у вашего менеджера")));

    EXPECT_FALSE(QDir(program.supplierFile(QStringLiteral("orders"))).isEmpty(QDir::Files))
        << "the supplier has the order";
    // The order was received but the reply was lost, so the local line stays open.
    EXPECT_EQ(openLines(program.storedLines()).size(), 1u) << "here it is not marked sent";
}

class OrdersOverHttpsJourney : public OrdersJourney {
protected:
    OrdersOverHttpsJourney() : OrdersJourney(Connection::Https) {}
};

TEST_F(OrdersOverHttpsJourney, AnOrderSentOverHttpsArrives) {
    addByEnter(plain, 2);
    const int number = sendOrder();
    ASSERT_GT(number, 0);
    const torvix::test::StoredOrder order = torvix::test::readStoredOrder(
        program.supplierFile(QStringLiteral("orders/order-%1.xml").arg(number, 6, 10, QLatin1Char('0'))));
    ASSERT_EQ(order.lines.size(), 1u);
    EXPECT_EQ(order.lines[0].product, plain.code);
    EXPECT_TRUE(openLines(program.storedLines()).empty()) << "the line is marked sent";
}

// A server whose certificate does not verify gets nothing: the user is told
// why, and the order stays unsent.
class RefusedServerJourney : public OrdersJourney, public ::testing::WithParamInterface<BadCertificate> {
protected:
    RefusedServerJourney() : OrdersJourney(Connection::Https) {}
};

TEST_P(RefusedServerJourney, IsToldWhyAndSendsNothing) {
    addByEnter(plain, 2);
    // The line is added while the good server runs; only the send meets the restarted server with
    // the bad certificate.
    program.serveBadCertificate(GetParam());

    modals().then([](QWidget* dialog) { clickButton(dialog, QStringLiteral("ДА")); });
    modals().thenBox(QStringLiteral("Сервер не подтвердил свою подлинность"), QStringLiteral("OK"));
    modals().thenBox(QStringLiteral("Подключение не доступно !"), QStringLiteral("OK"));
    click(named<QAbstractButton>(&window(), QStringLiteral("Button3")));
    modals().expectAllAnswered("sending to a server that is refused");

    // The line stays open because nothing confirmed the send.
    ASSERT_EQ(openLines(program.storedLines()).size(), 1u) << "the line stays unsent";
    EXPECT_TRUE(QDir(program.supplierFile(QStringLiteral("orders"))).isEmpty(QDir::Files))
        << "the server received no order";
}

INSTANTIATE_TEST_SUITE_P(Certificates, RefusedServerJourney,
                         ::testing::Values(BadCertificate::OfAnUnknownAuthority,
                                           BadCertificate::ForAnotherHost),
                         [](const ::testing::TestParamInfo<BadCertificate>& instance) {
                             // Names the two cases by their enum values in the test output.
                             return instance.param == BadCertificate::OfAnUnknownAuthority
                                        ? "OfAnUnknownAuthority"
                                        : "ForAnotherHost";
                         });

TEST_F(OrdersJourney, CopiesFromTheArchiveWhileThePriceListIsFilteredByCode) {
    addByEnter(plain, 2);
    sendOrder();
    // Filtering by the packed product's code hides the sent product, so copying has to work for a
    // product that is not shown.
    filterBy(generalGrid(), QStringLiteral("PRODUCTID"), QString::number(packed.code));
    ASSERT_LT(rowOf(generalGrid(), plain.code), 0) << "the sent product is filtered out of the list";

    modals().then([](QWidget* archive) {
        clickCell(named<QTableView>(archive, QStringLiteral("DBGridEhOrdersList")), 0, 1);
        click(named<QAbstractButton>(archive, QStringLiteral("SpeedButton1")));
        click(named<QAbstractButton>(archive, QStringLiteral("Button2")));
        click(named<QAbstractButton>(archive, QStringLiteral("Button1")));
    });
    click(named<QAbstractButton>(&window(), QStringLiteral("Button5")));
    modals().expectAllAnswered("copying while filtered (no message about missing products)");

    const std::vector<StoredLine> copied = openLines(program.storedLines());
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0].productId, plain.code);
}

TEST_F(OrdersJourney, EnterInAFilterCellOnlyFilters) {
    showPricePage(QStringLiteral("Общий прайс"));
    CatalogueGrid* grid = generalGrid();
    const int all = grid->model()->rowCount();
    // Only the first word of the name is used, so the filter keeps more than one row but fewer
    // than all.
    filterBy(grid, QStringLiteral("NAMEPRODUCT"), plain.name.section(QLatin1Char(' '), 0, 0));
    // Extra time for filtering by name to finish before the rows are counted.
    settle(300);
    EXPECT_LT(grid->model()->rowCount(), all);
    EXPECT_GT(grid->model()->rowCount(), 0);
    EXPECT_TRUE(program.storedLines().empty()) << "no line dialog, no line";
}

TEST_F(OrdersJourney, DoubleClickOnAClearanceTileAddsToTheOutletOrder) {
    addFirstClearanceTile();

    const std::vector<StoredLine> lines = program.storedLines();
    ASSERT_EQ(lines.size(), 1u);
    // VID 1 marks an OUTLET line, and the OUTLET order is page 2 of pgcOrders.
    EXPECT_EQ(lines[0].kind, 1) << "an OUTLET product joins the OUTLET order";
    EXPECT_EQ(program.products(QStringLiteral("PRODUCTID=%1").arg(lines[0].productId)).at(0).outlet, true);
    EXPECT_EQ(named<QTabWidget>(&window(), QStringLiteral("pgcOrders"))->currentIndex(), 2);
    EXPECT_EQ(named<QTableView>(&window(), QStringLiteral("DBGridEhOrder2View"))->model()->rowCount(), 1);
}

// An order file keeps no kind: a file saved from both orders reads back into both.
TEST_F(OrdersJourney, AnOrderOfBothKindsSavedAndOpenedAgainComesBackIntoBothOrders) {
    addFirstClearanceTile();
    addByEnter(plain, 2);
    const std::vector<StoredLine> saved = program.storedLines();
    ASSERT_EQ(saved.size(), 2u);
    const QString file = program.dataFile(QStringLiteral("both.kvt"));
    modals().thenFile(file);
    chooseFromDropDown(named<QToolButton>(&window(), QStringLiteral("orderDropDown")),
                       QStringLiteral("Сохранить как..."));
    modals().expectAllAnswered("saving both orders");
    clearOrderPage(1, QStringLiteral("общей заявки"));
    clearOrderPage(2, QStringLiteral("заявки OUTLET"));
    ASSERT_TRUE(openLines(program.storedLines()).empty());

    modals().thenFile(file);
    press(&window(), Qt::Key_O, Qt::ControlModifier);
    modals().expectAllAnswered("opening both orders again, no product reported missing");

    const std::vector<StoredLine> lines = openLines(program.storedLines());
    ASSERT_EQ(lines.size(), 2u);
    // Lines are matched by product rather than by position, because reading the file back may
    // order them differently.
    for (const StoredLine& before : saved) {
        const auto back = std::find_if(lines.begin(), lines.end(), [&](const StoredLine& line) {
            return line.productId == before.productId;
        });
        ASSERT_NE(back, lines.end()) << before.productId;
        EXPECT_EQ(back->kind, before.kind);
        EXPECT_EQ(back->quantity, before.quantity);
    }
}

TEST_F(OrdersJourney, RenewsThePriceWithF3InTheLineDialogRightAfterSigningIn) {
    const std::optional<PriceChange> change = program.firstPriceChange();
    ASSERT_TRUE(change) << "the demo's change lines change a price";
    const DemoProduct product = program.products(QStringLiteral("PRODUCTID=%1").arg(change->code)).at(0);
    showPricePage(QStringLiteral("Общий прайс"));
    CatalogueGrid* grid = generalGrid();
    filterBy(grid, QStringLiteral("PRODUCTID"), QString::number(product.code));
    const int row = rowOf(grid, product.code);
    ASSERT_GE(row, 0);
    clickCell(grid, row, nameColumn(grid));
    // Form3 may appear briefly while the price is renewed, and is allowed to close by itself
    // instead of needing an answer.
    modals().letCloseItself(QStringLiteral("Form3"));
    double priceBefore = -1, priceAfter = -1;
    modals().then([&](QWidget* dialog) {
        auto* price = named<QLineEdit>(dialog, QStringLiteral("CurrencyEditPrice"));
        priceBefore = moneyValue(price->text());
        press(dialog, Qt::Key_F3);
        // The F3 shortcut presses its button only after a short delay, so the price is read again
        // only after that delay.
        settle(300);  // a shortcut presses its button after a moment, as a click would show
        priceAfter = moneyValue(price->text());
        retype(named<QSpinBox>(dialog, QStringLiteral("RxSpinEditAmount")), QStringLiteral("2"));
        click(named<QAbstractButton>(dialog, QStringLiteral("Button1")));
    });
    press(grid, Qt::Key_Return);
    modals().expectAllAnswered("renewing the price in the line dialog");

    EXPECT_NEAR(priceBefore, product.price, 0.005);
    EXPECT_NEAR(priceAfter, change->price, 0.005);
    // The renewed price is written into the catalogue file itself, not only shown in the dialog.
    EXPECT_NEAR(program.products(QStringLiteral("PRODUCTID=%1").arg(product.code)).at(0).price, change->price,
                0.005)
        << "the catalogue file holds the renewed price";
    const std::vector<StoredLine> lines = program.storedLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0].price, change->price, 0.005);
    EXPECT_GT(grid->model()->rowCount(), 0) << "the price list shows its catalogue again";
    // Grabbing forces a paint of the renewed list, which reads only the new table.
    grid->grab();  // painting the renewed list reads only the new table
}

}  // namespace
}  // namespace torvix::journeys
