// Browsing the catalogue: the price lists and the shop window as they are
// drawn, with the files a home may lack.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <set>

#include "app/program_name.h"
#include "catalog/price_list/catalogue_grid.h"
#include "catalog/price_list/catalogue_model.h"
#include "catalog/shop_window/slide_window.h"
#include "core/client_settings.h"
#include "core/data_module.h"
#include "core/win1251_codec.h"
#include "journey_program.h"
#include "main_window/form_main.h"
#include "main_window/status_line.h"
#include "storage/win1251_case.h"

namespace torvix::journeys {
namespace {

using catalog::CatalogueGrid;

CatalogueGrid* showPricePage(JourneyProgram& program, const QString& caption) {
    clickTab(named<QTabWidget>(&program.window(), QStringLiteral("PanelFilter")), caption);
    settle();
    return named<CatalogueGrid>(&program.window(), caption == QLatin1String("OUTLET")
                                                       ? QStringLiteral("DBGridEhPriceList2")
                                                       : QStringLiteral("DBGridEhPriceList1"));
}

QString cellText(const CatalogueGrid* grid, int row, const QString& field) {
    return grid->model()->index(row, grid->catalogueModel()->columnOfField(field)).data().toString();
}

// Whether every shown row has the text in the column, letter case aside.
bool everyRowHas(const CatalogueGrid* grid, const QString& field, const QString& text) {
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        if (!cellText(grid, row, field).contains(text, Qt::CaseInsensitive)) return false;
    return true;
}

// What the pointer resting there shows as a tooltip ("" for none).
QString tooltipAt(QWidget* widget, const QPoint& at) {
    QToolTip::hideText();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 1000)) << "the last tooltip hides";
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// Drags a border with the mouse: pressed at `from`, moved by `by`, released.
void drag(QWidget* widget, const QPoint& from, const QPoint& by) {
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
    const QPoint to = from + by;
    QMouseEvent move(QEvent::MouseMove, to, widget->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
    settle();
}

// The right border of a column's title.
QPoint titleBorder(QHeaderView* header, int column) {
    return {header->sectionViewportPosition(column) + header->sectionSize(column) - 1, 5};
}

TEST(CatalogueJourney, AHomeWithoutDescriptionsShowsEveryPageAndSaysSoOnce) {
    JourneyProgram program;
    ASSERT_TRUE(QFile::remove(program.dataFile(QStringLiteral("Comments.d"))));
    program.modals().thenBox(QStringLiteral("Описания товаров не прочитаны"), QStringLiteral("OK"));
    program.start();
    auto* pages = named<QTabWidget>(&program.window(), QStringLiteral("PanelFilter"));
    for (const QString& page : {QStringLiteral("Общий прайс"), QStringLiteral("OUTLET")}) {
        clickTab(pages, page);
        settle();
    }
    clickTab(pages, pages->tabText(main_window::TFormMain::ShopWindow));
    settle();
    program.modals().expectAllAnswered("the price pages and the shop window without Comments.d");

    for (const QString& grid : {QStringLiteral("DBGridEhPriceList1"), QStringLiteral("DBGridEhPriceList2")}) {
        auto* view = named<QTableView>(&program.window(), grid);
        EXPECT_GT(view->model()->rowCount(), 0) << grid.toStdString();
        EXPECT_FALSE(view->grab().isNull());
    }
}

// The sort marker at the right end of a column's title, as drawn: how many
// dark pixels its top and its bottom row have (a marker pointing down is
// widest at the top). Nothing drawn gives {0, 0}.
std::pair<int, int> markerEdges(catalog::CatalogueGrid* grid, const QString& field) {
    QHeaderView* header = grid->horizontalHeader();
    const int column = grid->catalogueModel()->columnOfField(field);
    const int titleBottom = named<QComboBox>(grid, QStringLiteral("filter") + field)->y();
    const QImage drawn = header->grab().toImage();
    const int right = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
    std::vector<int> ink;
    for (int y = 0; y < titleBottom; ++y) {
        int dark = 0;
        for (int x = std::max(0, right - 14); x < right - 2; ++x) dark += qGray(drawn.pixel(x, y)) < 110;
        if (dark > 0) ink.push_back(dark);
    }
    return ink.empty() ? std::pair{0, 0} : std::pair{ink.front(), ink.back()};
}

TEST(CatalogueJourney, TheSortedColumnShowsItsDirection) {
    JourneyProgram program;
    program.start();
    clickTab(named<QTabWidget>(&program.window(), QStringLiteral("PanelFilter")),
             QStringLiteral("Общий прайс"));
    settle();
    auto* grid = named<catalog::CatalogueGrid>(&program.window(), QStringLiteral("DBGridEhPriceList1"));
    const auto [topAtStart, bottomAtStart] = markerEdges(grid, QStringLiteral("NAMEPRODUCT"));
    EXPECT_GT(topAtStart, bottomAtStart) << "sorted A to Z at start: the marker points down";

    QHeaderView* header = grid->horizontalHeader();
    const int name = grid->catalogueModel()->columnOfField(QStringLiteral("NAMEPRODUCT"));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(name) + header->sectionSize(name) / 2, 5));
    settle();
    const auto [top, bottom] = markerEdges(grid, QStringLiteral("NAMEPRODUCT"));
    EXPECT_LT(top, bottom) << "a click on the title turns the marker up";
}

TEST(CatalogueJourney, TheOrderPanelDraggedDownKeepsALineInView) {
    JourneyProgram program;
    program.start();
    clickTab(named<QTabWidget>(&program.window(), QStringLiteral("pgcOrders")), QStringLiteral("Моя Заявка"));
    QSplitterHandle* handle = named<QSplitter>(&program.window(), QStringLiteral("Splitter"))->handle(1);
    drag(handle, handle->rect().center(), QPoint(0, 2000));

    auto* view = named<QTableView>(&program.window(), QStringLiteral("DBGridEhOrder1View"));
    EXPECT_GE(view->viewport()->height(), view->verticalHeader()->defaultSectionSize());
}

TEST(CatalogueJourney, ColumnsFitTheWindowTheUserResizesThemAndTheCellsFollow) {
    JourneyProgram program;
    program.start();
    CatalogueGrid* grid = showPricePage(program, QStringLiteral("Общий прайс"));
    QHeaderView* header = grid->horizontalHeader();
    const catalog::CatalogueModel* model = grid->catalogueModel();
    const int name = model->columnOfField(QStringLiteral("NAMEPRODUCT"));
    const int applies = model->columnOfField(QStringLiteral("PRIMENYAEMOST"));
    ASSERT_GE(applies, 0);

    // Every column in sight at 1280 pixels, the last one ending at the edge.
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << "no horizontal scrolling";
    EXPECT_EQ(header->length(), grid->viewport()->width());
    for (int column = 0; column < header->count(); ++column)
        EXPECT_GE(header->sectionSize(column), 50) << column;

    // What is cut short shows in whole under the pointer; what fits shows no tooltip.
    const int pack = model->columnOfField(QStringLiteral("BAMOUNTPRODUCT"));
    EXPECT_EQ(tooltipAt(header->viewport(), QPoint(header->sectionViewportPosition(pack) + 5, 5)),
              QStringLiteral("Кол-во в упаковке"));
    EXPECT_EQ(tooltipAt(header->viewport(), QPoint(header->sectionViewportPosition(name) + 5, 5)), QString());
    int longest = 0;
    for (int row = 0; row < 40; ++row)
        if (cellText(grid, row, QStringLiteral("NAMEPRODUCT")).size() >
            cellText(grid, longest, QStringLiteral("NAMEPRODUCT")).size())
            longest = row;
    const QString longName = cellText(grid, longest, QStringLiteral("NAMEPRODUCT"));
    const QRect nameCell = grid->visualRect(model->index(longest, name));
    if (grid->fontMetrics().horizontalAdvance(longName) > nameCell.width()) {
        EXPECT_EQ(tooltipAt(grid->viewport(), nameCell.center()), longName);
    }

    // The name column dragged wider: the others keep their room, the grid scrolls.
    const int nameWidth = header->sectionSize(name);
    drag(header->viewport(), titleBorder(header, name), QPoint(300, 0));
    EXPECT_EQ(header->sectionSize(name), nameWidth + 300);
    EXPECT_GT(grid->horizontalScrollBar()->maximum(), 0);

    // The rows dragged taller: all of them.
    QHeaderView* rows = grid->verticalHeader();
    const int rowHeight = rows->sectionSize(0);
    drag(rows->viewport(), QPoint(5, rows->sectionViewportPosition(0) + rowHeight - 1), QPoint(0, 10));
    EXPECT_EQ(rows->sectionSize(0), rowHeight + 10);
    EXPECT_EQ(rows->sectionSize(grid->model()->rowCount() - 1), rowHeight + 10);

    // Scrolled to the right end, the cell under "Применяемость" filters that column.
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    settle();
    const QRect title(header->sectionViewportPosition(applies), 0, header->sectionSize(applies), 1);
    ASSERT_GT(title.center().x(), 0);
    ASSERT_LT(title.center().x(), header->viewport()->width());
    QWidget* under = header->viewport()->childAt(title.center().x(), header->height() - 5);
    ASSERT_NE(under, nullptr);
    auto* cell = qobject_cast<QComboBox*>(under) ? qobject_cast<QComboBox*>(under)
                                                 : qobject_cast<QComboBox*>(under->parentWidget());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->objectName(), QStringLiteral("filterPRIMENYAEMOST"));
    const QString word = cellText(grid, 0, QStringLiteral("PRIMENYAEMOST")).section(QLatin1Char(' '), 0, 0);
    ASSERT_FALSE(word.isEmpty());
    const int all = grid->model()->rowCount();
    typeText(cell, word);
    settle(20);  // no pause to wait out: the list follows the typing
    EXPECT_LT(grid->model()->rowCount(), all);
    EXPECT_TRUE(everyRowHas(grid, QStringLiteral("PRIMENYAEMOST"), word));

    // Both kept for the next start, on both price lists.
    program.restart();
    for (const QString& page : {QStringLiteral("OUTLET"), QStringLiteral("Общий прайс")}) {
        CatalogueGrid* again = showPricePage(program, page);
        EXPECT_EQ(again->horizontalHeader()->sectionSize(name), nameWidth + 300) << page.toStdString();
        EXPECT_EQ(again->verticalHeader()->sectionSize(0), rowHeight + 10) << page.toStdString();
    }
}

TEST(CatalogueJourney, AFilterDropDownListsTheColumnsValuesReadably) {
    JourneyProgram program;
    program.start();
    CatalogueGrid* grid = showPricePage(program, QStringLiteral("Общий прайс"));
    auto* cell = named<QComboBox>(grid, QStringLiteral("filterNAMEPRODUCT"));
    std::set<QString> names;
    for (const DemoProduct& product : program.products(QStringLiteral("OUTLET=0")))
        names.insert(product.name.trimmed());

    // Another column's filter narrows the list, not the drop-down's choices.
    auto* codeCell = named<QComboBox>(grid, QStringLiteral("filterPRODUCTID"));
    typeText(codeCell, QStringLiteral("12"));
    settle();
    ASSERT_LT(grid->model()->rowCount(), static_cast<int>(names.size()));

    cell->setFocus();
    press(cell, Qt::Key_F4);
    QAbstractItemView* list = cell->view();
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); })) << "F4 opens the drop-down";
    EXPECT_EQ(list->model()->rowCount(), static_cast<int>(names.size()))
        << "each general product's name once, whatever the filters";
    for (int row = 1; row < list->model()->rowCount(); ++row) {
        const std::string before =
            core::win1251::fromQString(list->model()->index(row - 1, 0).data().toString());
        const std::string entry = core::win1251::fromQString(list->model()->index(row, 0).data().toString());
        ASSERT_LE(storage::win1251::compare(before, entry, true), 0)
            << "in the list's order, letter case aside";
    }
    EXPECT_EQ(list->font().family(), grid->font().family()) << "in the cells' font, not the titles'";
    EXPECT_FALSE(list->font().bold());
    EXPECT_EQ(list->textElideMode(), Qt::ElideRight);
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex entry = list->model()->index(row, 0);
        const QString text = entry.data().toString();
        list->scrollTo(entry);
        const QRect at = list->visualRect(entry);
        if (list->fontMetrics().horizontalAdvance(text) <= at.width()) continue;
        EXPECT_EQ(tooltipAt(list->viewport(), at.center()), text) << "a long entry shows whole";
        break;
    }

    // Choosing an entry applies the filter at once.
    press(list, Qt::Key_Escape);
    retype(codeCell, QString());
    settle();
    cell->setFocus();
    press(cell, Qt::Key_F4);
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }));
    const QString text = list->model()->index(3, 0).data().toString();
    clickListEntry(list, 3);
    settle();
    EXPECT_GT(grid->model()->rowCount(), 0);
    EXPECT_TRUE(everyRowHas(grid, QStringLiteral("NAMEPRODUCT"), text));
}

// A filter that leaves no product keeps the titles above the filter cells.
TEST(CatalogueJourney, AnEmptyListKeepsItsTitlesAndCells) {
    JourneyProgram program;
    program.start();
    CatalogueGrid* grid = showPricePage(program, QStringLiteral("Общий прайс"));
    auto* cell = named<QComboBox>(grid, QStringLiteral("filterPRODUCTID"));
    const QRect before = cell->geometry();
    for (const QChar digit : QStringLiteral("9999999")) {  // as a person types, the list following
        typeText(cell, digit);
        settle();
    }
    ASSERT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(cell->y(), before.y());
    EXPECT_EQ(cell->height(), before.height());
    EXPECT_EQ(grid->horizontalHeader()->height(), before.bottom() + 1);
}

// A double click on a tile brings the product's price page to the front on
// the product, and adds it; a filter hiding it there is said in the status line.
TEST(CatalogueJourney, ATileDoubleClickedShowsItsProductInItsPriceList) {
    JourneyProgram program;
    program.start();
    program.signIn(QStringLiteral("1001"), QStringLiteral("demo1001"));
    auto* pages = named<QTabWidget>(&program.window(), QStringLiteral("PanelFilter"));
    auto* tiles = named<QTableView>(&program.window(), QStringLiteral("StringGrid2"));
    ASSERT_EQ(pages->currentIndex(), main_window::TFormMain::ShopWindow);
    ASSERT_GT(tiles->model()->columnCount(), 1);
    const auto addTile = [&](int column) {
        program.modals().then([](QWidget* dialog) {
            retype(named<QSpinBox>(dialog, QStringLiteral("RxSpinEditAmount")), QStringLiteral("1"));
            click(named<QAbstractButton>(dialog, QStringLiteral("Button1")));
        });
        doubleClickCell(tiles, 0, column);
        program.modals().expectAllAnswered("adding from a tile");
        const std::vector<StoredLine> lines = program.storedLines();
        return lines.empty() ? std::int64_t{0} : lines.back().productId;
    };
    const auto pageOf = [&](std::int64_t code) {
        return program.products(QStringLiteral("PRODUCTID=%1").arg(code)).at(0).outlet
                   ? main_window::TFormMain::OutletPrice
                   : main_window::TFormMain::GeneralPrice;
    };

    // No price page opened yet.
    const std::int64_t first = addTile(0);
    ASSERT_NE(first, 0);
    EXPECT_EQ(pages->currentIndex(), pageOf(first));
    CatalogueGrid* grid = program.window().currentGrid();
    EXPECT_EQ(cellText(grid, grid->currentIndex().row(), QStringLiteral("PRODUCTID")).toLongLong(), first);

    // Both price lists filtered to nothing.
    for (const QString& page : {QStringLiteral("Общий прайс"), QStringLiteral("OUTLET")}) {
        CatalogueGrid* shown = showPricePage(program, page);
        typeText(named<QComboBox>(shown, QStringLiteral("filterNAMEPRODUCT")), QStringLiteral("нет такого"));
        settle();
        ASSERT_EQ(shown->model()->rowCount(), 0);
    }
    clickTab(pages, pages->tabText(main_window::TFormMain::ShopWindow));
    settle();
    const std::int64_t second = addTile(1);
    ASSERT_NE(second, first);
    EXPECT_EQ(pages->currentIndex(), pageOf(second));
    const auto* status = dynamic_cast<const main_window::StatusLine*>(
        findNamed(&program.window(), pageOf(second) == main_window::TFormMain::OutletPrice
                                         ? QStringLiteral("StatusBar1")
                                         : QStringLiteral("StatusBar")));
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->panel(1).contains(QStringLiteral("скрыт фильтром")))
        << status->panel(1).toStdString();
}

TEST(CatalogueJourney, TheSlideTakesTheKeysAndTheGridBehindStaysPut) {
    JourneyProgram program;
    program.start();
    const QStringList photos =
        QDir(program.home() + QStringLiteral("/FOTO")).entryList({QStringLiteral("F*.jpg")});
    ASSERT_FALSE(photos.isEmpty());
    CatalogueGrid* grid = showPricePage(program, QStringLiteral("Общий прайс"));
    QString code;
    for (const QString& photo : photos) {
        code = photo.mid(1).chopped(4);
        if (!program.products(QStringLiteral("PRODUCTID=%1 AND OUTLET=0").arg(code)).empty()) break;
    }
    typeText(named<QComboBox>(grid, QStringLiteral("filterPRODUCTID")), code);
    settle();
    ASSERT_GE(grid->model()->rowCount(), 1);
    clickCell(grid, 0, grid->catalogueModel()->columnOfField(QStringLiteral("NAMEPRODUCT")));
    const QModelIndex before = grid->currentIndex();

    press(grid, Qt::Key_Return, Qt::ControlModifier);
    settle();
    QPointer<QWidget> slide = catalog::openSlide();
    ASSERT_FALSE(slide.isNull());
    EXPECT_EQ(QApplication::activeWindow(), slide.data()) << "the slide has the keyboard";

    // A key as the keyboard delivers it: to whatever has the focus.
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Down);
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(slide.isNull()) << "the key closed the slide";
    EXPECT_EQ(grid->currentIndex(), before) << "and did not move the grid";
}

TEST(CatalogueJourney, SettlementsShowMoneyWithTwoDecimalsAndTheNewestRow) {
    JourneyProgram program;
    program.start();
    program.signIn(QStringLiteral("1001"), QStringLiteral("demo1001"));
    clickTab(named<QTabWidget>(&program.window(), QStringLiteral("PanelFilter")),
             QStringLiteral("Взаиморасчеты"));
    settle();
    auto* refresh = named<QAbstractButton>(&program.window(), QStringLiteral("ButtonV"));
    ASSERT_TRUE(refresh->isEnabled());
    click(refresh);
    auto* grid = named<QTableView>(&program.window(), QStringLiteral("settlementsGrid"));
    ASSERT_TRUE(QTest::qWaitFor([grid] { return grid->model()->rowCount() > 0; })) << "the statements arrive";
    const int rows = grid->model()->rowCount();
    ASSERT_GT(rows, 1);
    EXPECT_EQ(grid->currentIndex().row(), rows - 1) << "on the newest statement";
    // A sum the table holds as zero is stored as none and shows empty.
    const QRegularExpression money(QStringLiteral("^(-?\\d+[,.]\\d\\d)?$"));
    for (int column = 2; column <= 6; ++column)
        for (int row = 0; row < rows; ++row) {
            const QString text = grid->model()->index(row, column).data().toString();
            EXPECT_TRUE(money.match(text).hasMatch())
                << grid->model()->headerData(column, Qt::Horizontal).toString().toStdString() << ": "
                << text.toStdString();
        }
}

// The desktop puts the program's display name after every window caption:
// the program has a name of its own and no display name apart from it.
TEST(CatalogueJourney, TheWindowCaptionIsTheCatalogueCaptionAlone) {
    app::nameProgram();
    EXPECT_EQ(QApplication::applicationDisplayName(), QStringLiteral("Заказ для ГК КВТ"));
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("проба"));
    EXPECT_EQ(QApplication::applicationDisplayName(), QStringLiteral("проба"))
        << "no display name of its own";
    QCoreApplication::setApplicationName(name);
}

}  // namespace
}  // namespace torvix::journeys
