// Browsing the catalogue: the price lists and the shop window as they are
// drawn, with the files a home may lack.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "catalog/catalogue_grid.h"
#include "catalog/catalogue_model.h"
#include "catalog/form_main.h"
#include "journey_program.h"

namespace torvix::journeys {
namespace {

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
    clickTab(pages, pages->tabText(catalog::TFormMain::ShopWindow));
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
    const QPoint from = handle->rect().center();
    const QPoint to = from + QPoint(0, 2000);
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent drag(QEvent::MouseMove, to, handle->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(handle, &drag);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, to);
    settle();

    auto* view = named<QTableView>(&program.window(), QStringLiteral("DBGridEhOrder1View"));
    EXPECT_GE(view->viewport()->height(), view->verticalHeader()->defaultSectionSize());
}

}  // namespace
}  // namespace torvix::journeys
