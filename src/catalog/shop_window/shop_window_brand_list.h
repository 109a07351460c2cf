#pragma once

#include <QTableView>
#include <vector>

#include "catalog/shop_window/shop_window_catalogue.h"

// `StringGrid1`: the brands of the shop window, one 162-pixel column; a brand
// with a picture shows it as high as it is, one without shows its name.
namespace torvix::catalog {

class ShopWindowBrandList : public QTableView {
    Q_OBJECT
public:
    // The brands are read once, at start; the list keeps a reference.
    explicit ShopWindowBrandList(const std::vector<ShowcaseItem>& brands, QWidget* parent = nullptr);

    // Drops the highlight when the tiles show a category, so that a click on
    // the same brand chooses it again.
    void clearChoice();

signals:
    void brandChosen(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace torvix::catalog
