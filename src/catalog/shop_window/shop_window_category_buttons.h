#pragma once

#include <QWidget>

// `StringGrid3`: the five category buttons of the shop window, one above the
// other, drawn in their own colours. The chosen one is drawn pressed.
namespace torvix::catalog {

class ShopWindowCategoryButtons : public QWidget {
    Q_OBJECT
public:
    explicit ShopWindowCategoryButtons(QWidget* parent = nullptr);

    // -1 when the tiles show a brand.
    void setChosenRow(int row);
    int chosenRow() const { return chosenRow_; }

    QSize sizeHint() const override;

signals:
    void categoryClicked(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int chosenRow_ = -1;
};

}  // namespace torvix::catalog
