// Browsing the catalogue: the price lists and the shop window as they are
// drawn, with the files a home may lack.
#include <gtest/gtest.h>

#include <QFile>
#include <QTabWidget>
#include <QTableView>

#include "catalog/catalogue_grid.h"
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

}  // namespace
}  // namespace torvix::journeys
