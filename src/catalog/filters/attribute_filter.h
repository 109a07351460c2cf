#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

#include "catalog/description_index.h"
#include "catalog/photo_directory.h"

// The attribute and group filter of the catalogue: which marks (price
// lowered or raised, product of the month, promotion, photo, description,
// new, seasonal) and which product groups the filter window chose, and the
// per-record test the catalogue datasets run with them.
namespace torvix::catalog {

// What the record filter reads of one catalogue record.
struct ProductFacts {
    std::int64_t productId = 0;
    std::int64_t deltaProduct = 0;  // DELTAPRODUCT bits
    QString groupId;                // GROUPID, as stored
    QString groupName;              // SNAMEGROUP, as stored
};

// The eight boxes of the filter window, in the window's order; box i writes
// slot i + 2.
enum class AttributeBox {
    PriceLowered,
    PriceRaised,
    ProductOfTheMonth,
    Promotion,
    HasPhoto,
    HasDescription,
    NewProduct,
    Seasonal,
};
inline constexpr int kAttributeBoxCount = 8;
using BoxStates = std::array<bool, kAttributeBoxCount>;

// How the filter window closed: "Применить", "Отменить", or anything else
// ("Выход", the cancel button, Escape).
enum class FilterWindowResult { Apply, Abort, Other };

// What the filter window does on closing with a result.
struct FilterWindowClosing {
    enum class Groups { Keep, TakeTicked, Clear };
    bool clearBoxes = false;  // untick every box and apply them
    Groups groups = Groups::Keep;
    bool keepOpen = false;
};
FilterWindowClosing closingFor(FilterWindowResult result, bool marksPageShown);

class AttributeFilter {
public:
    static constexpr int kSlotCount = 10;
    static constexpr std::uint8_t kOff = 255;        // after a reset
    static constexpr std::uint8_t kNotChosen = 254;  // as the filter window writes an unticked box

    AttributeFilter() { reset(); }

    // All ten slots off; done when a catalogue page is shown the first time.
    // The group list is kept: it lives as long as the main window.
    void reset();
    std::uint8_t slot(int index) const { return slots_.at(index); }

    // The trimmed SNAMEGROUP names chosen; empty means no group filter.
    const QStringList& groups() const { return groups_; }
    void setGroups(QStringList groups) { groups_ = std::move(groups); }
    void clearGroups() { groups_.clear(); }

    // Writes slots 1 to 9 from the boxes; returns how many are ticked.
    int SetDeltaPriceIndex(const BoxStates& ticked);
    // A click on a box: slots 1 to 9 from the boxes, and slot 0 says whether
    // any is ticked.
    void applyBoxes(const BoxStates& ticked);
    // Each box is ticked exactly when its slot holds the value ticking writes.
    BoxStates tickedBoxes() const;

    // The grid's own filter row was applied: unless the filter window made
    // the attributes active, the price kinds (slots 0 to 5) go off.
    void applyPriceColumnRule();

    bool inForce() const;
    // The toolbar button's caption: "Фильтр(!)" while in force.
    QString filterButtonCaption() const;

    // Which record texts accepts() reads with the current choices, so that a
    // pass over the catalogue converts no text it does not need.
    bool readsGroupId() const { return slots_[9] == 9; }
    bool readsGroupName() const { return !groups_.isEmpty(); }

    // The chosen attributes are alternatives; a chosen group admits its
    // products in addition. The photo folder and the descriptions are asked
    // only when those attributes are chosen, after the cheap bit tests.
    bool accepts(const ProductFacts& product, PhotoDirectory& photos, DescriptionIndex& descriptions) const;

private:
    bool inChosenGroup(const QString& groupName) const;

    std::array<std::uint8_t, kSlotCount> slots_{};
    QStringList groups_;
};

}  // namespace torvix::catalog
