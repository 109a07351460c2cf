/*
 * Holds the filter window's choices in ten byte slots and tests catalogue records against them.
 * Slot 0 says whether the boxes made attributes active, and slots 2 to 9 hold each box's ticked
 * value or not-chosen. accepts treats chosen attributes as alternatives and adds the products of
 * chosen groups. closingFor maps how the window closed onto what it then does.
 */
#include "catalog/filters/attribute_filter.h"

#include <algorithm>

#include "core/product_marks.h"

namespace torvix::catalog {
namespace {

// The value each box writes into its slot (box i, slot i + 2) when ticked:
// the mark codes of the kinds, the slot's own number for the rest.
constexpr std::array<std::uint8_t, kAttributeBoxCount> kTickedValue = {0, 1, 4, 5, 6, 7, 2, 9};
constexpr int kFirstBoxSlot = 2;

enum Bit : std::int64_t {
    kNewProduct = 0x01,
    kProductOfTheMonth = 0x02,
    kPriceRaised = 0x40,
    kPriceLowered = 0x80,
    kPromotion = 0x100,
};

}  // namespace

FilterWindowClosing closingFor(FilterWindowResult result, bool marksPageShown) {
    FilterWindowClosing closing;
    switch (result) {
        case FilterWindowResult::Apply:
            closing.groups = FilterWindowClosing::Groups::TakeTicked;
            break;
        case FilterWindowResult::Abort:
            // "Отменить" on the marks page clears the marks; either page's
            // "Отменить" then clears the groups, and the window stays.
            closing.clearBoxes = marksPageShown;
            closing.groups = FilterWindowClosing::Groups::Clear;
            closing.keepOpen = true;
            break;
        case FilterWindowResult::Other:
            break;
    }
    return closing;
}

void AttributeFilter::reset() {
    slots_.fill(kOff);
}

int AttributeFilter::SetDeltaPriceIndex(const BoxStates& ticked) {
    slots_[1] = kNotChosen;
    int count = 0;
    for (int box = 0; box < kAttributeBoxCount; ++box) {
        slots_[kFirstBoxSlot + box] = ticked[box] ? kTickedValue[box] : kNotChosen;
        count += ticked[box] ? 1 : 0;
    }
    return count;
}

void AttributeFilter::applyBoxes(const BoxStates& ticked) {
    // Slot 0 becomes not-chosen once any box is ticked; applyPriceColumnRule and inForce read it.
    slots_[0] = SetDeltaPriceIndex(ticked) > 0 ? kNotChosen : kOff;
}

BoxStates AttributeFilter::tickedBoxes() const {
    BoxStates ticked{};
    for (int box = 0; box < kAttributeBoxCount; ++box)
        ticked[box] = slots_[kFirstBoxSlot + box] == kTickedValue[box];
    return ticked;
}

void AttributeFilter::applyPriceColumnRule() {
    if (slots_[0] == kNotChosen) return;
    // Slots 0 to 5 are the active flag, slot 1 and the four price kinds; photo, description, new
    // and seasonal keep their values.
    std::fill(slots_.begin(), slots_.begin() + 6, kOff);
}

bool AttributeFilter::inForce() const {
    // Photo and description count on their own, even after applyPriceColumnRule has turned slot 0
    // off.
    return slots_[0] != kOff || slots_[6] < kNotChosen || slots_[7] < kNotChosen || !groups_.isEmpty();
}

QString AttributeFilter::filterButtonCaption() const {
    return inForce() ? QStringLiteral("Фильтр(!)") : QStringLiteral("Фильтр");
}

bool AttributeFilter::inChosenGroup(const QString& groupName) const {
    return groups_.contains(groupName.trimmed());
}

bool AttributeFilter::accepts(const ProductFacts& product, PhotoDirectory& photos,
                              DescriptionIndex& descriptions) const {
    // With slot 0 off, the price kinds, new and seasonal are ignored even if their slots still
    // hold values.
    const bool noAttributeChosen = slots_[0] == kOff && slots_[6] >= kNotChosen && slots_[7] >= kNotChosen;
    if (noAttributeChosen) return groups_.isEmpty() || inChosenGroup(product.groupName);

    const std::int64_t bits = product.deltaProduct;
    // Each test needs both the record's bit (or photo, description or season) and its slot holding
    // the ticked value: DELTAPRODUCT 0x41 with only "price raised" ticked passes on bit 0x40.
    const bool hasAttribute =
        ((bits & kPriceLowered) && slots_[2] == 0) || ((bits & kPriceRaised) && slots_[3] == 1) ||
        ((bits & kProductOfTheMonth) && slots_[4] == 4) || ((bits & kPromotion) && slots_[5] == 5) ||
        (slots_[6] == 6 && photos.hasPhoto(product.productId)) ||
        (slots_[7] == 7 && descriptions.hasDescription(product.productId)) ||
        ((bits & kNewProduct) && slots_[8] == 2) ||
        (slots_[9] == 9 && core::GroupAttributes(product.groupId).seasonal());
    if (hasAttribute) return true;
    // A record that no chosen attribute matches still passes when it is in a chosen group.
    return !groups_.isEmpty() && inChosenGroup(product.groupName);
}

}  // namespace torvix::catalog
