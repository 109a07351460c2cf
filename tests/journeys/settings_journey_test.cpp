// The settings window: what the user chooses there, where it shows, and that
// it is still so at the next start.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <tuple>

#include "catalog/price_list/catalogue_grid.h"
#include "catalog/price_list/catalogue_model.h"
#include "journey_program.h"
#include "main_window/form_main.h"

namespace torvix::journeys {
namespace {

// The captions of a menu's items that are shown.
QStringList shownItems(const QMenu* menu) {
    QStringList captions;
    // Hidden actions and separators are skipped, so only the captions a user actually sees are
    // compared.
    for (const QAction* action : menu->actions())
        if (action->isVisible() && !action->isSeparator()) captions << action->text();
    return captions;
}

const QMenu* mainMenu(main_window::TFormMain& window, const QString& caption) {
    for (const QAction* action : window.menuBar()->actions())
        if (action->text().trimmed() == caption) return action->menu();
    ADD_FAILURE() << "no menu " << caption.toStdString();
    return nullptr;
}

TEST(SettingsJourney, AHiddenPriceColumnStaysHiddenAfterARestart) {
    JourneyProgram program;
    program.start();
    // The settings answer is queued here; triggering ActionParams below opens the dialog it
    // handles.
    program.modals().then([](QWidget* settings) {
        auto* columns = named<QListWidget>(settings, QStringLiteral("LBPriceFields"));
        const QList<QListWidgetItem*> weight = columns->findItems(QStringLiteral("Вес"), Qt::MatchExactly);
        ASSERT_EQ(weight.size(), 1);
        // Clicking the row selects the item, and Space then toggles its check box off.
        clickCell(columns, columns->row(weight[0]), 0);
        press(columns, Qt::Key_Space);
        EXPECT_EQ(weight[0]->checkState(), Qt::Unchecked);
        click(named<QAbstractButton>(settings, QStringLiteral("OKBtn")));
    });
    namedAction(&program.window(), QStringLiteral("ActionParams"))->trigger();
    program.modals().expectAllAnswered("hiding the weight column");

    // The grid is built again after the restart, so a negative column for VEIGHT shows the choice
    // was stored. NAMEPRODUCT staying present shows the grid did load.
    program.restart();
    clickTab(named<QTabWidget>(&program.window(), QStringLiteral("PanelFilter")),
             QStringLiteral("Общий прайс"));
    settle();
    const auto* grid = named<catalog::CatalogueGrid>(&program.window(), QStringLiteral("DBGridEhPriceList1"));
    EXPECT_LT(grid->catalogueModel()->columnOfField(QStringLiteral("VEIGHT")), 0)
        << "hidden after the restart";
    EXPECT_GE(grid->catalogueModel()->columnOfField(QStringLiteral("NAMEPRODUCT")), 0);
}

// The first account chosen: the tool bar's "Сервис" drops the update check,
// the main menu's "Сервис" keeps it.
TEST(SettingsJourney, TheMainMenuKeepsTheUpdateCheckForTheFirstAccount) {
    JourneyProgram program;
    program.start();
    program.signIn(QStringLiteral("1001"), QStringLiteral("demo1001"));

    const QMenu* menu = mainMenu(program.window(), QStringLiteral("Сервис"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(shownItems(menu).contains(QStringLiteral("Проверить обновления")));
    // The tool bar's drop-down is checked separately from the main menu, because the two are
    // expected to differ.
    const QMenu* dropDown = named<QToolButton>(&program.window(), QStringLiteral("serviceDropDown"))->menu();
    ASSERT_NE(dropDown, nullptr);
    EXPECT_FALSE(shownItems(dropDown).contains(QStringLiteral("Проверить обновления")));
    EXPECT_TRUE(shownItems(dropDown).contains(QStringLiteral("Загрузка обновлений с сайта")));
}

// Closing keeps a chosen price kind only for the first account of the list:
// for another one the choice is shown but not offered, and says why.
TEST(SettingsJourney, ThePriceKindIsOfferedOnlyWhereClosingKeepsIt) {
    JourneyProgram program;
    program.start();
    program.signIn(QStringLiteral("1001"), QStringLiteral("demo1001"));
    // Signing in as 2001 after 1001 makes 2001 the second account of the list.
    program.signIn(QStringLiteral("2001"), QStringLiteral("demo2001"));

    // Opens the settings, reads whether the price-kind box is visible, whether it is enabled and
    // what its tooltip says, then closes with OK. The values are captured by reference and filled
    // while the dialog is being answered.
    const auto priceKind = [&program] {
        bool shown = false, offered = false;
        QString hint;
        program.modals().then([&](QWidget* settings) {
            auto* kind = named<QComboBox>(settings, QStringLiteral("ComboBoxSaleType"));
            shown = kind->isVisible();
            offered = kind->isEnabled();
            hint = kind->toolTip();
            click(named<QAbstractButton>(settings, QStringLiteral("OKBtn")));
        });
        namedAction(&program.window(), QStringLiteral("ActionParams"))->trigger();
        program.modals().expectAllAnswered("looking at the price kind");
        return std::tuple{shown, offered, hint};
    };
    const auto [shown, offered, hint] = priceKind();
    EXPECT_TRUE(shown) << "a representative's account shows the price kind";
    EXPECT_FALSE(offered) << "the representative is the second account of the list";
    EXPECT_EQ(hint, QStringLiteral("Вид расценки выбирается только для первого клиента в списке"));
}

}  // namespace
}  // namespace torvix::journeys
