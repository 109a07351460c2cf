#pragma once

#include <QAction>
#include <QTabWidget>

#include "desk.h"
#include "main_window/form_main.h"

// The main window's controls found by their object names, with the
// journeys' hands; the test fails when one is missing.
namespace torvix::main_window {

template <class T>
T* control(const TFormMain& window, const char* name) {
    return journeys::named<T>(&window, QString::fromLatin1(name));
}

inline QAction* windowAction(const TFormMain& window, const char* name) {
    return journeys::namedAction(&window, QString::fromLatin1(name));
}

// "PanelFilter": the shop window, the price lists and the settlements.
inline QTabWidget* cataloguePages(const TFormMain& window) {
    return control<QTabWidget>(window, "PanelFilter");
}

// "pgcOrders": the order panel's pages.
inline QTabWidget* orderPages(const TFormMain& window) {
    return control<QTabWidget>(window, "pgcOrders");
}

}  // namespace torvix::main_window
