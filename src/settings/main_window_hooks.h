#pragma once

#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "settings/account_list.h"

namespace torvix::settings {

// What the settings window changes in the main window. A hook left empty is
// not called.
struct MainWindowHooks {
    std::function<void(const QString& caption)> setCaption;
    std::function<void(const QString& text)> setManagerLabel;  // "Менеджер:\r\n…"
    std::function<void(const QString& text)> setRepresentativeLabel;  // "Торговый представитель:\r\n…"
    // The settlements page's "Клиент:" label and box: shown and enabled with a
    // representative's customers (the value of an entry is the customer's KOD)…
    std::function<void(const std::vector<ListEntry>& customers)> showRepresentativeCustomers;
    // …or hidden.
    std::function<void()> hideRepresentativeCustomers;
    // VR.d (the data module's vtSettlements) was closed, filtered anew or
    // opened: the settlements grid binds to it again.
    std::function<void()> settlementsChanged;
    // The first item of the update menu ("Проверить обновления").
    std::function<void(bool visible)> showUpdateMenuItem;
    // A price column was shown or hidden (in both catalogue tables'
    // field properties): the price lists build their columns again.
    std::function<void()> columnsChanged;
    // The grids' font height in pixels, at once.
    std::function<void(int cellPixels)> applyFontSize;
    // The photo folder changed: photos are looked up there, from the first row.
    std::function<void(const QString& folder)> usePhotoFolder;
    // The price kind changed: the current catalogue is refreshed in place.
    std::function<void()> saleTypeChanged;
};

// Calls a hook when the main window set it.
template <typename Hook, typename... Args>
void callHook(const Hook& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
}

}  // namespace torvix::settings
