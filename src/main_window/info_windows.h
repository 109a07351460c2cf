#pragma once

class QWidget;

// The small windows of the help menu: the keys and the about box.
namespace torvix::main_window {

// "Клавиши управления": the keys of the price lists and the order.
void showHotKeys(QWidget* parent);
// " О программе": what the program is and its version.
void showAboutBox(QWidget* parent);

}  // namespace torvix::main_window
