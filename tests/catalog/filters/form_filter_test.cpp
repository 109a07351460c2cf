// The filter window driven offscreen over a catalogue made here: the boxes
// apply at once, the close buttons, the group list and the toolbar caption.
#include "catalog/filters/form_filter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include "core/table_schemas.h"
#include "core/win1251_codec.h"
#include "storage/store_table.h"

namespace torvix::catalog {
namespace {

class FilterWindow : public ::testing::Test {
protected:
    // Writes product.d with seven SNAMEGROUP values: an empty one, an all-blank one, "Свечи" with
    // blanks around it, and a repeated "Масла". Save writes the file out because the form is given
    // only catalogueFile, and this local table is destroyed when SetUp ends.
    void SetUp() override {
        storage::TStoreTable table;
        table.setTableName(catalogueFile.toStdString());
        table.fieldDefs = core::schemas::catalogue();
        table.CreateTable();
        table.open();
        int id = 0;
        for (const char* group : {"Свечи", "Масла", "", "  Свечи  ", "Фильтры", "   ", "Масла"}) {
            table.append();
            table.fieldByName("PRODUCTID").setInteger(++id);
            table.fieldByName("SNAMEGROUP").setString(core::win1251::fromQString(QString::fromUtf8(group)));
            table.post();
        }
        table.Save();
    }

    // Builds the form over the fixture's shared filter. It counts filterChanged emissions in
    // applications and keeps the last caption that captionChanged sends. The form is shown so that
    // isVisible and button clicks behave as they do on screen.
    std::unique_ptr<TForm2> open() {
        auto form = std::make_unique<TForm2>(filter, catalogueFile, QStringLiteral("Прайс от 01.12.2026"));
        QObject::connect(form.get(), &TForm2::filterChanged, [this] { ++applications; });
        QObject::connect(form.get(), &TForm2::captionChanged,
                         [this](const QString& shownCaption) { caption = shownCaption; });
        form->show();
        return form;
    }

    // Page 0 holds the check boxes and the memo, and page 1 holds the group list, as the first
    // test's tab texts confirm.
    static QWidget* page(TForm2& form, int index) { return form.findChild<QTabWidget*>()->widget(index); }

    // Looks only on page 0 and matches the caption exactly. On a miss it records a non-fatal
    // failure and returns null.
    static QCheckBox* box(TForm2& form, const char* caption) {
        for (QCheckBox* box : page(form, 0)->findChildren<QCheckBox*>())
            if (box->text() == QString::fromUtf8(caption)) return box;
        ADD_FAILURE() << "no box " << caption;
        return nullptr;
    }

    // Clicks the first button on the given page whose text matches. The return only leaves the
    // loop, because click() returns void.
    static void press(TForm2& form, int pageIndex, const char* caption) {
        for (QPushButton* button : page(form, pageIndex)->findChildren<QPushButton*>()) {
            if (button->text() == QString::fromUtf8(caption)) return button->click();
        }
        ADD_FAILURE() << "no button " << caption;
    }

    static QListWidget& groups(TForm2& form) { return *form.findChild<QListWidget*>(); }

    // With tickedOnly false it returns every row in list order. With tickedOnly true it returns
    // only the checked rows, still in list order.
    static QStringList groupTexts(TForm2& form, bool tickedOnly) {
        QStringList texts;
        for (int row = 0; row < groups(form).count(); ++row) {
            const QListWidgetItem* item = groups(form).item(row);
            if (!tickedOnly || item->checkState() == Qt::Checked) texts << item->text();
        }
        return texts;
    }

    std::vector<int> slotValues() const {
        std::vector<int> slotValues;
        for (int i = 0; i < AttributeFilter::kSlotCount; ++i) slotValues.push_back(filter.slot(i));
        return slotValues;
    }

    // dir must come before catalogueFile, because catalogueFile's initialiser calls dir.filePath
    // and members are initialised in declaration order.
    QTemporaryDir dir;
    QString catalogueFile = dir.filePath("product.d");
    AttributeFilter filter;
    int applications = 0;
    // The caption starts as "untouched", so a test can tell whether captionChanged was ever sent.
    QString caption = QStringLiteral("untouched");
};

TEST_F(FilterWindow, ShowsBothPagesWithTheGroupsOfTheCatalogue) {
    auto form = open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Фильтр"));
    // Neither the close button hint nor the system menu hint is set, so the window can only be
    // closed through its own buttons.
    EXPECT_FALSE(form->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint));
    const QTabWidget* tabs = form->findChild<QTabWidget*>();
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Фильтр по признакам"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Множественный фильтр  по товарным группам"));

    QStringList captions;
    for (const QCheckBox* box : page(*form, 0)->findChildren<QCheckBox*>()) {
        captions << box->text();
        EXPECT_FALSE(box->icon().isNull()) << box->text().toStdString();
        EXPECT_FALSE(box->isChecked());
    }
    EXPECT_EQ(captions, (QStringList{"Снижение цены", "Повышение цены", "Товар месяца", "Акция", "Есть фото",
                                     "Есть описание товара", "Новинка", "Сезонный товар"}));
    const auto* memo = page(*form, 0)->findChild<QPlainTextEdit*>();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Прайс от 01.12.2026"));
    EXPECT_TRUE(memo->isReadOnly());

    EXPECT_EQ(page(*form, 1)->findChild<QLabel*>()->text(), QStringLiteral("Товарные группы"));
    // Each trimmed name the query gives, blanks left out, in the query's order.
    EXPECT_EQ(groupTexts(*form, false), (QStringList{"Свечи", "Масла", "Свечи", "Фильтры"}));
    EXPECT_TRUE(groupTexts(*form, true).isEmpty());
    EXPECT_EQ(applications, 0);
}

// Each click applies at once: two clicks send filterChanged twice. Ticking sets slot 2 to 0 and
// slot 5 to 5, and slot 0 drops to 254. Unticking both brings back 255 in slot 0 and 254 in every
// other slot, the same state a window with nothing ticked leaves.
TEST_F(FilterWindow, ABoxAppliesAtOnce) {
    auto form = open();
    box(*form, "Снижение цены")->click();
    box(*form, "Акция")->click();
    EXPECT_EQ(slotValues(), (std::vector<int>{254, 254, 0, 254, 254, 5, 254, 254, 254, 254}));
    EXPECT_EQ(applications, 2);
    EXPECT_EQ(caption, QStringLiteral("Фильтр(!)"));

    box(*form, "Снижение цены")->click();
    box(*form, "Акция")->click();
    EXPECT_EQ(slotValues(), (std::vector<int>{255, 254, 254, 254, 254, 254, 254, 254, 254, 254}));
    EXPECT_EQ(applications, 4);
    EXPECT_EQ(caption, QStringLiteral("Фильтр"));
}

// On page 0, abort unticks both boxes and also drops the group given before opening, yet the
// window stays open.
TEST_F(FilterWindow, AbortOnTheMarksPageClearsMarksAndGroupsAndStays) {
    filter.setGroups({QStringLiteral("Масла")});
    auto form = open();
    box(*form, "Новинка")->click();
    box(*form, "Есть фото")->click();
    press(*form, 0, "Отменить");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(slotValues(), (std::vector<int>{255, 254, 254, 254, 254, 254, 254, 254, 254, 254}));
    EXPECT_FALSE(box(*form, "Новинка")->isChecked());
    EXPECT_FALSE(box(*form, "Есть фото")->isChecked());
    EXPECT_TRUE(filter.groups().isEmpty());
    EXPECT_TRUE(groupTexts(*form, true).isEmpty());
    EXPECT_EQ(caption, QStringLiteral("Фильтр"));
}

// On page 1, abort clears only the groups. Slot 9 keeps 9 and the seasonal box stays ticked, so
// the caption still carries "(!)".
TEST_F(FilterWindow, AbortOnTheGroupsPageClearsOnlyTheGroups) {
    filter.setGroups({QStringLiteral("Фильтры")});
    auto form = open();
    box(*form, "Сезонный товар")->click();
    form->findChild<QTabWidget*>()->setCurrentIndex(1);
    EXPECT_EQ(groupTexts(*form, true), QStringList{"Фильтры"});
    press(*form, 1, "Отменить");
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(filter.groups().isEmpty());
    EXPECT_TRUE(groupTexts(*form, true).isEmpty());
    EXPECT_EQ(filter.slot(9), 9);
    EXPECT_TRUE(box(*form, "Сезонный товар")->isChecked());
    EXPECT_EQ(caption, QStringLiteral("Фильтр(!)"));
}

// List items 3 and 1 are "Фильтры" and "Масла". The filter receives them in list order, not in the
// order they were ticked. Apply sends filterChanged once, accepts the dialog and leaves slot 0 at
// 255.
TEST_F(FilterWindow, ApplyTakesTheTickedGroupsAndCloses) {
    auto form = open();
    form->findChild<QTabWidget*>()->setCurrentIndex(1);
    groups(*form).item(3)->setCheckState(Qt::Checked);
    groups(*form).item(1)->setCheckState(Qt::Checked);
    press(*form, 1, "Применить");
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(filter.groups(), (QStringList{"Масла", "Фильтры"}));
    EXPECT_EQ(filter.slot(0), 255);
    EXPECT_EQ(applications, 1);
    EXPECT_EQ(caption, QStringLiteral("Фильтр(!)"));
}

// On both pages, the tick placed on "Масла" is dropped. The groups stay as they were set before
// opening, and filterChanged is never sent in either round.
TEST_F(FilterWindow, ExitAndCloseLeaveTheFilterAsItWas) {
    for (const auto& [pageIndex, button] : {std::pair{1, "Выход"}, std::pair{0, "Закрыть"}}) {
        filter.setGroups({QStringLiteral("Свечи")});
        auto form = open();
        form->findChild<QTabWidget*>()->setCurrentIndex(pageIndex);
        groups(*form).item(1)->setCheckState(Qt::Checked);
        press(*form, pageIndex, button);
        EXPECT_FALSE(form->isVisible()) << button;
        EXPECT_EQ(filter.groups(), QStringList{"Свечи"}) << button;
        EXPECT_EQ(applications, 0) << button;
        EXPECT_EQ(caption, QStringLiteral("Фильтр(!)")) << button;
    }
}

// The first form lives in its own block, so it is destroyed before the second one opens. The
// second form reads the earlier choices only from the shared filter.
TEST_F(FilterWindow, ReopenedItShowsTheChoicesMadeBefore) {
    {
        auto form = open();
        box(*form, "Повышение цены")->click();
        box(*form, "Есть описание товара")->click();
        groups(*form).item(0)->setCheckState(Qt::Checked);
        form->findChild<QTabWidget*>()->setCurrentIndex(1);
        press(*form, 1, "Применить");
    }
    auto form = open();
    QStringList ticked;
    for (const QCheckBox* box : page(*form, 0)->findChildren<QCheckBox*>())
        if (box->isChecked()) ticked << box->text();
    EXPECT_EQ(ticked, (QStringList{"Повышение цены", "Есть описание товара"}));
    // The same name twice in the list: both entries show it chosen.
    EXPECT_EQ(groupTexts(*form, true), (QStringList{"Свечи", "Свечи"}));
}

}  // namespace
}  // namespace torvix::catalog
