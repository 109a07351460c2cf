#pragma once

#include <QString>
#include <functional>

#include "main_window/form_main.h"

namespace torvix::main_window {

// The main window's quick ordering from a list: "Вставить строки заказа..."
// (Ctrl+V on an order page) reads the clipboard, "Импорт заказа из
// таблицы..." a CSV, text or .xls file; the preview window shows what each line
// found, and "Добавить" puts the ready lines into the current orders in one
// save.
class MainWindowQuickOrder {
public:
    // chooseFile: the name of the list file to read, empty when cancelled.
    using FileChooser = std::function<QString()>;

    MainWindowQuickOrder(TFormMain& window, MainWindowServices services);
    MainWindowQuickOrder(TFormMain& window, MainWindowServices services, FileChooser chooseFile);

    void pasteOrderLines();
    void importOrderTable();

private:
    // The list's lines previewed and, when the user adds them, put into the order.
    void takeList(const QString& text);

    TFormMain& window_;
    MainWindowServices services_;
    FileChooser chooseFile_;
};

}  // namespace torvix::main_window
