#pragma once

#include <QPlainTextEdit>

// The description box of the page "Информация о товаре": the current
// product's description, read-only.
namespace torvix::catalog {

class ProductDescriptionBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ProductDescriptionBox(QWidget* parent = nullptr);
};

}  // namespace torvix::catalog
