// The attribute and group choices as the filter window writes and reads
// them, the toolbar caption, and what closing the window does.
#include "catalog/filters/attribute_filter.h"

#include <gtest/gtest.h>

namespace torvix::catalog {
namespace {

// Reads the slots by index from 0 up to kSlotCount; the starting test expects ten of them.
std::vector<int> slotsOf(const AttributeFilter& filter) {
    std::vector<int> slotValues;
    for (int i = 0; i < AttributeFilter::kSlotCount; ++i) slotValues.push_back(filter.slot(i));
    return slotValues;
}

// Builds a state array indexed by each box's enum value, with only the listed boxes set to true.
BoxStates boxes(std::initializer_list<AttributeBox> ticked) {
    BoxStates states{};
    for (AttributeBox box : ticked) states[static_cast<int>(box)] = true;
    return states;
}

TEST(AttributeFilter, StartsWithEverySlotOff) {
    AttributeFilter filter;
    // Before anything is applied, every slot holds 255 and no box is ticked.
    EXPECT_EQ(slotsOf(filter), std::vector<int>(10, 255));
    EXPECT_FALSE(filter.inForce());
    EXPECT_EQ(filter.tickedBoxes(), BoxStates{});
}

// Applying a single box writes one value into one slot and 254 into every other slot, slot 0
// included; ticked boxes are read back from those slots.
TEST(AttributeFilter, EachBoxWritesItsValueIntoItsSlot) {
    struct Case {
        AttributeBox box;
        std::vector<int> slotValues;
    };
    const std::vector<Case> cases = {
        {AttributeBox::PriceLowered, {254, 254, 0, 254, 254, 254, 254, 254, 254, 254}},
        {AttributeBox::PriceRaised, {254, 254, 254, 1, 254, 254, 254, 254, 254, 254}},
        {AttributeBox::ProductOfTheMonth, {254, 254, 254, 254, 4, 254, 254, 254, 254, 254}},
        {AttributeBox::Promotion, {254, 254, 254, 254, 254, 5, 254, 254, 254, 254}},
        {AttributeBox::HasPhoto, {254, 254, 254, 254, 254, 254, 6, 254, 254, 254}},
        {AttributeBox::HasDescription, {254, 254, 254, 254, 254, 254, 254, 7, 254, 254}},
        {AttributeBox::NewProduct, {254, 254, 254, 254, 254, 254, 254, 254, 2, 254}},
        {AttributeBox::Seasonal, {254, 254, 254, 254, 254, 254, 254, 254, 254, 9}},
    };
    for (const Case& c : cases) {
        AttributeFilter filter;
        filter.applyBoxes(boxes({c.box}));
        EXPECT_EQ(slotsOf(filter), c.slotValues) << static_cast<int>(c.box);
        // Opened again, the window ticks exactly that box.
        EXPECT_EQ(filter.tickedBoxes(), boxes({c.box})) << static_cast<int>(c.box);
    }
}

TEST(AttributeFilter, TickingAndUntickingLowerAndPromotion) {
    AttributeFilter filter;
    // Two ticked boxes return 2, and later none returns 0; either way slot 0 is left at 255 until
    // applyBoxes runs.
    EXPECT_EQ(filter.SetDeltaPriceIndex(boxes({AttributeBox::PriceLowered, AttributeBox::Promotion})), 2);
    EXPECT_EQ(filter.slot(0), 255);  // the summary is the application's, not SetDeltaPriceIndex's
    filter.applyBoxes(boxes({AttributeBox::PriceLowered, AttributeBox::Promotion}));
    EXPECT_EQ(slotsOf(filter), (std::vector<int>{254, 254, 0, 254, 254, 5, 254, 254, 254, 254}));
    EXPECT_EQ(filter.filterButtonCaption(), QStringLiteral("Фильтр(!)"));

    EXPECT_EQ(filter.SetDeltaPriceIndex({}), 0);
    filter.applyBoxes({});
    // Applying no boxes puts 255 back into slot 0 only, and every other slot stays at 254.
    EXPECT_EQ(slotsOf(filter), (std::vector<int>{255, 254, 254, 254, 254, 254, 254, 254, 254, 254}));
    EXPECT_EQ(filter.filterButtonCaption(), QStringLiteral("Фильтр"));
}

TEST(AttributeFilter, TheCaptionShowsAnyFilterInForce) {
    AttributeFilter filter;
    EXPECT_EQ(filter.filterButtonCaption(), QStringLiteral("Фильтр"));
    // Groups alone are enough to put "(!)" in the caption.
    filter.setGroups({QStringLiteral("Свечи")});
    EXPECT_EQ(filter.filterButtonCaption(), QStringLiteral("Фильтр(!)"));
    filter.clearGroups();
    filter.applyBoxes(boxes({AttributeBox::HasPhoto}));
    EXPECT_EQ(filter.filterButtonCaption(), QStringLiteral("Фильтр(!)"));
    // A reset turns the attributes off but keeps the groups.
    filter.setGroups({QStringLiteral("Свечи")});
    // After a reset the attributes are off, but the kept group still counts as a filter in force.
    filter.reset();
    EXPECT_EQ(filter.groups(), QStringList{QStringLiteral("Свечи")});
    EXPECT_TRUE(filter.inForce());
}

TEST(AttributeFilter, ClosingTheWindow) {
    using Groups = FilterWindowClosing::Groups;
    struct Case {
        FilterWindowResult result;
        bool marksPage;
        bool clearBoxes;
        Groups groups;
        bool keepOpen;
    };
    // Abort clears the groups and keeps the window open, and it clears the boxes only on the marks
    // page. Apply takes the ticked groups and closes; any other result keeps the groups and closes
    // on either page.
    const Case cases[] = {
        {FilterWindowResult::Abort, true, true, Groups::Clear, true},
        {FilterWindowResult::Abort, false, false, Groups::Clear, true},
        {FilterWindowResult::Apply, false, false, Groups::TakeTicked, false},
        {FilterWindowResult::Other, false, false, Groups::Keep, false},
        {FilterWindowResult::Other, true, false, Groups::Keep, false},
    };
    for (const Case& c : cases) {
        const FilterWindowClosing closing = closingFor(c.result, c.marksPage);
        const auto what = testing::Message()
                          << static_cast<int>(c.result) << " on marks page " << c.marksPage;
        EXPECT_EQ(closing.clearBoxes, c.clearBoxes) << what;
        EXPECT_EQ(closing.groups, c.groups) << what;
        EXPECT_EQ(closing.keepOpen, c.keepOpen) << what;
    }
}

}  // namespace
}  // namespace torvix::catalog
