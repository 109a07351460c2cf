#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;

namespace torvix::main_window {

// "Велмар: выбор каталога": the catalogues of the list whose files exist in
// the data directory; the chosen one's full path is shown under the list.
class CatalogueChoiceDialog : public QDialog {
public:
    // entries: "file=caption" as the data module keeps them.
    CatalogueChoiceDialog(const QStringList& entries, const QString& dataDirectory,
                          QWidget* parent = nullptr);
    // The path of the entry chosen, valid after "Выбрать".
    QString chosenPath() const;

private:
    void showChosen();

    QStringList entries_;
    QString dataDirectory_;
    QListWidget* list_;
    QLabel* path_;
};

}  // namespace torvix::main_window
