/*
 * Finds the picked customer's row in Settings, builds the settlements request form from it, and
 * narrows the settlements table to that customer. pickCustomer opens Settings if it is closed and
 * closes it after the lookup. Only when the row is found does it set the settlements filter, open
 * that table if needed and refresh it.
 */
#include "exchange/settlements/picked_customer.h"

#include "core/data_module.h"
#include "core/win1251_codec.h"
#include "orders/unfiltered_view.h"

namespace torvix::exchange {
namespace {

constexpr std::int64_t kCustomerRow = 2;

QString trimmedText(const storage::TStoreTable& table, const char* field) {
    return core::win1251::toQString(table.fieldByName(field).asString()).trimmed();
}

std::optional<PickedCustomer> formOfRow(storage::TStoreTable& settings, const core::CustomerContext& chosen,
                                        std::int64_t code) {
    const orders::UnfilteredView whole(settings);
    const bool found = settings.Locate("KOD;TIP;ID_POSTAVSHIK;ID_TP",
                                       {storage::Value{code}, storage::Value{kCustomerRow},
                                        storage::Value{chosen.idPost}, storage::Value{chosen.idPok}});
    if (!found) return std::nullopt;
    PickedCustomer picked;
    picked.number = settings.fieldByName("ID").asInteger();
    // ID_POK carries the row's own ID, ID_TP the chosen representative's idPok, and ID_POST the
    // chosen supplier.
    picked.form = {
        {QStringLiteral("ID_POST"), QString::number(chosen.idPost)},
        {QStringLiteral("ID_POK"), QString::number(picked.number)},
        {QStringLiteral("ID_ACCOUNT"), QString::number(settings.fieldByName("ID_ACCOUNT").asInteger())},
        {QStringLiteral("ACCOUNT"), trimmedText(settings, "ACCOUNT")},
        {QStringLiteral("LOGIN"), trimmedText(settings, "LOGIN")},
        {QStringLiteral("ID_TP"), QString::number(chosen.idPok)},
    };
    return picked;
}

}  // namespace

std::optional<PickedCustomer> pickCustomer(core::TdmVelmar& dm, std::int64_t code) {
    storage::TStoreTable& settings = dm.vtSettings;
    if (!settings.active()) settings.open();
    std::optional<PickedCustomer> picked = formOfRow(settings, dm.customer(), code);
    // Settings is closed whether or not the row was found.
    settings.close();
    if (!picked) return std::nullopt;
    storage::TStoreTable& settlements = dm.vtSettlements;
    // With idPost 5 and a row ID of 12, the filter reads "ID_POST = 5 AND ID_POK = 12".
    settlements.setFilter("ID_POST = " + std::to_string(dm.customer().idPost) +
                          " AND ID_POK = " + std::to_string(picked->number));
    settlements.setFiltered(true);
    if (!settlements.active()) settlements.open();
    // The table is refreshed whether it was already open or was just opened.
    settlements.refresh();
    return picked;
}

}  // namespace torvix::exchange
